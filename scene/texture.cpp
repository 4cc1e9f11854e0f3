#include "scene/texture.h"

#include <GL/gl.h>

#include <string>

#include "platform/messages/message_box.h"
#include "scene/bmp_image.h"

namespace {

// The largest side the driver takes for a texture; a picture beyond it would draw white.
std::int32_t largestTextureSide() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    if (side <= 0 || side > kMaxBitmapSide)
        return kMaxBitmapSide;
    return side;
}

// Errors an earlier call left behind would be taken for the upload's. A lost context reports
// its error on every call, so the clearing stops after a few.
void clearGlErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// The image rows are tightly packed; with OpenGL's default alignment of 4 a row of 3 x width
// bytes that is not a multiple of 4 would upload skewed and read past the buffer. The caller's
// alignment is put back afterwards. True when the driver holds the whole picture afterwards.
bool uploadPackedRgb(const RgbImage& image) {
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    clearGlErrors();
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.data);
    const bool accepted = glGetError() == GL_NO_ERROR;
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    return accepted && width == image.width && height == image.height;
}

void reportRefusedUpload(const char* fileName, const RgbImage& image) {
    platform::messageBox("Error", "Out of memory.");
    const std::string detail = std::string(fileName) + ": the graphics driver did not take a " +
                               std::to_string(image.width) + " x " + std::to_string(image.height) +
                               " texture";
    platform::messageDetail(detail.c_str());
}

} // namespace

bool loadBmpTexture(const char* fileName, unsigned int& textureName) {
    RgbImage* image = loadDibImage(fileName, largestTextureSide());
    if (!image)
        return false;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    if (!uploadPackedRgb(*image)) {
        // Deleting the bound texture leaves nothing bound: the object is drawn untextured.
        glDeleteTextures(1, &name);
        reportRefusedUpload(fileName, *image);
        freeRgbImage(image);
        return false;
    }
    textureName = name;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    freeRgbImage(image);
    return true;
}
