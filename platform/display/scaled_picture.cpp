// The offscreen frame of a scaled picture: framebuffer objects the size of the picture, blitted
// into the window's drawable at each swap, scaled to fit and centred, the rest black. With
// samples, the multisample frame is first resolved into a plain one of the same size: a blit that
// scales cannot read samples. Nor can it write them: into a window with samples (one made for a
// multisample format, shown as a window) the picture is scaled into a plain frame of the window's
// size first, which is then copied across unscaled, each pixel into all its samples.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include "platform/display/scaled_picture.h"

#include <cstdint>
#include <string>

#include "platform/messages/message_box.h"

namespace platform {
namespace {

// A picture far larger than any screen is a mistyped res.cfg, not a wish: 16384 x 16384 would take
// gigabytes and draw a frame a second. This much still holds a 5K picture with 4 samples.
constexpr std::uint64_t kMaxPictureBytes = std::uint64_t(512) << 20;
// Colour and depth, 4 bytes each, per sample; a plain colour buffer more to resolve samples into.
constexpr std::uint64_t kBytesPerSample = 8;
constexpr std::uint64_t kResolvedBytes = 4;

struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
    PFNGLGETRENDERBUFFERPARAMETERIVPROC getRenderbufferParameteriv = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
};

// A plain frame the size of a window with samples, remade when the window's size changes.
struct WindowSizedFrame {
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint colour = 0;
};

struct Picture {
    bool exists = false;
    int width = 0;
    int height = 0;
    GLuint drawFramebuffer = 0;     // what the program draws into
    GLuint resolvedFramebuffer = 0; // with samples: their plain resolution; else the same
    int samples = 0;                // per pixel of what the program draws into
    bool inUse = false;             // bound for drawing
    int windowSamples = 0;          // the window's own buffers' samples (0: none)
    WindowSizedFrame windowSized;
};

FramebufferCalls gl;
Picture picture;

template <typename Call> bool fetch(Call* call, const char* name) {
    *call = reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
    return *call != nullptr;
}

bool fetchFramebufferCalls() {
    return fetch(&gl.genFramebuffers, "glGenFramebuffers") &&
           fetch(&gl.bindFramebuffer, "glBindFramebuffer") &&
           fetch(&gl.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           fetch(&gl.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           fetch(&gl.genRenderbuffers, "glGenRenderbuffers") &&
           fetch(&gl.bindRenderbuffer, "glBindRenderbuffer") &&
           fetch(&gl.renderbufferStorageMultisample, "glRenderbufferStorageMultisample") &&
           fetch(&gl.getRenderbufferParameteriv, "glGetRenderbufferParameteriv") &&
           fetch(&gl.blitFramebuffer, "glBlitFramebuffer") &&
           fetch(&gl.deleteFramebuffers, "glDeleteFramebuffers") &&
           fetch(&gl.deleteRenderbuffers, "glDeleteRenderbuffers");
}

GLuint attachRenderbuffer(GLenum attachment, GLenum format, int samples, int width, int height) {
    GLuint renderbuffer = 0;
    gl.genRenderbuffers(1, &renderbuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    return renderbuffer;
}

// A complete framebuffer of the picture's size with a colour buffer (and a depth buffer when
// drawn into) of `samples` samples, at least; 0 when the GL cannot make it as asked. How many it
// made goes into `samplesMade` when asked.
GLuint makeFramebuffer(int samples, bool withDepth, int* samplesMade = nullptr) {
    GLuint framebuffer = 0;
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, picture.width, picture.height);
    GLint made = 0;
    gl.getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &made);
    if (samplesMade)
        *samplesMade = made;
    if (withDepth)
        attachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples, picture.width,
                           picture.height);
    const bool complete = gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete && made >= samples ? framebuffer : 0;
}

int windowBufferSamples() {
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint sampleBuffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 ? samples : 0;
}

void deleteWindowSizedFrame() {
    WindowSizedFrame& frame = picture.windowSized;
    if (frame.framebuffer)
        gl.deleteFramebuffers(1, &frame.framebuffer);
    if (frame.colour)
        gl.deleteRenderbuffers(1, &frame.colour);
    frame = WindowSizedFrame();
}

// Left bound for drawing into; false when the GL cannot make it.
bool bindWindowSizedFrame(int width, int height) {
    WindowSizedFrame& frame = picture.windowSized;
    if (frame.framebuffer && (frame.width != width || frame.height != height))
        deleteWindowSizedFrame();
    if (!frame.framebuffer) {
        gl.genFramebuffers(1, &frame.framebuffer);
        gl.bindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
        frame.colour = attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, 0, width, height);
        frame.width = width;
        frame.height = height;
        if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            deleteWindowSizedFrame();
            return false;
        }
    }
    gl.bindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    return true;
}

