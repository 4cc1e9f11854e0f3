// The X11 window system: GLX frame-buffer configurations on the X display SDL opened, windows
// made with a configuration's visual.
#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <string>

#include "platform/display/window_systems/glx_formats.h"
#include "platform/display/window_systems/window_system.h"
#include "platform/guardian/guardian_process.h"
#include "platform/guardian/xrandr_desktop.h"

namespace platform {
namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
    int screen = 0;
    unsigned long visualId = 0;
};

// Fails without touching *x11 when the window is null, SDL is not on X11 (for example Wayland), or
// XGetWindowAttributes fails. The screen and visual are read from the window as it exists now.
bool describeX11Window(SDL_Window* sdlWindow, X11Window* x11) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return false;
    x11->display = info.info.x11.display;
    x11->window = info.info.x11.window;
    x11->screen = XScreenNumberOfScreen(attributes.screen);
    x11->visualId = XVisualIDFromVisual(attributes.visual);
    return true;
}

class GlxWindowSystem : public WindowSystem {
  public:
    bool findFormat(SDL_Window* window, const PixelFormatRequest& request,
                    WindowFormat* format) override {
        X11Window x11;
        return describeX11Window(window, &x11) &&
               findGlxFormat(x11.display, x11.screen, request, format);
    }

    bool describeFormat(SDL_Window* window, int id, WindowFormat* format) override {
        X11Window x11;
        return describeX11Window(window, &x11) &&
               describeGlxFormat(x11.display, x11.screen, id, format);
    }

    // SDL reads this hint when it creates the window, so it must be set before the window is made.
    // A null format clears the hint, leaving the visual to SDL's own choice.
    void prepareWindow(const WindowFormat* format) override {
        if (format)
            SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID,
                        std::to_string(format->visualId).c_str());
        else
            SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    }

    const char* extensions(SDL_Window* window) override {
        X11Window x11;
        if (!describeX11Window(window, &x11))
            return nullptr;
        return glXQueryExtensionsString(x11.display, x11.screen);
    }

    const char* multisampleExtension() const override { return "GLX_ARB_multisample"; }

    // Asked once per X display: tests start servers of their own one after another. While
    // another game holds the screen's mode, this one does not switch it.
    bool switchesModes() override {
        // Only the XWayland answer is cached, keyed on the DISPLAY value. Whether another game
        // holds the screen is asked on every call.
        const char* display = std::getenv("DISPLAY");
        const std::string name = display ? display : "";
        if (name != askedDisplay_) {
            askedDisplay_ = name;
            switches_ = !xDisplayIsXWayland();
        }
        return switches_ && !screenHeldByAnotherGame();
    }

    // Gives the X window id, or 0 when the window is not an X11 one.
    unsigned long nativeWindow(SDL_Window* window) override {
        X11Window x11;
        return describeX11Window(window, &x11) ? x11.window : 0;
    }

    // Translates the window's origin to root coordinates, which places the window's inside even
    // after a window manager has reparented it into a frame. SDL's own position is used whenever
    // the X query cannot be made.
    void position(SDL_Window* window, int* x, int* y) override {
        X11Window x11;
        Window child = 0;
        if (!describeX11Window(window, &x11) ||
            !XTranslateCoordinates(x11.display, x11.window, DefaultRootWindow(x11.display), 0, 0, x,
                                   y, &child))
            SDL_GetWindowPosition(window, x, y);
    }

  private:
    // An unset DISPLAY gives "", which differs from "\n", so the very first call always probes.
    std::string askedDisplay_ = "\n"; // no DISPLAY value looks like this
    bool switches_ = true;
};

} // namespace

// Built on first use and shared by every caller for the program's life.
WindowSystem& glxWindowSystem() {
    static GlxWindowSystem system;
    return system;
}

} // namespace platform
