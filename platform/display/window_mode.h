// The program's window shown as a window on the desktop, beside full screen: decorated, titled,
// resizable, with the mouse pointer over it. The picture keeps the size of the mode set and is
// scaled into the window with black bars (the same offscreen frame a screen that cannot switch
// uses), so nothing drawn in pixels (the HUD's text) changes its layout; a window of the picture's
// own size takes it unscaled, drawn straight. While the window is shown
// as a window the desktop has its own mode: a return to the foreground does not switch the screen.
#pragma once

namespace platform {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The desktop's area for windows (without its panels) on the display the window is on; 0 x 0
// when the window system does not say.
WindowSize desktopWorkArea();
// The largest desktop of all the displays: no window can be larger than that.
WindowSize largestScreen();
// What the desktop's frame (title bar, borders) adds around the window's inside: a fair guess,
// since the window system tells only once it has framed the window.
WindowSize windowFrameAllowance();

// Leaves full screen (the desktop gets its mode back) and shows the window as a window whose
// inside has the given size, centred on its display; also the first show of a window not yet
// shown. Needs the window's context current (the offscreen frame is made in it). False when the
// picture cannot be scaled (no framebuffer objects): the window stays as it was.
bool showInWindow(WindowSize inside);
// Back to full screen in the mode set, which switches the screen again where it switches, and
// waits (boundedly) until the window system has done so. False when it did not.
bool showFullScreen();
bool shownInWindow();
// The window's inside as it is now (the player may have resized it); 0 x 0 unless shown in a
// window.
WindowSize windowInsideSize();

} // namespace platform
