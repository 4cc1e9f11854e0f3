// Pixel formats: the window system's formats searched the way a Windows program searches its
// pixel formats, and given to the window by making the window for them.
#include "platform/display/display.h"
#include "platform/display/video_state.h"
#include "platform/display/window_state.h"
#include "platform/display/window_systems/window_system.h"

namespace platform {

int choosePixelFormat(const PixelFormatRequest& request) {
    WindowFormat format;
    if (!windowSystem().findFormat(videoWindow(), request, &format))
        return 0;
    return format.id;
}

int chooseMultisampleFormat(const PixelFormatRequest& request) {
    if (request.samples <= 0)
        return 0;
    PixelFormatRequest multisample = request;
    multisample.sampleBuffers = 1;
    WindowFormat format;
    if (!windowSystem().findFormat(videoWindow(), multisample, &format))
        return 0;
    if (format.sampleBuffers < 1 || format.samples < request.samples)
        return 0;
    return format.id;
}

bool setPixelFormat(int format) {
    // A shown window or a context fixes the window's format for good, as on Windows.
    if (!videoWindow() || windowShown() || windowHasContext())
        return false;
    const WindowFormat* made = windowFormat();
    if (made && made->id == format)
        return true;
    WindowFormat described;
    if (!windowSystem().describeFormat(videoWindow(), format, &described))
        return false;
    return remakeWindow(described);
}

const char* windowSystemExtensions() {
    return videoWindow() ? windowSystem().extensions(videoWindow()) : nullptr;
}

const char* multisampleExtensionName() {
    return windowSystem().multisampleExtension();
}

bool hasMultisampleFormats() {
    return videoWindow() && windowSystem().hasMultisampleFormats(videoWindow());
}

} // namespace platform
