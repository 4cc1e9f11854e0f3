// kavo-icon: draws the menu icon from our own fighter model, through the program's own model,
// texture and drawing code in an offscreen context, and writes it in the sizes an icon theme
// wants. From 64 px up: the Kavo Ship three-quarter from behind, engines towards the viewer, in
// front of a disc of the game's own star field, on a transparent square. The small sizes, where
// that view shrinks to a smudge, are drawn for their own size: the ship straight from above, its
// plain outline edged in a dark line, on a black disc.
//
//   kavo-icon <data folder> <icon theme folder> <size>...
// writes <icon theme folder>/<N>x<N>/apps/kavo-ship.png for every size N (a divisor of 1536, or
// at most 48).
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_window.h"
#include "game/ship_kinds.h"
#include "game/world.h"
#include "platform/offscreen/offscreen_context.h"
#include "scene/model_object.h"
#include "scene/sphere_object.h"
#include "tools/icon_image.h"
#include "tools/png_writer.h"

namespace {

// The fighter as world setup builds it (its files, and how its model is scaled and turned).
const ShipKind& fighter = kShipKinds[kMainShipKind];
// Roughly its length, to place the camera.
constexpr float kFighterLength = 1.6f;

// Drawn large once and shrunk by whole factors, which smooths every edge; each size divides it.
constexpr int kDrawnSize = 1536;
// Sizes up to this one get the view from above, drawn at this many times their size.
constexpr int kLargestSmallSize = 48;
constexpr int kSmallOversampling = 8;
// The view from above: the ship's share of the side, the dark edge around it (in icon pixels)
// and its colour, and the disc behind it.
constexpr float kSmallShipSpan = 0.86f;
constexpr float kSmallEdgeWidth = 1.0f;
const std::uint8_t kEdgeColour[3] = {10, 12, 20};
constexpr float kSmallDiscRadius = 0.4f;
constexpr double kFieldOfView = 30.0;
constexpr double kNear = 0.1;
constexpr double kFar = 1500000.0;
// Share of the icon's side the ship spans; the rest keeps it clear of the edges.
constexpr float kShipSpan = 0.94f;
// The star-field disc behind the ship, as a share of the side.
constexpr float kDiscRadius = 0.38f;

struct Frustum {
    double left, right, bottom, top;
};

Frustum wholeView() {
    const double half = kNear * std::tan(kFieldOfView * 0.5 * M_PI / 180.0);
    return {-half, half, -half, half};
}

// The part of the view that maps to the square of pixels around the box, so that drawing with it
// puts the box's contents in the middle of the picture, kShipSpan of its side wide.
Frustum squareAround(const PixelBox& box, const Frustum& whole, int pictureSide, float span) {
    const double side = std::max(box.right - box.left, box.bottom - box.top) / span;
    const double centreX = (box.left + box.right) * 0.5;
    const double centreY = (box.top + box.bottom) * 0.5;
    auto planeX = [&](double x) {
        return whole.left + (whole.right - whole.left) * x / pictureSide;
    };
    auto planeY = [&](double y) { // pixel rows run down, the view's y up
        return whole.top - (whole.top - whole.bottom) * y / pictureSide;
    };
    return {planeX(centreX - side / 2), planeX(centreX + side / 2), planeY(centreY + side / 2),
            planeY(centreY - side / 2)};
}

// Where the camera stands and which way is up in the picture, and the picture's side in pixels.
struct Shot {
    Vec3 eye;
    Vec3 up;
    int side;
};

// The line-up picture's angle, from far enough that the whole ship is in the view (the framing
// then zooms in on it), turned so that the ship lies across the icon's diagonal.
Shot threeQuarterView() {
    const float d = kFighterLength * 4.0f;
    return {Vec3(d * 0.62f, d * 0.42f, d * 0.62f), Vec3(0.7f, 1.0f, 0.0f), kDrawnSize};
}

// Straight down on the ship, turned so that its nose points to the top right like the large
// icon's: the ship's own outline, which still reads at a few dozen pixels.
Shot viewFromAbove(int side) {
    return {Vec3(0.0f, kFighterLength * 4.0f, 0.0f), Vec3(-1.0f, 0.0f, -1.0f), side};
}

void lookAtShip(const Shot& shot) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(shot.eye.x, shot.eye.y, shot.eye.z, 0, 0, 0, shot.up.x, shot.up.y, shot.up.z);
}

