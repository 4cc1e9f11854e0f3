#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "app/app_window.h"
#include "app/frame_clock.h"
#include "app/main_loop.h"
#include "app/pause.h"
#include "effects/gun_fire.h"
#include "game/game_state.h"
#include "game/hud_notices.h"
#include "game/overlay.h"
#include "math/camera.h"
#include "platform/font/font_raster.h"
#include "platform/messages/message_box.h"
#include "scene/model_object.h"
#include "support/game_world.h"
#include "support/gl_test.h"
#include "support/hud_text.h"
#include "support/manual_clock.h"

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Region {
    int x0, y0, x1, y1; // window pixels, y from the bottom, end exclusive
};

// Window pixel of a HUD position (units on the plane 100 in front of the eye, 45 degree view).
void hudToWindow(float x, float y, int* px, int* py) {
    const float halfHeight = 100.0f * std::tan(22.5f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * surfaceWidth() / surfaceHeight();
    *px = int((1.0f + x / halfWidth) * 0.5f * surfaceWidth());
    *py = int((1.0f + y / halfHeight) * 0.5f * surfaceHeight());
}

// A region that holds a line of text standing at the HUD position (x, y).
Region textAt(float x, float y, int width) {
    int px = 0, py = 0;
    hudToWindow(x, y, &px, &py);
    return {px - 2, py - 8, px + width, py + 28};
}

int countPixels(const Region& r, const std::function<bool(int, int, int)>& matches) {
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    std::vector<unsigned char> pixels(size_t(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(r.x0, r.y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int count = 0;
    for (size_t i = 0; i < pixels.size(); i += 3)
        count += matches(pixels[i], pixels[i + 1], pixels[i + 2]) ? 1 : 0;
    return count;
}

bool isGreen(int r, int g, int b) {
    return g > 200 && r < 120 && b < 120;
}
bool isWhite(int r, int g, int b) {
    return r > 200 && g > 200 && b > 200;
}
bool isLit(int r, int g, int b) {
    return r + g + b > 60;
}

// Rows of the region that hold at least one matching pixel.
int litRows(const Region& r) {
    int rows = 0;
    for (int y = r.y0; y < r.y1; ++y)
        rows += countPixels({r.x0, y, r.x1, y + 1}, isLit) > 0 ? 1 : 0;
    return rows;
}

using PixelSet = std::set<std::pair<int, int>>; // window pixels (x, y from the bottom)

// The window position of the raster position one line of text starts from, taken under the very
// matrices the overlay draws that line with.
struct LineStart {
    const char* text = nullptr;
    float x = 0.0f, y = 0.0f;
    bool seen = false;
};
LineStart* wantedLine = nullptr;

void recordLineStart(float x, float y, const char* text) {
    if (!wantedLine || std::strcmp(text, wantedLine->text) != 0)
        return;
    glRasterPos2f(x, y);
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    *wantedLine = {text, position[0], position[1], true};
}

// What glBitmap makes of the text with these glyphs: each glyph's lower-left corner at the pen
// less its origin (rounded down), then the pen moves on by the glyph's advance.
PixelSet textPicture(const platform::RasterFont& font, const char* text, float x, float y) {
    PixelSet lit;
    for (const char* c = text; *c; ++c) {
        const platform::GlyphBitmap& glyph = font.glyphs[std::size_t(*c - 32)];
        const int left = int(std::floor(x - glyph.xOrigin));
        const int bottom = int(std::floor(y - glyph.yOrigin));
        const int rowBytes = (glyph.width + 7) / 8;
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (glyph.bits[std::size_t(row * rowBytes + column / 8)] & (0x80 >> (column % 8)))
                    lit.insert({left + column, bottom + row});
        x += glyph.advance;
    }
    return lit;
}

// The lit pixels of the region.
PixelSet litPixels(const Region& r) {
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    std::vector<unsigned char> pixels(size_t(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(r.x0, r.y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    PixelSet lit;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &pixels[(size_t(y) * w + x) * 3];
            if (isLit(p[0], p[1], p[2]))
                lit.insert({r.x0 + x, r.y0 + y});
        }
    return lit;
}

// Pixels lit in one picture and not in the other, the second moved by (dx, dy).
int differences(const PixelSet& shown, const PixelSet& expected, int dx, int dy) {
    PixelSet moved;
    for (const auto& pixel : expected)
        moved.insert({pixel.first + dx, pixel.second + dy});
    int count = 0;
    for (const auto& pixel : shown)
        count += moved.count(pixel) ? 0 : 1;
    for (const auto& pixel : moved)
        count += shown.count(pixel) ? 0 : 1;
    return count;
}

} // namespace

class OverlayTest : public GlTest {
  protected:
    static void SetUpTestSuite() {
        GlTest::SetUpTestSuite();
        if (fontBase == 0)
            buildFont();
    }

    void SetUp() override {
        GlTest::SetUp();
        platform::setMessageCapture([](const char*, const char*) {});
        resetGameState();
        frameClock = FrameClock{};
        ship = new ShipObject("no-such-model.3ds", kIdentity, false);
        ship->hudColor[0] = 0.3f;
        ship->hudColor[1] = 1.0f;
        ship->hudColor[2] = 0.3f;
    }

    void TearDown() override {
        delete ship;
        resetGameState();
        vboSupported = false;
        multisampleOn = false;
        sampleCount = 0;
        platform::setMessageCapture(nullptr);
    }

    void selectShip() {
        mainShip = ship;
        selectedShip = &mainShip;
    }

    // The lines one HUD draw puts on the screen.
    std::string drawnText() {
        HudText capture;
        overlay.drawHud();
        return capture.lines;
    }

    ShipObject* ship = nullptr;
    Overlay overlay;
};

TEST_F(OverlayTest, FontHasAGlyphListPerCharacterAndRestoresUnpacking) {
    ASSERT_NE(fontBase, 0u);
    for (unsigned c = 32; c < 128; ++c)
        EXPECT_TRUE(glIsList(fontBase + c - 32)) << "character " << c;

    deleteFont();
    EXPECT_EQ(fontBase, 0u);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    buildFont();
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    EXPECT_TRUE(glIsList(fontBase + 'A' - 32));
}

// What the HUD says, line by line, in each state of the ship and of the renderer.
TEST_F(OverlayTest, StatusLinesInEveryState) {
    selectShip();
    ship->enginePower = -1.0f;
    ship->velocity = Vec3(3.0f, 0.0f, 4.0f);
    ship->compensatedVelocity = Vec3(0.0f, 0.0f, -2.0f);
    EXPECT_EQ(drawnText(), "-5 38 F1 - Keyboard help\n"
                           "-54 38 Engine power: -1.0000\n"
                           "-54 35 Direction compensator: off\n"
                           "-54 -39 Speed:  5.0000\n"
                           "-3 -39 Camera:  1\n"
                           "30 38 FPS:  0\n"
                           "30 35 VBO not supported\n"
                           "30 32 No Multisampling\n");
    // With the compensator on, the speed is that of the compensated motion.
    ship->compensatorOn = true;
    ship->enginePower = 9.5f;
    cameraMode = 4;
    EXPECT_EQ(drawnText(), "-5 38 F1 - Keyboard help\n"
                           "-54 38 Engine power:  9.5000\n"
                           "-54 35 Direction compensator: on\n"
                           "-54 -39 Speed:  2.0000\n"
                           "-3 -39 Camera:  4\n"
                           "30 38 FPS:  0\n"
                           "30 35 VBO not supported\n"
                           "30 32 No Multisampling\n");
    // The free camera, and a slot whose ship is gone, name no ship.
    vboSupported = true;
    multisampleOn = true;
    sampleCount = 4;
    for (ShipObject** slot : {static_cast<ShipObject**>(nullptr), &enemyShip}) {
        selectedShip = slot;
        EXPECT_EQ(drawnText(), "-5 38 F1 - Keyboard help\n"
                               "-54 38 No Player Ship Selected\n"
                               "-3 -39 Free Camera\n"
                               "30 38 FPS:  0\n"
                               "30 35 VBO supported\n"
                               "30 32  4 X Multisampling\n");
    }
}

TEST_F(OverlayTest, HelpPageListsEveryKeyOnlyWhenAskedFor) {
    const std::string page = "-25 30 Ship controls:\n"
                             "-20 27 q - increase engine power\n"
                             "-20 24.8 a - decrease engine power\n"
                             "-20 22.6 s - stop engine\n"
                             "-20 20.4 w - direction compensator\n"
                             "-20 18.2 num 4,6 - turn left/right\n"
                             "-20 16 num 8,2 - turn up/down\n"
                             "-20 13.8 num 7,9 - roll left/right\n"
                             "-25 10.8 Change camera mode:\n"
                             "-20 8.6 1 - follow ship\n"
                             "-20 6.4 2 - fixed camera (rear)\n"
                             "-20 4.2 3 - drop camera behind ship\n"
                             "-20 2 4 - follow behind ship\n"
                             "-25 -0.2 Change ship:\n"
                             "-20 -2.4 F2 - Kavo Ship\n"
                             "-20 -4.6 F3 - Kavo Transport\n"
                             "-20 -6.8 F4 - Kavo Enemy\n"
                             "-20 -9 c  - free camera\n"
                             "-25 -11.2 Special:\n"
                             "-20 -13.4 space - fire\n"
                             "-20 -15.6 d - drop cargo\n"
                             "-20 -17.8 e - explode enemy\n"
                             "-20 -20 r - respawn enemy\n";
    for (bool withShip : {false, true}) {
        if (withShip)
            selectShip();
        helpVisible = false;
        const std::string status = drawnText();
        helpVisible = true;
        EXPECT_EQ(drawnText(), status + page);
    }

    // The page stands in the middle of the screen, which stays dark without it.
    int left = 0, top = 0, right = 0, bottom = 0;
    hudToWindow(-26.0f, 33.0f, &left, &top);
    hudToWindow(10.0f, -21.0f, &right, &bottom);
    const Region middle{left, bottom, right, top};
    EXPECT_GT(countPixels(middle, isLit), 2000);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    helpVisible = false;
    overlay.drawHud();
    EXPECT_EQ(countPixels(middle, isLit), 0);
}

// The text takes the selected ship's colour from the next update on, white without a ship.
TEST_F(OverlayTest, TextTakesTheSelectedShipsColourAtTheTopLeft) {
    const Region engineLine = textAt(-54.0f, 38.0f, 260);
    selectShip();
    overlay.drawHud();
    EXPECT_GT(countPixels(engineLine, isWhite), 50) << "white until the next update";

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    overlay.update(0.016f);
    overlay.drawHud();
    saveFrame("overlay-ship-hud");
    EXPECT_GT(countPixels(engineLine, isGreen), 50);
    EXPECT_EQ(countPixels(engineLine, isWhite), 0);
    // A 1024-pixel-wide window gets a 22-pixel font: capitals stand 12 to 24 rows tall.
    const int rows = litRows(engineLine);
    EXPECT_GE(rows, 12);
    EXPECT_LE(rows, 24);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    selectedShip = nullptr;
    overlay.update(0.016f);
    overlay.drawHud();
    EXPECT_GT(countPixels(engineLine, isWhite), 50);
    EXPECT_EQ(countPixels({0, 0, surfaceWidth(), surfaceHeight()}, isGreen), 0);
}

// The font grows with the window's width, the help page's line step with its height. On
// a screen that is wide for its height the font is lowered until each line's descenders stay above
// the lowercase letters of the next; where they already did, the width-scaled height stays.
TEST_F(OverlayTest, HelpLinesStandApartOnWideScreens) {
    struct Screen {
        int width, height;
        int widthScaledHeight; // pixels; the font keeps it where the lines stand apart
        bool kept;
    };
    const Screen screens[] = {
        {1024, 768, 22, true}, {1920, 1080, 22, true}, {3840, 1080, 66, false}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        platform::RasterFont font;
        ASSERT_TRUE(rasterizeOverlayFont(screen.width, screen.height, &font));
        platform::RasterFont widthScaled;
        ASSERT_TRUE(platform::rasterizeFont("Agency FB", "DejaVu Sans Condensed",
                                            screen.widthScaledHeight, 32, 96, &widthScaled));
        auto glyph = [](const platform::RasterFont& f, char c) { return f.glyphs[c - 32]; };
        const int xHeight = glyph(font, 'x').height - int(glyph(font, 'x').yOrigin);
        EXPECT_EQ(xHeight == glyph(widthScaled, 'x').height - int(glyph(widthScaled, 'x').yOrigin),
                  screen.kept);
        const float step = 2.2f / 82.8427f * float(screen.height);
        EXPECT_LT(float(int(glyph(font, 'p').yOrigin) + xHeight), step);
        EXPECT_GE(xHeight, 12) << "never below the font of 1024 wide";
    }
}

// The pixels of a HUD line are the rasteriser's glyphs of its characters, side by side from the
// line's raster position: a glyph list that draws another character, lists called from the wrong
// base, rows unpacked with the wrong alignment or glyphs placed off their origins all show.
TEST_F(OverlayTest, HudLineShowsTheRasterisedGlyphsOfItsCharacters) {
    platform::RasterFont font;
    ASSERT_TRUE(rasterizeOverlayFont(surfaceWidth(), surfaceHeight(), &font));
    ASSERT_EQ(font.glyphs.size(), 96u);
    LineStart start;
    start.text = "No Player Ship Selected"; // capitals, descenders and a blank
    wantedLine = &start;
    textLineSink = recordLineStart;
    overlay.drawHud();
    textLineSink = nullptr;
    wantedLine = nullptr;
    ASSERT_TRUE(start.seen);

    const PixelSet expected = textPicture(font, start.text, start.x, start.y);
    ASSERT_GT(expected.size(), 200u);
    Region box{surfaceWidth(), surfaceHeight(), 0, 0};
    for (const auto& pixel : expected) {
        box.x0 = std::min(box.x0, pixel.first - 3);
        box.y0 = std::min(box.y0, pixel.second - 3);
        box.x1 = std::max(box.x1, pixel.first + 4);
        box.y1 = std::max(box.y1, pixel.second + 4);
    }
    // Where the rasteriser rounds the start a pixel the other way, the whole line may stand one
    // pixel off; every glyph must still match exactly.
    const PixelSet shown = litPixels(box);
    int fewest = int(expected.size());
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            fewest = std::min(fewest, differences(shown, expected, dx, dy));
    if (fewest != 0)
        saveFrame("overlay-glyphs");
    EXPECT_EQ(fewest, 0) << "pixels of \"" << start.text << "\" that differ from its glyphs";
}

// Over the HUD: "Paused" centred on the screen in the overlay's colour, and the volume line for
// two seconds under the right-hand status lines, where neither they nor the help page draw.
TEST_F(OverlayTest, PausedStandsCentredAndTheVolumeLineShowsForTwoSecondsClearOfTheHud) {
    ManualClock fake;
    Overlay* const previous = ::overlay;
    ::overlay = &overlay;
    selectShip();
    overlay.update(0.016f);
    helpVisible = true;
    const int w = surfaceWidth(), h = surfaceHeight();
    int lineX = 0, lineY = 0;
    hudToWindow(30.0f, 29.0f, &lineX, &lineY);
    const Region volumeLine{lineX - 2, lineY - 6, lineX + 150, lineY + 18};
    const Region middle{w / 2 - 150, h / 2 - 40, w / 2 + 150, h / 2 + 40};
    overlay.drawHud();
    EXPECT_EQ(countPixels(volumeLine, isLit), 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    gamePaused = true;
    showVolumeNotice(60, false);
    drawHudNotices();
    const PixelSet word = litPixels(middle);
    ASSERT_GT(word.size(), 30u);
    int left = w, right = 0, bottom = h, top = 0;
    for (const auto& pixel : word) {
        left = std::min(left, pixel.first);
        right = std::max(right, pixel.first + 1);
        bottom = std::min(bottom, pixel.second);
        top = std::max(top, pixel.second + 1);
    }
    EXPECT_NEAR((left + right) / 2.0, w / 2.0, 2.0);
    EXPECT_NEAR((bottom + top) / 2.0, h / 2.0, 2.0);
    EXPECT_GT(countPixels(middle, isGreen), 30);
    EXPECT_GT(countPixels(volumeLine, isGreen), 30);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    fake.ms += 1999;
    drawHudNotices();
    EXPECT_GT(countPixels(volumeLine, isGreen), 30);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    fake.ms += 1;
    gamePaused = false;
    drawHudNotices();
    EXPECT_EQ(countPixels({0, 0, w, h}, isLit), 0);
    ::overlay = previous;
}

TEST_F(OverlayTest, ReticleShowsAheadOfTheGunsOnlyInModesOneAndFour) {
    GunFire left, right;
    left.muzzle = Vec3(-0.5f, -0.3f, -2.0f);
    right.muzzle = Vec3(0.5f, -0.3f, -2.0f);
    ship->guns[0] = &left;
    ship->guns[1] = &right;
    ship->forward = Vec3(0.0f, 0.0f, -1.0f);
    selectShip();
    overlay.update(0.016f);
    // A plain white texture, so the marks show in the overlay's colour.
    const unsigned char white[2 * 2 * 3] = {255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255};
    glGenTextures(1, &overlay.texture);
    glBindTexture(GL_TEXTURE_2D, overlay.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, white);

    const Region screen{0, 0, surfaceWidth(), surfaceHeight()};
    for (std::uint8_t mode = 1; mode <= 4; ++mode) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cameraMode = mode;
        overlay.drawReticle();
        const bool shown = mode == 1 || mode == 4;
        if (mode == 1)
            saveFrame("overlay-reticle");
        EXPECT_EQ(countPixels(screen, isGreen) > 100, shown) << "mode " << int(mode);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);

    // The nearest marks stand 5 units ahead of each muzzle, left and right of the centre.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cameraMode = 1;
    overlay.drawReticle();
    const int cx = surfaceWidth() / 2, cy = surfaceHeight() / 2;
    EXPECT_GT(countPixels({0, 0, cx - 10, surfaceHeight()}, isGreen), 50);
    EXPECT_GT(countPixels({cx + 10, 0, surfaceWidth(), surfaceHeight()}, isGreen), 50);
    EXPECT_EQ(countPixels({cx - 3, cy + 40, cx + 3, surfaceHeight()}, isLit), 0);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ship->guns[1] = nullptr;
    overlay.drawReticle();
    EXPECT_EQ(countPixels({cx + 10, 0, surfaceWidth(), surfaceHeight()}, isGreen), 0);
    EXPECT_GT(countPixels({0, 0, cx - 10, surfaceHeight()}, isGreen), 50);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    selectedShip = nullptr;
    overlay.drawReticle();
    EXPECT_EQ(countPixels(screen, isLit), 0);
    ship->guns[0] = nullptr;
    glDeleteTextures(1, &overlay.texture);
}

// The frame counter reads 0 until the first window of 600 ms has closed, then the frames that
// window held (not a rate per second), as the main loop's own passes draw it.
using OverlayInTheLoop = GameWorldTest;

TEST_F(OverlayInTheLoop, FrameCounterShowsTheFirstWindowAfter600Milliseconds) {
    overlay = new Overlay;
    startFrameClock();
    auto fpsLine = [this] {
        HudText capture;
        runFrame(0.02f);
        const std::size_t at = capture.lines.find("30 38 ");
        return capture.lines.substr(at, capture.lines.find('\n', at) - at);
    };
    for (int frame = 1; frame <= 30; ++frame)
        ASSERT_EQ(fpsLine(), "30 38 FPS:  0") << "frame " << frame;
    EXPECT_EQ(fpsLine(), "30 38 FPS:  30");
}
