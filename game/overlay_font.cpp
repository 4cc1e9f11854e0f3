// The overlay's bitmap font: 96 display lists, one per character from 32 to 127, each a glBitmap
// of the glyph the platform rasterised, sized to the window's width; and the routine that draws a
// line of text with them.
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

// 22 pixels per full 1024 of width; below 1024 the height is 0, the face's default size.
int fontHeightForWidth(int clientWidth) {
    return -22 * (clientWidth / 1024);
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

bool rasterizeOverlayFont(int clientWidth, platform::RasterFont* font) {
    return platform::rasterizeFont(kFontFamily, kFallbackFamily,
                                   std::abs(fontHeightForWidth(clientWidth)), kFirstCharacter,
                                   kCharacterCount, font);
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
    if (rasterizeOverlayFont(width, &font))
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
