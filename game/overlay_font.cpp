// The overlay's bitmap font: 96 display lists, one per character from 32 to 127, each a glBitmap
// of the glyph the platform rasterised, sized to the window's width (and kept low enough for the
// help page's lines to stand apart); and the routine that draws a line of text with them.
// Depends on the platform's window size and font rasteriser, and on OpenGL.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "game/overlay.h"
#include "platform/display/display.h"
#include "platform/font/font_raster.h"
#include "platform/messages/message_box.h"

unsigned int fontBase = 0;
TextLineSink textLineSink = nullptr;

namespace {

constexpr int kFirstCharacter = 32;
constexpr int kCharacterCount = 96;
// Narrow face for the HUD, with a narrow face every machine can have as the fallback.
const char* const kFontFamily = "Agency FB";
const char* const kFallbackFamily = "DejaVu Sans Condensed";

// Of the lists built last, for lines that are placed by their size (a centred word).
float glyphAdvances[kCharacterCount];
float glyphAscents[kCharacterCount];

// The help page's lines are 2.2 units apart on the HUD's plane: their step in pixels follows the
// window's height, while the font's follows its width.
constexpr float kHelpLineStep = 2.2f;

// 22 pixels per full 1024 of width; below 1024 the height is 0, the face's default size.
int widthScaledFontHeight(int clientWidth) {
    return 22 * (clientWidth / 1024);
}

bool rasterizeAt(int pixelHeight, platform::RasterFont* font) {
    return platform::rasterizeFont(kFontFamily, kFallbackFamily, pixelHeight, kFirstCharacter,
                                   kCharacterCount, font) &&
           int(font->glyphs.size()) == kCharacterCount;
}

// Rows of a glyph above the baseline, and below it.
int rowsAbove(const platform::RasterFont& font, char c) {
    const platform::GlyphBitmap& glyph = font.glyphs[c - kFirstCharacter];
    return glyph.height - int(glyph.yOrigin);
}
int rowsBelow(const platform::RasterFont& font, char c) {
    return int(font.glyphs[c - kFirstCharacter].yOrigin);
}

// The part of a line that must clear the next: its descenders above the lowercase letters of the
// line below. Ascenders may still reach between descenders, as they do at the 4:3 and 16:9 sizes.
int descenderAndXHeight(const platform::RasterFont& font) {
    int descender = 0;
    for (char c : {'g', 'j', 'p', 'q', 'y'})
        descender = std::max(descender, rowsBelow(font, c));
    return descender + rowsAbove(font, 'x');
}

void compileGlyphs(const platform::RasterFont& font) {
    // The glyph rows are packed byte by byte; with GL's default of 4 the rows would be read
    // skewed and past the end of each glyph's buffer.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int glyphCount = int(font.glyphs.size());
    for (int i = 0; i < kCharacterCount && i < glyphCount; ++i) {
        const platform::GlyphBitmap& glyph = font.glyphs[i];
        glNewList(fontBase + i, GL_COMPILE);
        glBitmap(glyph.width, glyph.height, glyph.xOrigin, glyph.yOrigin, glyph.advance, 0.0f,
                 glyph.bits.empty() ? nullptr : glyph.bits.data());
        glEndList();
        glyphAdvances[i] = glyph.advance;
        glyphAscents[i] = float(glyph.height) - glyph.yOrigin;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

} // namespace

bool rasterizeOverlayFont(int clientWidth, int clientHeight, platform::RasterFont* font) {
    int height = widthScaledFontHeight(clientWidth);
    if (!rasterizeAt(height, font))
        return false;
    // Below 1024 pixels the size is left to the face. On a screen wide for its height the
    // width-scaled font would outgrow the step and the lines would lie on each other: there it is
    // lowered until they stand apart, first in proportion, then a pixel at a time for the hinting.
    const float step = kHelpLineStep / kHudPlaneHeight * float(clientHeight);
    if (height == 0 || clientHeight <= 0 || descenderAndXHeight(*font) < step)
        return true;
    height = std::max(1, int(float(height) * step / float(descenderAndXHeight(*font))));
    while (rasterizeAt(height, font) && descenderAndXHeight(*font) >= step && height > 1)
        --height;
    return int(font->glyphs.size()) == kCharacterCount;
}

void buildFont() {
    int width = 0;
    int height = 0;
    platform::clientSize(&width, &height);

    fontBase = glGenLists(kCharacterCount);
    std::fill(std::begin(glyphAdvances), std::end(glyphAdvances), 0.0f);
    std::fill(std::begin(glyphAscents), std::end(glyphAscents), 0.0f);
    platform::RasterFont font;
    // A machine without any usable face keeps empty lists: the HUD is then blank, not broken, and
    // the player is told which fonts would mend it.
    if (rasterizeOverlayFont(width, height, &font))
        compileGlyphs(font);
    else
        platform::messageDetail((std::string("no font could be loaded for the HUD and the help "
                                             "page, which stay blank: asked for \"") +
                                 kFontFamily + "\", then \"" + kFallbackFamily +
                                 "\" (Debian package fonts-dejavu-extra)")
                                    .c_str());
}

void deleteFont() {
    if (fontBase != 0)
        glDeleteLists(fontBase, kCharacterCount);
    fontBase = 0;
}

void drawTextLine(float x, float y, const char* text) {
    if (textLineSink)
        textLineSink(x, y, text);
    glRasterPos2f(x, y);
    glPushAttrib(GL_LIST_BIT);
    glListBase(fontBase - kFirstCharacter);
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

void measureTextLine(const char* text, float* width, float* ascent) {
    *width = 0.0f;
    *ascent = 0.0f;
    for (const char* c = text; *c; ++c) {
        const int index = int(static_cast<unsigned char>(*c)) - kFirstCharacter;
        if (index < 0 || index >= kCharacterCount)
            continue;
        *width += glyphAdvances[index];
        *ascent = std::max(*ascent, glyphAscents[index]);
    }
}
