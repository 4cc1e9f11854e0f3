// The window shown as a window on the desktop, and back to full screen. The same SDL window and
// GL context serve both: only its decoration, size and place change, and where the picture is
// drawn (into the offscreen frame while it is a window, unless the window is the picture's size).
#include "platform/display/window_mode.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/scaled_picture.h"
#include "platform/display/screen_mode.h"
#include "platform/display/video_state.h"
#include "platform/display/window_state.h"
#include "platform/display/window_systems/window_system.h"

namespace platform {
namespace {

// The window (by SDL's id, which is never reused) that is shown as a window; 0: none.
Uint32 windowedId = 0;

// Below this the HUD's lines, scaled down, are no longer text.
constexpr int kSmallestInsideWidth = 320;
constexpr int kSmallestInsideHeight = 240;

// A window system tells how large its frame is only once it has framed the window, which is after
// its size had to be chosen: room for a title bar and thin borders on the usual desktops.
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

// Some compositors (kwin) give a window that leaves full screen, or is first shown, the size it
// was made at (the desktop's, for a window made to cover it), whatever size the program asked
// for. Such an answer, soon after the request, is answered once with the size asked for again; a
// size of the compositor's own (a tiling compositor's tile) or the player's is left alone.
struct SizeAskedFor {
    WindowSize inside;
    Uint32 at = 0;
    bool insisted = false;
};
SizeAskedFor sizeAskedFor;
constexpr Uint32 kCompositorAnswerMs = 2000;

// On an X server with no window manager nobody else moves a window to cover the screen: it is
// given the place and size it had when it was made for full screen.
void coverTheScreen(SDL_Window* window) {
    if (!windowSystem().switchesModes())
        return;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(displayOf(window), &bounds) != 0)
        return;
    int width = 0, height = 0;
    screenSize(&width, &height);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, width, height);
}

} // namespace

WindowSize desktopWorkArea() {
    WindowSize area;
    if (!videoRunning())
        return area;
    const int display = displayOf(videoWindow());
    SDL_DisplayMode current{}, desktop{};
    // While the game's mode is in force the work area is that mode's; the desktop's own size is
    // the best there is to know of the desktop it leaves for.
    if (SDL_GetCurrentDisplayMode(display, &current) == 0 &&
        SDL_GetDesktopDisplayMode(display, &desktop) == 0 &&
        (current.w != desktop.w || current.h != desktop.h)) {
        area.width = desktop.w;
        area.height = desktop.h;
        return area;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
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
    sizeAskedFor = SizeAskedFor{inside, SDL_GetTicks(), false};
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
    coverTheScreen(window);
    if (!requestFullScreen())
        return false;
    return settleFullScreen();
}

bool shownInWindow() {
    SDL_Window* window = videoWindow();
    return window && windowedId != 0 && SDL_GetWindowID(window) == windowedId;
}

void windowResizedBySystem(int width, int height) {
    SDL_Window* window = videoWindow();
    if (!shownInWindow() || sizeAskedFor.insisted ||
        SDL_GetTicks() - sizeAskedFor.at > kCompositorAnswerMs)
        return;
    int desktopWidth = 0, desktopHeight = 0;
    desktopSize(window, &desktopWidth, &desktopHeight);
    const WindowSize asked = sizeAskedFor.inside;
    if (width != desktopWidth || height != desktopHeight ||
        (asked.width == desktopWidth && asked.height == desktopHeight))
        return;
    sizeAskedFor.insisted = true;
    SDL_SetWindowSize(window, asked.width, asked.height);
}

// A window of the picture's own size (the first size it gets, on a desktop larger than the
// picture) shows it unscaled: there the frame is drawn straight, at full screen's cost. Decided
// anew each frame, since the player may resize the window at any time.
void chooseWindowedDrawing() {
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(videoWindow(), &drawableWidth, &drawableHeight);
    if (windowShowsPictureUnscaled(drawableWidth, drawableHeight))
        drawStraightIntoWindow();
    else
        drawIntoScaledPicture();
}

WindowSize windowInsideSize() {
    WindowSize size;
    if (shownInWindow())
        SDL_GetWindowSize(videoWindow(), &size.width, &size.height);
    return size;
}

} // namespace platform
