/*
 * Creates one offscreen GL context for the whole process the first time a suite needs it, then
 * gives each drawing test a fresh viewport, projection, identity modelview and cleared colour and
 * depth buffers. The helpers read back whatever is current: one pixel, the surface size, or the
 * whole frame written out as an image for a person to inspect.
 */
#include "support/gl_test.h"

#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>

#include "platform/offscreen/offscreen_context.h"

namespace {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Set by the first suite that succeeds and never reset, so later suites reuse that context; while
// it stays false, each new suite tries again.
bool contextReady = false;
} // namespace

void GlTest::SetUpTestSuite() {
    if (!contextReady)
        contextReady = platform::createOffscreenContext(kWidth, kHeight);
}

void GlTest::SetUp() {
    // Without a context every test stops here with a plain message rather than failing inside GL
    // calls.
    ASSERT_TRUE(contextReady) << "no offscreen GL context";
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(kWidth) / kHeight, 0.1f, 1500000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Rgb readPixel(int x, int y) {
    unsigned char pixel[4] = {0, 0, 0, 0};
    // Alignment 1 makes GL write the pixel tightly packed from the start of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

int surfaceWidth() {
    return kWidth;
}
int surfaceHeight() {
    return kHeight;
}

std::string saveFrame(const std::string& name) {
    std::vector<unsigned char> pixels(kWidth * kHeight * 3);
    // Rows of 1024 × 3 = 3072 bytes need no padding, and alignment 1 keeps the packed size equal
    // to the vector's size for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::string ppm = "/tmp/kavo-" + name + ".ppm";
    std::string png = "/tmp/kavo-" + name + ".png";
    if (FILE* f = std::fopen(ppm.c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
        // GL rows are bottom-up; PPM rows top-down.
        for (int y = kHeight - 1; y >= 0; --y)
            std::fwrite(&pixels[size_t(y) * kWidth * 3], 1, size_t(kWidth) * 3, f);
        std::fclose(f);
    }
    std::string command = "convert " + ppm + " " + png + " 2>/dev/null";
    // If the conversion fails, the PPM stays and its path is returned instead.
    if (std::system(command.c_str()) != 0)
        return ppm;
    std::remove(ppm.c_str());
    return png;
}
