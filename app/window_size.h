// The size of the game's window when it opens as a window: the size the player left it at, when
// that is a size a window can have, else the picture's (res.cfg's mode); either made smaller,
// keeping its shape, when the desktop's work area (less the window's frame) cannot hold it.
#pragma once

#include "platform/display/window_mode.h"

struct WindowSizeInputs {
    platform::WindowSize picture;       // the mode res.cfg asks for
    platform::WindowSize remembered;    // the player's last size; 0 x 0: none
    platform::WindowSize workArea;      // 0 x 0: the desktop does not say
    platform::WindowSize frame;         // what title bar and borders add
    platform::WindowSize largestScreen; // 0 x 0: unknown
};

// A remembered size that is not positive or larger than every screen is not used: `refused` (when
// given) is then set.
platform::WindowSize windowSizeFor(const WindowSizeInputs& inputs, bool* refused = nullptr);
