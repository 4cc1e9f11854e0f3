// Internal to platform/: what the pixel-format and context code need of the window.
#pragma once

#include "platform/display/window_systems/window_system.h"

namespace platform {

// The format the window was made for; null while it has SDL's own choice for a plain request.
const WindowFormat* windowFormat();
// Makes the hidden window again, for `format`. False when no window could be made (there is then
// none).
bool remakeWindow(const WindowFormat& format);
bool windowShown();
// The screen cannot switch to the size asked for, so the window covers the desktop in its own
// mode and the picture is drawn offscreen at its own size, then scaled into the window.
bool pictureScaled();
// A context was made for the window and not deleted (the context code's answer).
bool windowHasContext();

} // namespace platform
