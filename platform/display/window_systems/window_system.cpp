// What the two window systems share, and which of them SDL's video driver runs on.
#include "platform/display/window_systems/window_system.h"

#include <SDL.h>

#include <cstring>

#include "platform/display/video_state.h"

namespace platform {

int channelBits(int colorBits) {
    const int bits = colorBits / 4;
    if (bits < 1)
        return 1;
    return bits > 8 ? 8 : bits;
}

bool WindowSystem::hasMultisampleFormats(SDL_Window* window) {
    PixelFormatRequest request;
    request.sampleBuffers = 1;
    request.samples = 1;
    WindowFormat format;
    return findFormat(window, request, &format);
}

WindowSystem& windowSystem() {
    const char* driver = videoRunning() ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && std::strcmp(driver, "wayland") == 0)
        return eglWindowSystem();
    return glxWindowSystem();
}

} // namespace platform
