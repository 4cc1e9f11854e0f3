// kavo-icon: draws the menu icon from our own fighter model, through the program's own model,
// texture and drawing code in an offscreen context, and writes it in the sizes an icon theme
// wants: the Kavo Ship three-quarter from behind, engines towards the viewer, in front of a disc
// of the game's own star field, on a transparent square.
//
//   kavo-icon <data folder> <icon theme folder> <size>...
// writes <icon theme folder>/<N>x<N>/apps/kavo-ship.png for every size N (a divisor of 1536).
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
#include "platform/offscreen_context.h"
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
Frustum squareAround(const PixelBox& box, const Frustum& whole) {
    const double side = std::max(box.right - box.left, box.bottom - box.top) / kShipSpan;
    const double centreX = (box.left + box.right) * 0.5;
    const double centreY = (box.top + box.bottom) * 0.5;
    auto planeX = [&](double x) {
        return whole.left + (whole.right - whole.left) * x / kDrawnSize;
    };
    auto planeY = [&](double y) { // pixel rows run down, the view's y up
        return whole.top - (whole.top - whole.bottom) * y / kDrawnSize;
    };
    return {planeX(centreX - side / 2), planeX(centreX + side / 2), planeY(centreY + side / 2),
            planeY(centreY - side / 2)};
}

// The line-up picture's angle, from far enough that the whole ship is in the view (the framing
// then zooms in on it), turned so that the ship lies across the icon's diagonal.
Vec3 eyeFor() {
    const float d = kFighterLength * 4.0f;
    return Vec3(d * 0.62f, d * 0.42f, d * 0.62f);
}

void lookAtShip() {
    const Vec3 eye = eyeFor();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, 0, 0, 0, 0.7, 1, 0);
}

// What was drawn, top row first; alpha 0 where nothing was.
RgbaImage readPicture() {
    RgbaImage picture(kDrawnSize, kDrawnSize);
    std::vector<std::uint8_t> rows(picture.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kDrawnSize, kDrawnSize, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t rowBytes = std::size_t(kDrawnSize) * 4;
    for (int y = 0; y < kDrawnSize; ++y)
        std::copy_n(&rows[std::size_t(kDrawnSize - 1 - y) * rowBytes], rowBytes, picture.at(0, y));
    return picture;
}

RgbaImage draw(ShipObject& ship, const Frustum& frustum, SphereObject* sky) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(frustum.left, frustum.right, frustum.bottom, frustum.top, kNear, kFar);
    lookAtShip();
    if (sky) {
        sky->position = eyeFor(); // the sphere wraps the eye
        sky->draw();
        lookAtShip();
    }
    glColor3f(1, 1, 1);
    ship.draw();
    return readPicture();
}

// The ship's own outline (alpha) with the colours of the ship in front of the star field, and the
// disc of star field behind it. Empty when the ship could not be drawn.
RgbaImage drawIcon(const std::string& data) {
    float transform[16];
    makeModelTransform(fighter.modelScale, fighter.turnModelAboutZ, transform);
    auto* ship = new ShipObject((data + fighter.modelFile).c_str(), transform, false);
    ship->buildDisplayList();
    ship->loadTexture((data + fighter.textureFile).c_str());
    SphereObject sky;
    sky.loadTexture((data + "bckgr.bmp").c_str());
    sky.radius = 10000.0f;

    const PixelBox shipBox = coveredBox(draw(*ship, wholeView(), nullptr));
    if (shipBox.empty()) {
        delete ship;
        return {};
    }
    const Frustum framed = squareAround(shipBox, wholeView());
    RgbaImage icon = draw(*ship, framed, nullptr);
    const RgbaImage scene = draw(*ship, framed, &sky);
    delete ship;
    for (std::size_t i = 0; i < icon.pixels.size(); i += 4)
        std::copy_n(&scene.pixels[i], 3, &icon.pixels[i]);
    coverDisc(icon, kDrawnSize * 0.5f, kDrawnSize * 0.5f, kDrawnSize * kDiscRadius);
    return icon;
}

bool writeSize(const RgbaImage& icon, const std::string& theme, int size) {
    const std::string folder =
        theme + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = folder + "/kavo-ship.png";
    if (!writePng(path, shrink(icon, kDrawnSize / size))) {
        std::fprintf(stderr, "kavo-icon: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool isIconSize(int size) {
    return size > 0 && size <= kDrawnSize && kDrawnSize % size == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty() || !std::all_of(sizes.begin(), sizes.end(), isIconSize)) {
        std::fprintf(stderr,
                     "usage: kavo-icon <data folder> <icon theme folder> <size>...\n"
                     "       (each size a divisor of %d)\n",
                     kDrawnSize);
        return 2;
    }
    const std::string data = std::string(argv[1]) + "/";
    if (!platform::createOffscreenContext(kDrawnSize, kDrawnSize)) {
        std::fprintf(stderr, "kavo-icon: no offscreen OpenGL context\n");
        return 1;
    }
    // The game's own fixed state, so that the ship looks as it does in play.
    setFixedState();
    glViewport(0, 0, kDrawnSize, kDrawnSize);
    const RgbaImage icon = drawIcon(data);
    platform::destroyOffscreenContext();
    if (icon.pixels.empty()) {
        std::fprintf(stderr, "kavo-icon: the ship was not drawn\n");
        return 1;
    }
    for (int size : sizes)
        if (!writeSize(icon, argv[2], size))
            return 1;
    return 0;
}
