// The full-screen window and its GL context over SDL. The window system (GLX on X11, EGL on
// Wayland) fixes a window's pixel format when the window is made, so giving a window a format it
// was not made with means making a new window.
#include "platform/display.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/display_state.h"
#include "platform/offscreen_state.h"
#include "platform/video_state.h"
#include "platform/window_system.h"

namespace platform {
namespace {

SDL_Window* window = nullptr;
// A window the program has destroyed while the screen was in its mode. SDL gives the desktop its
// mode back when the last full-screen window goes, so this one holds the mode until the next
// window covers the screen or the mode is given back; for the program it no longer exists.
SDL_Window* retiredWindow = nullptr;
SDL_GLContext context = nullptr;
bool contextCurrent = false;
std::string windowTitle;
int windowWidth = 0;
int windowHeight = 0;
// The format the next window is made with; until one is set, SDL picks for the plain request.
WindowFormat windowFormat;
bool windowFormatSet = false;
// Each window remembers the format number it was made for (0: SDL's own choice).
constexpr const char* kMadeForKey = "kavo-format";

// The display connection lives as long as any window of ours, retired ones included.
SDL_Window* anyWindow() {
    return window ? window : retiredWindow;
}

int madeFor(SDL_Window* sdlWindow) {
    return int(reinterpret_cast<std::intptr_t>(SDL_GetWindowData(sdlWindow, kMadeForKey)));
}

// What SDL is asked for when it makes the window and the context: a compatibility profile for
// the fixed-function drawing, double buffered, 16 depth bits at least, and once a format is set,
// exactly that format's buffers.
void requestWindowAttributes() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    if (!windowFormatSet) {
        windowSystem().prepareWindow(nullptr);
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, windowFormat.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, windowFormat.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, windowFormat.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, windowFormat.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, windowFormat.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, windowFormat.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, windowFormat.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, windowFormat.sampleBuffers);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, windowFormat.samples);
    windowSystem().prepareWindow(&windowFormat);
}

// A new window, full screen in the mode set and shown; null when the screen would not take it.
SDL_Window* openWindow() {
    requestWindowAttributes();
    // Made hidden so that it appears only once it covers the screen in the right mode.
    SDL_Window* opened =
        SDL_CreateWindow(windowTitle.c_str(), 0, 0, windowWidth, windowHeight,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!opened)
        return nullptr;
    const std::intptr_t format = windowFormatSet ? windowFormat.id : 0;
    SDL_SetWindowData(opened, kMadeForKey, reinterpret_cast<void*>(format));
    if (!enterFullScreen(opened)) {
        SDL_DestroyWindow(opened);
        return nullptr;
    }
    // The new window holds the mode now, so the old one can go without a switch.
    dropRetiredWindow();
    SDL_ShowCursor(SDL_DISABLE);
    // The game reads keys, not typed text; no input method needs to see them.
    SDL_StopTextInput();
    SDL_RaiseWindow(opened);
    return opened;
}

// Replaces the window by one made with the format. The new window goes full screen before the
// old one goes, so the screen keeps its mode in between.
bool rebuildWindow() {
    SDL_Window* replacement = openWindow();
    if (!replacement)
        return false;
    SDL_DestroyWindow(window);
    window = replacement;
    return windowSystem().madeWith(window, madeFor(window), windowFormat);
}

// The context really has the format's multisample buffers (or none): what the window system
// made is checked, not assumed.
bool contextMatchesFormat() {
    if (!windowFormatSet)
        return true;
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    return (sampleBuffers > 0) == (windowFormat.sampleBuffers > 0);
}

} // namespace

bool createWindow(const char* title, int width, int height) {
    if (!startVideo())
        return false;
    destroyWindow();
    windowTitle = title ? title : "";
    windowWidth = width;
    windowHeight = height;
    window = openWindow();
    if (!window)
        restoreDisplayMode();
    return window != nullptr;
}

// Destroying a window does not give the desktop its mode back, as on Windows: that is
// restoreDisplayMode's job. So a window destroyed in the program's mode is kept, unseen by the
// program, until a new window holds the mode or the mode is given back.
void destroyWindow() {
    if (!window)
        return;
    if (contextCurrent)
        SDL_GL_MakeCurrent(window, nullptr);
    contextCurrent = false;
    dropRetiredWindow();
    if (displayModeInForce() && windowSystem().switchesModes()) {
        retiredWindow = window;
        windowSystem().hide(window);
    } else {
        SDL_DestroyWindow(window);
    }
    window = nullptr;
    // Without our window in front the screen saver may run again.
    SDL_EnableScreenSaver();
}

void dropRetiredWindow() {
    if (!retiredWindow)
        return;
    SDL_DestroyWindow(retiredWindow);
    retiredWindow = nullptr;
}

bool windowExists() {
    return window != nullptr;
}

void clientSize(int* width, int* height) {
    if (window) {
        SDL_GL_GetDrawableSize(window, width, height);
        return;
    }
    offscreenSize(width, height);
}

void showCursor(bool visible) {
    if (videoRunning())
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

int choosePixelFormat(const PixelFormatRequest& request) {
    WindowFormat format;
    if (!windowSystem().findFormat(window, request, &format))
        return 0;
    return format.id;
}

int chooseMultisampleFormat(const PixelFormatRequest& request) {
    if (request.samples <= 0)
        return 0;
    PixelFormatRequest multisample = request;
    multisample.sampleBuffers = 1;
    WindowFormat format;
    if (!windowSystem().findFormat(window, multisample, &format))
        return 0;
    if (format.sampleBuffers < 1 || format.samples < request.samples)
        return 0;
    return format.id;
}

bool setPixelFormat(int format) {
    // A context fixes the window's format for good, as on Windows.
    if (context || !window)
        return false;
    WindowFormat described;
    if (!windowSystem().describeFormat(window, format, &described))
        return false;
    windowFormat = described;
    windowFormatSet = true;
    if (windowSystem().madeWith(window, madeFor(window), described)) {
        requestWindowAttributes();
        return true;
    }
    return rebuildWindow();
}

bool useFormatForNewWindows(int format) {
    WindowFormat described;
    if (!windowSystem().describeFormat(anyWindow(), format, &described))
        return false;
    windowFormat = described;
    windowFormatSet = true;
    return true;
}

bool createContext() {
    if (!window || context)
        return false;
    context = SDL_GL_CreateContext(window);
    // SDL makes a new context current at once.
    contextCurrent = context != nullptr;
    if (context && !contextMatchesFormat())
        deleteContext();
    return context != nullptr;
}

bool makeCurrent(bool current) {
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
    context = nullptr;
    contextCurrent = false;
}

void swapBuffers() {
    if (window)
        SDL_GL_SwapWindow(window);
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

const char* windowSystemExtensions() {
    return window ? windowSystem().extensions(window) : nullptr;
}

const char* multisampleExtensionName() {
    return windowSystem().multisampleExtension();
}

bool hasMultisampleFormats() {
    return window && windowSystem().hasMultisampleFormats(window);
}

void closeDisplay() {
    deleteContext();
    restoreDisplayMode();
    destroyWindow();
    windowFormatSet = false;
    forgetDisplayMode();
    stopVideo();
}

SDL_Window* videoWindow() {
    return window;
}

} // namespace platform
