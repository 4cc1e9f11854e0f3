// Internal to platform/: which of the display's modes a request for a screen mode means. A real X
// server switches to a mode of exactly the size asked for; a screen that cannot switch (Wayland,
// XWayland) keeps the desktop's own mode and takes any size, which is then drawn scaled.
#pragma once

#include <SDL.h>

#include "platform/display/display.h"

namespace platform {

struct ScreenMode {
    int width = 0; // the picture's size: what was asked for
    int height = 0;
    bool switched = false;         // the screen switches to `displayMode`
    SDL_DisplayMode displayMode{}; // the mode a full-screen window asks SDL for, when switched
    // The screen keeps the desktop's mode, whose size differs: the picture is drawn scaled.
    bool scaled = false;
};

// The mode for `request` on the display the window is on (null: the first display). False when
// the display has no such mode, or the size is beyond what any GL draws.
bool pickScreenMode(SDL_Window* window, const DisplayMode& request, ScreenMode* mode);
// The index of the display the window is on (null: the first display).
int displayOf(SDL_Window* window);
// The display's desktop size; 0 x 0 when it cannot be read.
void desktopSize(SDL_Window* window, int* width, int* height);

} // namespace platform
