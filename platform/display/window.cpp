// The program's one window and the screen mode it is shown in. The window is made hidden for a
// pixel format (made again, still hidden, when the format changes: a window system fixes a
// window's format when it makes the window) and shown once, full screen, when the format is
// final. So a window made only to ask the GL what it offers is never seen, takes no mode and asks
// the compositor for nothing, and the screen switches once.
#include <SDL.h>

#include <string>

#include "platform/display/display.h"
#include "platform/display/scaled_picture.h"
#include "platform/display/screen_mode.h"
#include "platform/display/video_state.h"
#include "platform/display/window_mode.h"
#include "platform/display/window_state.h"
#include "platform/guardian/guardian_process.h"
#include "platform/offscreen/offscreen_state.h"

namespace platform {
namespace {

struct AppWindow {
    SDL_Window* sdl = nullptr;
    std::string title;
    int width = 0; // its size before it goes full screen: the picture's
    int height = 0;
    WindowFormat format;
    bool madeForFormat = false; // false: SDL chose its format for a plain request
    bool shown = false;
};

AppWindow appWindow;
ScreenMode screenMode;
bool screenModeSet = false;
// The window is full screen in the screen mode; when that mode is a switched one, it is in force.
bool fullScreen = false;
// The guardian has heard of a switch and not yet of its restore.
bool guardianWarned = false;

// How long a window system may take to put a new window full screen in the mode.
constexpr Uint32 kShowTimeoutMs = 2000;

// What SDL is asked for when it makes the window: a compatibility profile for the fixed-function
// drawing, double buffered, 16 depth bits at least, and with a format, exactly its buffers. The
// window of a scaled picture is plain: its samples belong to the offscreen frame.
void requestWindowAttributes(const WindowFormat* format) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    const bool plainWindow = !format || pictureScaled();
    windowSystem().prepareWindow(plainWindow ? nullptr : format);
    if (!format)
        return;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format->redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format->greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format->blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format->alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format->depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format->stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format->doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, plainWindow ? 0 : format->sampleBuffers);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, plainWindow ? 0 : format->samples);
}

// A window that is to cover the desktop in its own mode is made that size from the start: a
// compositor may hold a full-screen window to the size its client first had (kwin does).
SDL_Window* makeHiddenWindow(const WindowFormat* format) {
    requestWindowAttributes(format);
    int width = appWindow.width, height = appWindow.height;
    if (screenModeSet && !screenMode.switched)
        desktopSize(nullptr, &width, &height);
    return SDL_CreateWindow(appWindow.title.c_str(), 0, 0, width, height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
}

// Before the server is asked for the mode: a program that dies at any moment after has it undone.
void warnGuardian() {
    if (!screenMode.switched || guardianWarned)
        return;
    tellGuardianSwitching(screenMode.displayMode.w, screenMode.displayMode.h,
                          windowSystem().nativeWindow(appWindow.sdl));
    guardianWarned = true;
}

void noteFullScreen(bool now) {
    if (!now && guardianWarned) {
        tellGuardianRestored();
        guardianWarned = false;
    }
    fullScreen = now;
}

// Full screen as the window system has really done it: on a switching screen the screen has the
// mode; the window's drawable has the size full screen gives it; and it sits at the screen's
// corner (a compositor may leave a window of the right size where it was, as a plain window).
bool reallyFullScreen() {
    SDL_Window* window = appWindow.sdl;
    int width = 0, height = 0;
    if (screenMode.switched) {
        SDL_DisplayMode current{};
        if (SDL_GetCurrentDisplayMode(displayOf(window), &current) != 0 ||
            current.w != screenMode.displayMode.w || current.h != screenMode.displayMode.h)
            return false;
        width = current.w;
        height = current.h;
    } else {
        desktopSize(window, &width, &height);
    }
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(displayOf(window), &bounds) != 0)
        bounds = SDL_Rect{};
    int x = 0, y = 0;
    windowSystem().position(window, &x, &y);
    return drawableWidth == width && drawableHeight == height && x == bounds.x && y == bounds.y;
}

// The window system places and resizes the window asynchronously; wait (boundedly) until it has.
bool waitUntilFullScreen() {
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        SDL_PumpEvents();
        if (reallyFullScreen())
            return true;
        if (SDL_GetTicks() - start > kShowTimeoutMs)
            return false;
        SDL_Delay(5);
    }
}

// Full screen draws into the offscreen frame only where the screen cannot switch to the picture's
// size; a frame left from the window is kept for the next time.
void drawForFullScreen() {
    if (pictureScaled())
        drawIntoScaledPicture();
    else
        drawStraightIntoWindow();
}

} // namespace

