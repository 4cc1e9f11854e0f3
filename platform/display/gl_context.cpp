// The window's OpenGL context. What the window system made is checked, not assumed: a context
// whose buffers lack the format's samples (or have samples the format lacks) is refused. When the
// picture is scaled, the context also holds the offscreen frame the picture is drawn into.
#include <GL/gl.h>
#include <SDL.h>

#include "platform/display/display.h"
#include "platform/display/scaled_picture.h"
#include "platform/display/video_state.h"
#include "platform/display/window_mode.h"
#include "platform/display/window_state.h"
#include "platform/offscreen/offscreen_state.h"

namespace platform {
namespace {

SDL_GLContext context = nullptr;
bool contextCurrent = false;

bool windowBuffersMatchFormat() {
    const WindowFormat* format = windowFormat();
    if (!format)
        return true;
    const bool wantSamples = format->sampleBuffers > 0 && !pictureScaled();
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    return (sampleBuffers > 0) == wantSamples;
}

} // namespace

// A scaled picture's frame has the window's size in the mode asked for, and the format's samples.
bool makePictureFrame() {
    if (scaledPictureExists())
        return true;
    if (!contextCurrent)
        return false;
    int width = 0, height = 0;
    screenSize(&width, &height);
    const WindowFormat* format = windowFormat();
    const int samples = format && format->sampleBuffers > 0 ? format->samples : 0;
    return createScaledPicture(width, height, samples);
}

bool createContext() {
    SDL_Window* window = videoWindow();
    if (!window || context)
        return false;
    context = SDL_GL_CreateContext(window);
    // SDL makes a new context current at once.
    contextCurrent = context != nullptr;
    if (context && (!windowBuffersMatchFormat() || (pictureScaled() && !makePictureFrame())))
        deleteContext();
    return context != nullptr;
}

bool makeCurrent(bool current) {
    SDL_Window* window = videoWindow();
    if (!current) {
        if (window && contextCurrent)
            SDL_GL_MakeCurrent(window, nullptr);
        contextCurrent = false;
        return true;
    }
    if (!window || !context || SDL_GL_MakeCurrent(window, context) != 0)
        return false;
    contextCurrent = true;
    return true;
}

void deleteContext() {
    if (!context)
        return;
    SDL_GL_DeleteContext(context);
    forgetScaledPicture();
    context = nullptr;
    contextCurrent = false;
}

bool windowHasContext() {
    return context != nullptr;
}

void swapBuffers() {
    SDL_Window* window = videoWindow();
    if (!window)
        return;
    if (scaledPictureInUse())
        presentScaledPicture(window);
    SDL_GL_SwapWindow(window);
    if (shownInWindow())
        chooseWindowedDrawing();
}

void* getProcAddress(const char* name) {
    if (!name)
        return nullptr;
    if (contextCurrent)
        return SDL_GL_GetProcAddress(name);
    if (offscreenContextCurrent())
        return offscreenProcAddress(name);
    return nullptr;
}

} // namespace platform
