// Internal to platform/: what differs between the window systems SDL draws on. On X11 the pixel
// formats are GLX frame-buffer configurations and a window's visual is fixed when it is made; on
// Wayland they are EGL configurations, chosen by SDL from its GL attributes when it makes the
// window's surface. Either way a window has its format from birth, so the window code makes a
// window for a format and never asks one what it was made with. The rest of the platform layer
// asks through this interface and does not know which window system it runs on.
#pragma once

#include "platform/display/display.h"

struct SDL_Window;

namespace platform {

// A pixel format as the window system describes it.
struct WindowFormat {
    int id = 0; // the pixel format number: GLX_FBCONFIG_ID or EGL_CONFIG_ID
    int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
    int depthBits = 0, stencilBits = 0;
    bool doubleBuffer = false;
    int sampleBuffers = 0, samples = 0;
    unsigned long visualId = 0; // X11 only: the visual a window of this format is made with
};

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    // The best format for the request among those of the display the window is on. A plain
    // request never gets a multisample format. False when none fits.
    virtual bool findFormat(SDL_Window* window, const PixelFormatRequest& request,
                            WindowFormat* format) = 0;
    // The format with this number; false when there is none.
    virtual bool describeFormat(SDL_Window* window, int id, WindowFormat* format) = 0;
    // What SDL needs beyond its GL attributes to make the next window with the format; null
    // leaves the choice to SDL.
    virtual void prepareWindow(const WindowFormat* format) = 0;
    // The window system's extension string, or null.
    virtual const char* extensions(SDL_Window* window) = 0;
    // The name under which the extension string offers multisample formats; null where they are
    // part of the core (EGL) and the formats themselves tell.
    virtual const char* multisampleExtension() const = 0;
    // Whether any format of the window's display has sample buffers.
    bool hasMultisampleFormats(SDL_Window* window);
    // A real X server switches the screen's mode for a full-screen window. A Wayland compositor
    // never changes its output's mode, and neither does XWayland (it only pretends to, and not
    // every compositor plays along): there the picture is scaled instead.
    virtual bool switchesModes() = 0;
    // Where the window really is on the screen, as the window system has placed it (SDL keeps
    // what it asked for, which a compositor may not have done).
    virtual void position(SDL_Window* window, int* x, int* y) = 0;
    // The X window's id, for the mode guardian; 0 where there is none.
    virtual unsigned long nativeWindow(SDL_Window*) { return 0; }
};

// Colour bits are asked per channel the way a Windows pixel format spreads them: a quarter of the
// total each, at least 1 and at most 8.
int channelBits(int colorBits);

// The window system of SDL's video driver, and the two there are.
WindowSystem& windowSystem();
WindowSystem& glxWindowSystem();
WindowSystem& eglWindowSystem();

} // namespace platform