// On a screen that switches, the window holds the mode; elsewhere it covers the desktop.
bool requestFullScreen() {
    SDL_Window* window = appWindow.sdl;
    if (screenMode.switched) {
        warnGuardian();
        return SDL_SetWindowDisplayMode(window, &screenMode.displayMode) == 0 &&
               SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    }
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void revealWindow() {
    SDL_ShowWindow(appWindow.sdl);
    appWindow.shown = true;
    // The game reads keys, not typed text; no input method needs to see them.
    SDL_StopTextInput();
}

bool settleFullScreen() {
    noteFullScreen(true);
    SDL_ShowCursor(SDL_DISABLE);
    drawForFullScreen();
    if (waitUntilFullScreen())
        return true;
    // A request sent before the window system had set the window up may have been dropped; it
    // gets one more.
    SDL_SetWindowFullscreen(appWindow.sdl, 0);
    return requestFullScreen() && waitUntilFullScreen();
}

bool changeDisplayMode(const DisplayMode& mode) {
    if (!startVideo())
        return false;
    ScreenMode picked;
    if (!pickScreenMode(appWindow.sdl, mode, &picked))
        return false;
    screenMode = picked;
    screenModeSet = true;
    // Coming back from the background: full screen again, without waiting for it. Shown as a
    // window, the mode waits for the return to full screen.
    if (appWindow.shown && !fullScreen && !shownInWindow()) {
        if (SDL_GetWindowFlags(appWindow.sdl) & SDL_WINDOW_MINIMIZED)
            SDL_RestoreWindow(appWindow.sdl);
        if (!requestFullScreen())
            return false;
        noteFullScreen(true);
    }
    return true;
}

void restoreDisplayMode() {
    // Leaving full screen is what makes SDL give the desktop its mode back.
    if (appWindow.sdl && fullScreen)
        SDL_SetWindowFullscreen(appWindow.sdl, 0);
    noteFullScreen(false);
}

void screenSize(int* width, int* height) {
    *width = 0;
    *height = 0;
    if (screenModeSet) {
        *width = screenMode.width;
        *height = screenMode.height;
    } else if (videoRunning()) {
        desktopSize(appWindow.sdl, width, height);
    }
}

bool createWindow(const char* title, int width, int height) {
    if (!startVideo())
        return false;
    destroyWindow();
    appWindow.title = title ? title : "";
    appWindow.width = width;
    appWindow.height = height;
    appWindow.sdl = makeHiddenWindow(nullptr);
    return appWindow.sdl != nullptr;
}

bool remakeWindow(const WindowFormat& format) {
    if (!appWindow.sdl || appWindow.shown)
        return false;
    SDL_Window* made = makeHiddenWindow(&format);
    SDL_DestroyWindow(appWindow.sdl);
    appWindow.sdl = made;
    appWindow.format = format;
    appWindow.madeForFormat = made != nullptr;
    return made != nullptr;
}

bool showWindow() {
    if (!appWindow.sdl)
        return false;
    if (appWindow.shown)
        return true;
    if (!requestFullScreen())
        return false;
    revealWindow();
    return settleFullScreen();
}

void destroyWindow() {
    if (!appWindow.sdl)
        return;
    makeCurrent(false);
    // SDL gives the desktop its mode back with the window.
    noteFullScreen(false);
    SDL_DestroyWindow(appWindow.sdl);
    appWindow = AppWindow();
    // Without our window in front the screen saver may run again.
    SDL_EnableScreenSaver();
}

bool windowExists() {
    return appWindow.sdl != nullptr;
}

void clientSize(int* width, int* height) {
    if (!appWindow.sdl) {
        offscreenSize(width, height);
        return;
    }
    if (pictureScaled() || shownInWindow()) {
        *width = screenMode.width;
        *height = screenMode.height;
        return;
    }
    SDL_GL_GetDrawableSize(appWindow.sdl, width, height);
}

void showCursor(bool visible) {
    if (videoRunning())
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

const WindowFormat* windowFormat() {
    return appWindow.madeForFormat ? &appWindow.format : nullptr;
}

bool windowShown() {
    return appWindow.shown;
}

bool pictureScaled() {
    return screenMode.scaled;
}

SDL_Window* videoWindow() {
    return appWindow.sdl;
}

void closeDisplay() {
    deleteContext();
    restoreDisplayMode();
    destroyWindow();
    screenModeSet = false;
    screenMode = ScreenMode();
    stopVideo();
}

} // namespace platform
