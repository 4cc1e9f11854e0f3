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
// The offscreen frame the picture is scaled from, made in the window's current context when there
// is none yet, with the format's samples (the context code's).
bool makePictureFrame();

// For the window shown as a window (window_mode.cpp): the first show of the hidden window, with
// no full-screen request; asking the window system for full screen in the mode set; and, once
// asked, settling into it (the pointer hidden, the drawing where full screen needs it, and a
// bounded wait until it is really done).
void revealWindow();
bool requestFullScreen();
bool settleFullScreen();
// After each swap while shown as a window: where the next frame is drawn (window_mode.cpp).
void chooseWindowedDrawing();
// The window system changed the window's size (the event pump's news): a size forced on a window
// just asked to be smaller is asked for again, once (window_mode.cpp).
void windowResizedBySystem(int width, int height);

} // namespace platform
