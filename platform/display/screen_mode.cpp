// Screen modes over SDL. SDL does not report a mode switch that did not happen, so a mode is only
// taken when the display lists one of exactly the size asked for; whether the switch then really
// happened is checked when the window is shown.
#include "platform/display/screen_mode.h"

#include "platform/display/video_state.h"
#include "platform/display/window_systems/window_system.h"

namespace platform {
namespace {

// No GL of ours draws a larger picture; a size beyond it is a broken res.cfg, not a mode.
constexpr int kLargestPictureSide = 16384;

bool pickSwitchedMode(SDL_Window* window, const DisplayMode& request, ScreenMode* mode) {
    // X11 has no colour depth per mode, so the depth asked for is not matched; a refresh rate the
    // screen lacks (Xvfb reports 0) only steers the choice among modes of that size.
    SDL_DisplayMode wanted{};
    wanted.w = int(request.width);
    wanted.h = int(request.height);
    wanted.refresh_rate = int(request.refreshRate);
    SDL_DisplayMode closest{};
    if (!SDL_GetClosestDisplayMode(displayOf(window), &wanted, &closest))
        return false;
    if (closest.w != wanted.w || closest.h != wanted.h)
        return false;
    mode->switched = true;
    mode->displayMode = closest;
    return true;
}

} // namespace

int displayOf(SDL_Window* window) {
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return index < 0 ? 0 : index;
}

bool pickScreenMode(SDL_Window* window, const DisplayMode& request, ScreenMode* mode) {
    if (request.width == 0 || request.height == 0 || request.width > kLargestPictureSide ||
        request.height > kLargestPictureSide)
        return false;
    ScreenMode picked;
    picked.width = int(request.width);
    picked.height = int(request.height);
    if (windowSystem().switchesModes()) {
        if (!pickSwitchedMode(window, request, &picked))
            return false;
    } else {
        int width = 0, height = 0;
        desktopSize(window, &width, &height);
        picked.scaled = width != picked.width || height != picked.height;
    }
    *mode = picked;
    return true;
}

void desktopSize(SDL_Window* window, int* width, int* height) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(displayOf(window), &desktop) != 0)
        desktop = SDL_DisplayMode{};
    *width = desktop.w;
    *height = desktop.h;
}

std::vector<DisplayMode> screenModes() {
    std::vector<DisplayMode> sizes;
    if (!startVideo())
        return sizes;
    SDL_Window* window = videoWindow();
    if (!windowSystem().switchesModes()) {
        DisplayMode desktop;
        int width = 0, height = 0;
        desktopSize(window, &width, &height);
        desktop.width = unsigned(width);
        desktop.height = unsigned(height);
        sizes.push_back(desktop);
        return sizes;
    }
    // SDL lists the modes largest first, one per refresh rate.
    const int display = displayOf(window);
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0)
            continue;
        if (!sizes.empty() && sizes.back().width == unsigned(mode.w) &&
            sizes.back().height == unsigned(mode.h))
            continue;
        DisplayMode size;
        size.width = unsigned(mode.w);
        size.height = unsigned(mode.h);
        sizes.push_back(size);
    }
    return sizes;
}

} // namespace platform