void resolveSamples() {
    if (picture.resolvedFramebuffer == picture.drawFramebuffer)
        return;
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, picture.drawFramebuffer);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, picture.resolvedFramebuffer);
    gl.blitFramebuffer(0, 0, picture.width, picture.height, 0, 0, picture.width, picture.height,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The bars are cleared with the program's own clear state put back afterwards.
void clearToBlack() {
    GLfloat clearColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
}

std::uint64_t pictureBytes(int width, int height, int samples) {
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    return pixels * kBytesPerSample * std::uint64_t(samples > 0 ? samples : 1) +
           (samples > 0 ? pixels * kResolvedBytes : 0);
}

// Empty when the GL can make the frame and it fits the memory it may take; otherwise why not.
std::string pictureBeyondLimits(int width, int height, int samples) {
    GLint largest = 0, mostSamples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (samples > 0)
        glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    if (width > largest || height > largest)
        return "the GL draws no picture wider or taller than " + std::to_string(largest);
    if (samples > mostSamples && samples > 0)
        return "the GL draws such a picture with at most " + std::to_string(mostSamples) +
               " samples";
    const std::uint64_t bytes = pictureBytes(width, height, samples);
    if (bytes > kMaxPictureBytes)
        return "it would take " + std::to_string(bytes >> 20) + " MiB, more than the " +
               std::to_string(kMaxPictureBytes >> 20) + " MiB a picture may";
    return {};
}

} // namespace

PictureArea fitPicture(int pictureWidth, int pictureHeight, int drawableWidth, int drawableHeight) {
    PictureArea area{0, 0, drawableWidth, drawableHeight};
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return area;
    // Compared as products, so that no rounding decides which side has the bars.
    const long long wide = static_cast<long long>(drawableWidth) * pictureHeight;
    const long long tall = static_cast<long long>(drawableHeight) * pictureWidth;
    if (wide > tall)
        area.width = int(tall / pictureHeight);
    else
        area.height = int(wide / pictureWidth);
    area.x = (drawableWidth - area.width) / 2;
    area.y = (drawableHeight - area.height) / 2;
    return area;
}

bool createScaledPicture(int width, int height, int samples) {
    forgetScaledPicture();
    if (width <= 0 || height <= 0 || !fetchFramebufferCalls())
        return false;
    const std::string beyond = pictureBeyondLimits(width, height, samples);
    if (!beyond.empty()) {
        const std::string withSamples =
            samples > 0 ? " with " + std::to_string(samples) + " samples" : "";
        messageDetail(("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                       withSamples + " cannot be drawn scaled to the screen: " + beyond +
                       "; choose a smaller size in res.cfg")
                          .c_str());
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.drawFramebuffer = makeFramebuffer(samples, true, &picture.samples);
    picture.resolvedFramebuffer = samples > 0 ? makeFramebuffer(0, false) : picture.drawFramebuffer;
    picture.exists = picture.drawFramebuffer != 0 && picture.resolvedFramebuffer != 0;
    picture.windowSamples = windowBufferSamples();
    return picture.exists;
}

void drawIntoScaledPicture() {
    if (!picture.exists)
        return;
    gl.bindFramebuffer(GL_FRAMEBUFFER, picture.drawFramebuffer);
    picture.inUse = true;
}

void drawStraightIntoWindow() {
    if (!picture.exists)
        return;
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    picture.inUse = false;
}

void presentScaledPicture(SDL_Window* window) {
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    presentScaledPicture(drawableWidth, drawableHeight);
}

void presentScaledPicture(int drawableWidth, int drawableHeight) {
    if (!picture.exists)
        return;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    resolveSamples();
    const bool viaWindowSizedFrame =
        picture.windowSamples > 0 && bindWindowSizedFrame(drawableWidth, drawableHeight);
    if (!viaWindowSizedFrame)
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    clearToBlack();
    const PictureArea to = fitPicture(picture.width, picture.height, drawableWidth, drawableHeight);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, picture.resolvedFramebuffer);
    gl.blitFramebuffer(0, 0, picture.width, picture.height, to.x, to.y, to.x + to.width,
                       to.y + to.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (viaWindowSizedFrame) {
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, picture.windowSized.framebuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.blitFramebuffer(0, 0, drawableWidth, drawableHeight, 0, 0, drawableWidth, drawableHeight,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    // A swap shows the window's back buffer whatever is bound, so the next frame's drawing can
    // go to the frame again at once.
    drawIntoScaledPicture();
}

bool windowShowsPictureUnscaled(int drawableWidth, int drawableHeight) {
    return picture.exists && drawableWidth == picture.width && drawableHeight == picture.height &&
           picture.windowSamples == picture.samples;
}

bool scaledPictureExists() {
    return picture.exists;
}

bool scaledPictureInUse() {
    return picture.exists && picture.inUse;
}

// The framebuffers died with their context; they are never deleted one by one.
void forgetScaledPicture() {
    picture = Picture();
}

} // namespace platform
