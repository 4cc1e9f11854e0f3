// The window procedure: records keys, closes the program on Escape or a close request, and gives
// the desktop back while another application has the foreground.
#include "app/app_window.h"
#include "app/display_settings.h"
#include "app/key_state.h"
#include "app/main_loop.h"
#include "app/show_mode.h"
#include "game/sound.h"
#include "platform/display/display.h"

namespace {

void closeProgram() {
    isRunning = false;
    keepWindowSizeForNextStart();
    shutDown();
}

void changeActivation(bool active) {
    if (active == isActive)
        return;
    isActive = active;
    pauseSound(!active);
    if (active) {
        // The mode belongs to the full-screen window; with none there is nothing to switch back.
        if (platform::windowExists())
            platform::changeDisplayMode(displayMode);
        if (renderingContextExists)
            platform::makeCurrent(true);
    } else {
        if (renderingContextExists)
            platform::makeCurrent(false);
        platform::restoreDisplayMode();
    }
}

} // namespace

long windowProc(const platform::WindowMessage& message) {
    switch (message.type) {
    case platform::MessageType::KeyDown:
        pressKey(message.wParam);
        // Handled at once, as a close request sent to the window would be: the tear-down is done
        // before the next message or frame.
        if (message.wParam == platform::vk::Escape)
            closeProgram();
        return 0;
    case platform::MessageType::KeyUp:
        releaseKey(message.wParam);
        return 0;
    case platform::MessageType::Close:
        closeProgram();
        return 0;
    case platform::MessageType::ActivateApp:
        changeActivation(message.wParam == 1 || message.wParam == 2);
        return 0;
    case platform::MessageType::ToggleShowMode:
        toggleShowMode();
        return 0;
    case platform::MessageType::Other:
        break;
    }
    return 0;
}
