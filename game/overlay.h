// The screen overlay: status lines, the keyboard help page and the aiming reticle, drawn after the
// scene in the selected ship's colour with a bitmap font of 96 display lists.
#pragma once

namespace platform {
struct RasterFont;
}

extern unsigned int fontBase; // display list of character 32; fontBase + c - 32 draws c

// Text stands on a plane this far in front of the eye, under the scene's 45-degree perspective,
// which shows that plane this many units high: positions on it are in its units.
constexpr float kHudPlaneDistance = 100.0f;
constexpr float kHudPlaneHeight = 82.8427f;
// Puts the modelview on the HUD's plane, in `color`, with no depth test or texturing;
// endHudPlane turns the depth test on again (texturing stays off for whatever draws next).
void beginHudPlane(const float color[3]);
void endHudPlane();

// The glyphs of characters 32 to 127 that the font lists are compiled from, for a window of the
// given client size; false when no face could be loaded.
bool rasterizeOverlayFont(int clientWidth, int clientHeight, platform::RasterFont* font);

// Builds the 96 glyph lists from the "Agency FB" face (or the fallback) sized to the window.
void buildFont();
// Deletes the glyph lists; needs the context that built them.
void deleteFont();
// Draws one line of text in the current colour with its first glyph at (x, y) of the current
// modelview and projection.
void drawTextLine(float x, float y, const char* text);
// The size in pixels of a line drawTextLine would draw: its width, and how far its glyphs reach
// above the line it stands on.
void measureTextLine(const char* text, float* width, float* ascent);
// Also handed every line drawTextLine draws, when set, so that tests can read the HUD as text.
// Null in the game.
using TextLineSink = void (*)(float x, float y, const char* text);
extern TextLineSink textLineSink;

class Overlay {
  public:
    virtual ~Overlay() = default;
    virtual bool loadTexture(const char* fileName);
    virtual void draw();
    virtual void update(float dt);
    virtual void drawHud();
    virtual void drawReticle();

    unsigned int texture = 0;
    float reticleSize = 0.2f;
    float color[3] = {1.0f, 1.0f, 1.0f};
};
