// Full screen and the window, and the switch between them.
#include "app/show_mode.h"

#include <string>

#include "app/app_window.h"
#include "app/frame_clock.h"
#include "app/main_loop.h"
#include "app/player_settings.h"
#include "app/window_size.h"
#include "platform/display/display.h"
#include "platform/display/window_mode.h"
#include "platform/messages/message_box.h"

namespace {

// A size in the settings that no window can have is said once, not at every switch.
bool refusedSizeReported = false;

// For example, 1280 by 720 gives "1280x720".
std::string sizeText(platform::WindowSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

platform::WindowSize pictureSize() {
    platform::WindowSize picture;
    platform::screenSize(&picture.width, &picture.height);
    return picture;
}

// Quotes the remembered size, the largest screen and the size actually opened.
void reportRefusedSize(const WindowSizeInputs& inputs, platform::WindowSize opened) {
    if (refusedSizeReported)
        return;
    refusedSizeReported = true;
    const std::string line = "settings.cfg: a window of " + sizeText(inputs.remembered) +
                             " cannot be on any screen here (the largest is " +
                             sizeText(inputs.largestScreen) + "); the window opens at " +
                             sizeText(opened) + ".";
    platform::messageDetail(line.c_str());
}

// The inputs are gathered again at each call, so the current work area and screens count.
// windowSizeFor sets refused when the remembered size cannot be used.
platform::WindowSize windowSizeToOpen() {
    WindowSizeInputs inputs;
    inputs.picture = pictureSize();
    inputs.remembered = {playerSettings.windowWidth, playerSettings.windowHeight};
    inputs.workArea = platform::desktopWorkArea();
    inputs.frame = platform::windowFrameAllowance();
    inputs.largestScreen = platform::largestScreen();
    bool refused = false;
    const platform::WindowSize size = windowSizeFor(inputs, &refused);
    if (refused)
        reportRefusedSize(inputs, size);
    return size;
}

void reportNoWindow() {
    platform::messageDetail("the game cannot be shown in a window here: the GL draws into no "
                            "offscreen frame; it stays full screen.");
}

// The window mode is remembered only when the window was really shown. If not, the remembered mode
// is left as it was.
void showInWindow() {
    if (!platform::showInWindow(windowSizeToOpen())) {
        reportNoWindow();
        return;
    }
    rememberShowMode(ShowMode::Window);
}

void showFullScreen() {
    // Called before the switch, so the size kept is the window's own.
    keepWindowSizeForNextStart();
    if (platform::showFullScreen()) {
        rememberShowMode(ShowMode::FullScreen);
        return;
    }
    // The screen did not take the mode in time: rather the window than a half-switched screen.
    const std::string line =
        "the screen did not switch to " + sizeText(pictureSize()) + "; the game stays in a window.";
    platform::messageDetail(line.c_str());
    // On this fallback nothing is remembered, so the file keeps whatever mode it had.
    platform::showInWindow(windowSizeToOpen());
}

} // namespace

// At start-up a remembered window is tried first. If that fails, or full screen was chosen,
// showAppWindow shows it. Nothing is written to the file here.
bool showAppWindowAsChosen() {
    if (playerSettings.show == ShowMode::Window) {
        if (platform::showInWindow(windowSizeToOpen()))
            return true;
        reportNoWindow();
    }
    return showAppWindow();
}

void toggleShowMode() {
    // Ignored in the background, and before the context or window exists.
    if (!isActive || !renderingContextExists || !platform::windowExists())
        return;
    if (platform::shownInWindow())
        showFullScreen();
    else
        showInWindow();
    // The time the switch took is not the ships' to fly: the next frame is an ordinary one.
    resumeFrameClock();
}

void keepWindowSizeForNextStart() {
    const platform::WindowSize size = platform::windowInsideSize();
    // Example: an inside size of 1280x720 that equals the settings causes no write. A zero or
    // negative side is never stored.
    if (size.width <= 0 || size.height <= 0)
        return;
    if (size.width == playerSettings.windowWidth && size.height == playerSettings.windowHeight)
        return;
    rememberWindowSize(size.width, size.height);
}
