// The Wayland window system: SDL draws through EGL there, so the pixel formats are the EGL
// configurations of the Wayland display. SDL picks a window's configuration from its GL
// attributes when it makes the window's surface; a window is therefore made with a format by
// asking SDL for exactly that format's sizes and samples.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

#include "platform/display/window_systems/window_system.h"

namespace platform {
namespace {

// The EGL display SDL uses for the window: EGL hands out one display per native display, and
// initialising it again is harmless. It is never terminated here: it is SDL's.
EGLDisplay eglDisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return EGL_NO_DISPLAY;
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, info.info.wl.display, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    return display;
}

int attribute(EGLDisplay display, EGLConfig config, EGLint name) {
    EGLint value = 0;
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

WindowFormat describe(EGLDisplay display, EGLConfig config) {
    WindowFormat format;
    format.id = attribute(display, config, EGL_CONFIG_ID);
    format.redBits = attribute(display, config, EGL_RED_SIZE);
    format.greenBits = attribute(display, config, EGL_GREEN_SIZE);
    format.blueBits = attribute(display, config, EGL_BLUE_SIZE);
    format.alphaBits = attribute(display, config, EGL_ALPHA_SIZE);
    format.depthBits = attribute(display, config, EGL_DEPTH_SIZE);
    format.stencilBits = attribute(display, config, EGL_STENCIL_SIZE);
    // Every EGL window surface has a back buffer.
    format.doubleBuffer = true;
    format.sampleBuffers = attribute(display, config, EGL_SAMPLE_BUFFERS);
    format.samples = attribute(display, config, EGL_SAMPLES);
    return format;
}

std::vector<EGLint> requestAttributes(const PixelFormatRequest& request) {
    std::vector<EGLint> attributes = {
        EGL_SURFACE_TYPE,    EGL_WINDOW_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE,        channelBits(request.colorBits),
        EGL_GREEN_SIZE,      channelBits(request.colorBits),
        EGL_BLUE_SIZE,       channelBits(request.colorBits),
        EGL_ALPHA_SIZE,      request.alphaBits,
        EGL_DEPTH_SIZE,      request.depthBits,
        EGL_STENCIL_SIZE,    request.stencilBits,
    };
    if (request.sampleBuffers > 0)
        attributes.insert(attributes.end(), {EGL_SAMPLE_BUFFERS, request.sampleBuffers, EGL_SAMPLES,
                                             request.samples});
    attributes.push_back(EGL_NONE);
    return attributes;
}

std::vector<EGLConfig> chooseConfigs(EGLDisplay display, const std::vector<EGLint>& attributes) {
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes.data(), nullptr, 0, &count) || count <= 0)
        return {};
    std::vector<EGLConfig> configs(size_t(count), nullptr);
    if (!eglChooseConfig(display, attributes.data(), configs.data(), count, &count))
        return {};
    configs.resize(size_t(count));
    return configs;
}

class EglWindowSystem : public WindowSystem {
  public:
    // EGL sorts the configurations best first, fewest samples first among equals.
    bool findFormat(SDL_Window* window, const PixelFormatRequest& request,
                    WindowFormat* format) override {
        EGLDisplay display = eglDisplayOf(window);
        if (display == EGL_NO_DISPLAY)
            return false;
        for (EGLConfig config : chooseConfigs(display, requestAttributes(request))) {
            WindowFormat candidate = describe(display, config);
            // A plain request gets a plain format, as ChoosePixelFormat never offers
            // multisampling.
            if (request.sampleBuffers <= 0 && candidate.sampleBuffers > 0)
                continue;
            *format = candidate;
            return true;
        }
        return false;
    }

    bool describeFormat(SDL_Window* window, int id, WindowFormat* format) override {
        EGLDisplay display = eglDisplayOf(window);
        if (display == EGL_NO_DISPLAY || id <= 0)
            return false;
        const std::vector<EGLint> attributes = {EGL_CONFIG_ID, id, EGL_NONE};
        std::vector<EGLConfig> configs = chooseConfigs(display, attributes);
        if (configs.empty())
            return false;
        *format = describe(display, configs.front());
        return format->id == id;
    }

    void prepareWindow(const WindowFormat*) override {}

    const char* extensions(SDL_Window* window) override {
        EGLDisplay display = eglDisplayOf(window);
        if (display == EGL_NO_DISPLAY)
            return nullptr;
        return eglQueryString(display, EGL_EXTENSIONS);
    }

    const char* multisampleExtension() const override { return nullptr; }

    bool switchesModes() override { return false; }

    // A Wayland client cannot see where its surface is; a full-screen one covers its output.
    void position(SDL_Window* window, int* x, int* y) override {
        SDL_GetWindowPosition(window, x, y);
    }
};

} // namespace

WindowSystem& eglWindowSystem() {
    static EglWindowSystem system;
    return system;
}

} // namespace platform
