// Internal to platform/: the GLX frame-buffer configurations that stand for pixel formats on X11.
// A pixel format number is a configuration's GLX_FBCONFIG_ID.
#pragma once

#include <X11/Xlib.h>

#include "platform/display/window_systems/window_system.h"

namespace platform {

// The best configuration for the request that a window can be made with. False when none fits.
bool findGlxFormat(Display* display, int screen, const PixelFormatRequest& request,
                   WindowFormat* format);
// The configuration with this number; false when there is none.
bool describeGlxFormat(Display* display, int screen, int id, WindowFormat* format);

} // namespace platform
