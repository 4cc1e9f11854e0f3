// The window shown as a window on the desktop, and back to full screen. The same SDL window and
// GL context serve both: only its decoration, size and place change, and where the picture is
// drawn (always into the offscreen frame while it is a window).
#include "platform/display/window_mode.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/scaled_picture.h"
#include "platform/display/screen_mode.h"
#include "platform/display/video_state.h"
#include "platform/display/window_state.h"

namespace platform {
namespace {

// The window (by SDL's id, which is never reused) that is shown as a window; 0: none.
Uint32 windowedId = 0;

// Below this the HUD's lines, scaled down, are no longer text.
constexpr int kSmallestInsideWidth = 320;
constexpr int kSmallestInsideHeight = 240;

// Until a window system has framed the window it cannot say how large the frame is: room for a
// title bar and thin borders on the usual desktops.
constexpr WindowSize kFrameGuess{16, 48};

void decorate(SDL_Window* window, bool asWindow) {
    SDL_SetWindowBordered(window, asWindow ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window, asWindow ? SDL_TRUE : SDL_FALSE);
}

void placeWindow(SDL_Window* window, WindowSize inside) {
    SDL_SetWindowMinimumSize(window, kSmallestInsideWidth, kSmallestInsideHeight);
    SDL_SetWindowSize(window, std::max(inside.width, kSmallestInsideWidth),
                      std::max(inside.height, kSmallestInsideHeight));
    const int display = displayOf(window);
    SDL_SetWindowPosition(window, int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                          int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
}

} // namespace

WindowSize desktopWorkArea() {
    WindowSize area;
    SDL_Rect usable{};
    if (videoRunning() && SDL_GetDisplayUsableBounds(displayOf(videoWindow()), &usable) == 0) {
        area.width = usable.w;
        area.height = usable.h;
    }
    return area;
}

WindowSize largestScreen() {
    WindowSize largest;
    if (!videoRunning())
        return largest;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(display, &desktop) != 0)
            continue;
        largest.width = std::max(largest.width, desktop.w);
        largest.height = std::max(largest.height, desktop.h);
    }
    return largest;
}

WindowSize windowFrameAllowance() {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_Window* window = videoWindow();
    if (window && shownInWindow() &&
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top > 0)
        return WindowSize{left + right, top + bottom};
    return kFrameGuess;
}

bool showInWindow(WindowSize inside) {
    SDL_Window* window = videoWindow();
    if (!window || !makePictureFrame())
        return false;
    // Leaving full screen is what gives the desktop its mode back (and tells the guardian).
    restoreDisplayMode();
    windowedId = SDL_GetWindowID(window);
    decorate(window, true);
    placeWindow(window, inside);
    if (!windowShown())
        revealWindow();
    drawIntoScaledPicture();
    SDL_ShowCursor(SDL_ENABLE);
    return true;
}

bool showFullScreen() {
    SDL_Window* window = videoWindow();
    if (!window)
        return false;
    if (!shownInWindow())
        return true;
    windowedId = 0;
    decorate(window, false);
    if (!requestFullScreen())
        return false;
    return settleFullScreen();
}

bool shownInWindow() {
    SDL_Window* window = videoWindow();
    return window && windowedId != 0 && SDL_GetWindowID(window) == windowedId;
}

WindowSize windowInsideSize() {
    WindowSize size;
    if (shownInWindow())
        SDL_GetWindowSize(videoWindow(), &size.width, &size.height);
    return size;
}

} // namespace platform
