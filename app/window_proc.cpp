// The window procedure: records keys, closes the program on Escape or a close request, and gives
// the desktop back while another application has the foreground. The player's own keys (pause,
// volume) and the window system's requests for the paused picture go to their own files.
#include "app/app_window.h"
#include "app/display_settings.h"
#include "app/key_state.h"
#include "app/main_loop.h"
#include "app/pause.h"
#include "app/player_keys.h"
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
        if (handlePlayerKeyDown(message.wParam))
            return 0;
        if (keysReachControls())
            pressKey(message.wParam);
        // Handled at once, as a close request sent to the window would be: the tear-down is done
        // before the next message or frame.
        if (message.wParam == platform::vk::Escape)
            closeProgram();
        return 0;
    case platform::MessageType::KeyUp:
        handlePlayerKeyUp(message.wParam);
        releaseKey(message.wParam);
        return 0;
    case platform::MessageType::Paint:
        // While running, the next frame repaints anyway.
        repaintPausedPicture();
        return 0;
    case platform::MessageType::Close:
        closeProgram();
        return 0;
    case platform::MessageType::ActivateApp:
        changeActivation(message.wParam == 1 || message.wParam == 2);
        return 0;
    case platform::MessageType::ToggleShowMode:
        toggleShowMode();
        // A paused picture is not drawn again by the next frame: the new window needs it now.
        repaintPausedPicture();
        return 0;
    case platform::MessageType::Other:
        break;
    }
    return 0;
}