// What was drawn, top row first; alpha 0 where nothing was.
RgbaImage readPicture(int side) {
    RgbaImage picture(side, side);
    std::vector<std::uint8_t> rows(picture.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t rowBytes = std::size_t(side) * 4;
    for (int y = 0; y < side; ++y)
        std::copy_n(&rows[std::size_t(side - 1 - y) * rowBytes], rowBytes, picture.at(0, y));
    return picture;
}

RgbaImage draw(ShipObject& ship, const Frustum& frustum, SphereObject* sky, const Shot& shot) {
    glViewport(0, 0, shot.side, shot.side);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(frustum.left, frustum.right, frustum.bottom, frustum.top, kNear, kFar);
    lookAtShip(shot);
    if (sky) {
        sky->position = shot.eye; // the sphere wraps the eye
        sky->draw();
        lookAtShip(shot);
    }
    glColor3f(1, 1, 1);
    ship.draw();
    return readPicture(shot.side);
}

// The view of the shot framed so that the ship spans `span` of the picture's side, in its middle;
// false when the ship could not be drawn at all.
bool frameShip(ShipObject& ship, const Shot& shot, float span, Frustum* framed) {
    const PixelBox shipBox = coveredBox(draw(ship, wholeView(), nullptr, shot));
    if (shipBox.empty())
        return false;
    *framed = squareAround(shipBox, wholeView(), shot.side, span);
    return true;
}

// The ship's own outline (alpha) with the colours of the ship in front of the star field, and the
// disc of star field behind it. Empty when the ship could not be drawn.
RgbaImage drawLargeIcon(ShipObject& ship, SphereObject& sky) {
    const Shot shot = threeQuarterView();
    Frustum framed{};
    if (!frameShip(ship, shot, kShipSpan, &framed))
        return {};
    RgbaImage icon = draw(ship, framed, nullptr, shot);
    const RgbaImage scene = draw(ship, framed, &sky, shot);
    for (std::size_t i = 0; i < icon.pixels.size(); i += 4)
        std::copy_n(&scene.pixels[i], 3, &icon.pixels[i]);
    coverDisc(icon, kDrawnSize * 0.5f, kDrawnSize * 0.5f, kDrawnSize * kDiscRadius);
    return icon;
}

// The view from above at `size` pixels: drawn at kSmallOversampling times the size, edged, laid on
// a black disc and shrunk. Empty when the ship could not be drawn.
RgbaImage drawSmallIcon(ShipObject& ship, int size) {
    const Shot shot = viewFromAbove(size * kSmallOversampling);
    Frustum framed{};
    if (!frameShip(ship, shot, kSmallShipSpan, &framed))
        return {};
    RgbaImage icon = draw(ship, framed, nullptr, shot);
    edgeCovered(icon, kSmallEdgeWidth * kSmallOversampling, kEdgeColour);
    const float middle = shot.side * 0.5f;
    coverDisc(icon, middle, middle, shot.side * kSmallDiscRadius);
    return shrink(icon, kSmallOversampling);
}

bool writeIcon(const RgbaImage& icon, const std::string& theme, int size) {
    const std::string folder =
        theme + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = folder + "/kavo-ship.png";
    if (!writePng(path, icon)) {
        std::fprintf(stderr, "kavo-icon: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool isSmallSize(int size) {
    return size > 0 && size <= kLargestSmallSize;
}

bool isIconSize(int size) {
    return isSmallSize(size) || (size > 0 && size <= kDrawnSize && kDrawnSize % size == 0);
}

// Every size asked for, each drawn its own way; false when one could not be drawn or written.
bool drawIcons(const std::string& data, const std::string& theme, const std::vector<int>& sizes) {
    float transform[16];
    makeModelTransform(fighter.modelScale, fighter.turnModelAboutZ, transform);
    ShipObject ship((data + fighter.modelFile).c_str(), transform, false);
    ship.buildDisplayList();
    ship.loadTexture((data + fighter.textureFile).c_str());
    SphereObject sky;
    sky.loadTexture((data + "bckgr.bmp").c_str());
    sky.radius = 10000.0f;

    RgbaImage large;
    for (int size : sizes) {
        RgbaImage icon;
        if (isSmallSize(size)) {
            icon = drawSmallIcon(ship, size);
        } else {
            if (large.pixels.empty())
                large = drawLargeIcon(ship, sky);
            if (!large.pixels.empty())
                icon = shrink(large, kDrawnSize / size);
        }
        if (icon.pixels.empty()) {
            std::fprintf(stderr, "kavo-icon: the ship was not drawn\n");
            return false;
        }
        if (!writeIcon(icon, theme, size))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty() || !std::all_of(sizes.begin(), sizes.end(), isIconSize)) {
        std::fprintf(stderr,
                     "usage: kavo-icon <data folder> <icon theme folder> <size>...\n"
                     "       (each size a divisor of %d, or at most %d)\n",
                     kDrawnSize, kLargestSmallSize);
        return 2;
    }
    const std::string data = std::string(argv[1]) + "/";
    if (!platform::createOffscreenContext(kDrawnSize, kDrawnSize)) {
        std::fprintf(stderr, "kavo-icon: no offscreen OpenGL context\n");
        return 1;
    }
    // The game's own fixed state, so that the ship looks as it does in play.
    setFixedState();
    const bool drawn = drawIcons(data, argv[2], sizes);
    platform::destroyOffscreenContext();
    return drawn ? 0 : 1;
}
