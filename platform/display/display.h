// Display modes, the one full-screen window and its OpenGL context: our stand-in for the desktop
// services a Windows program would call (mode switch, popup window, pixel format, GL context).
// Implemented over SDL2 with GLX (X11) or EGL (Wayland); nothing outside platform/ sees those
// libraries.
//
// The window is made hidden and is shown once, by showWindow, when its pixel format is final: a
// window made only to ask the GL what it offers is never seen and never takes the screen's mode.
// Where the screen really switches modes (an X server) the window is shown in the mode set; where
// it cannot (Wayland, XWayland) the window covers the desktop in the desktop's own mode and the
// picture, drawn at the size asked for, is scaled into it with black bars as needed.
#pragma once

#include <vector>

namespace platform {

struct DisplayMode {
    unsigned width = 0;
    unsigned height = 0;
    unsigned bitsPerPixel = 0;
    unsigned refreshRate = 0;
};

// Sets the mode the window is shown in. On a screen that switches modes, false when the display
// has no mode of exactly that width and height; elsewhere any size the GL can draw is taken. With
// the window shown, its return to full screen (after restoreDisplayMode) happens here too, without
// waiting for the window system to finish it.
bool changeDisplayMode(const DisplayMode& mode);
// The window leaves full screen and the desktop gets its own mode back. Harmless when nothing was
// changed. Destroying the window does this too.
void restoreDisplayMode();
// Size of the picture in the mode last set, in pixels: what the window's drawing covers.
void screenSize(int* width, int* height);
// The sizes the screen can be switched to, largest first, each once (only width and height are
// filled in). Where the screen cannot switch, the desktop's own size: every other is drawn scaled.
std::vector<DisplayMode> screenModes();

// A window with the given title for the picture of the given size, made hidden: nothing is seen
// and no mode changes until showWindow.
bool createWindow(const char* title, int width, int height);
// Shows the window full screen in the mode set, which switches the screen's mode once, and waits
// (boundedly) until the window system has really done so. False when the screen did not take the
// mode.
bool showWindow();
void destroyWindow();
bool windowExists();
// Size of the picture the window draws, in pixels (the GL viewport's size); 0 x 0 without a window.
void clientSize(int* width, int* height);
void showCursor(bool visible);

// What the program asks of a pixel format; mirrors the fields the game fills in.
struct PixelFormatRequest {
    int colorBits = 32;
    int alphaBits = 0;
    int depthBits = 16;
    int stencilBits = 0;
    bool doubleBuffer = true;
    int sampleBuffers = 0; // 1 with a multisample request
    int samples = 0;       // samples per pixel asked for
};

// Returns the number of a pixel format that matches the request (never 0 for a plain
// single-sample request while a window exists).
int choosePixelFormat(const PixelFormatRequest& request);
// Searches the window system's own formats for one with sample buffers and at least
// `request.samples` samples; returns its number, or 0 when there is none.
int chooseMultisampleFormat(const PixelFormatRequest& request);
// Gives the window the format. The window system fixes a window's format when the window is made,
// so the hidden window is made again for it (as often as the format changes). Must come before
// createContext; false once the window is shown or has a context.
bool setPixelFormat(int format);

bool createContext();
// Makes the window's context current (true) or releases it (false).
bool makeCurrent(bool current);
void deleteContext();
void swapBuffers();

// Address of a GL or window-system entry point of the current context, or null.
void* getProcAddress(const char* name);
// The window system's extension string (GLX on X11, EGL on Wayland), or null when there is none.
const char* windowSystemExtensions();
// The extension under which the window system offers multisample formats ("GLX_ARB_multisample"
// on X11); null where they are part of its core (EGL), and then hasMultisampleFormats tells.
const char* multisampleExtensionName();
bool hasMultisampleFormats();

// Ends the connection to the display: the context and the window go, the desktop gets its mode
// back. Runs by itself at exit; tests call it before their display server ends.
void closeDisplay();

} // namespace platform
