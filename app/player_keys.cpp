// The player's own keys, straight from the window procedure.
#include "app/player_keys.h"

#include "app/pause.h"
#include "game/game_state.h"
#include "game/volume_control.h"
#include "platform/input/events.h"

namespace {

constexpr std::uint32_t kKeyCount = 256;
constexpr std::uint32_t kPauseLetter = 'P';
constexpr std::uint32_t kMuteLetter = 'M';

// Toggles act once per press: the auto-repeats of a held key pass without acting, or holding P
// would pause and resume at the keyboard's repeat rate.
bool toggleKeyHeld[kKeyCount];

bool newPress(std::uint32_t virtualKey) {
    if (toggleKeyHeld[virtualKey])
        return false;
    toggleKeyHeld[virtualKey] = true;
    return true;
}

void changeVolume(int direction) {
    stepVolume(direction);
    repaintPausedPicture();
}

} // namespace

bool handlePlayerKeyDown(std::uint32_t virtualKey) {
    switch (virtualKey) {
    case kPauseLetter:
    case platform::vk::Pause:
        if (newPress(virtualKey))
            togglePause();
        return true;
    case kMuteLetter:
        if (newPress(virtualKey)) {
            toggleMute();
            repaintPausedPicture();
        }
        return true;
    case platform::vk::OemMinus:
    case platform::vk::Subtract:
        changeVolume(-1);
        return true;
    case platform::vk::OemPlus:
    case platform::vk::Add:
        changeVolume(+1);
        return true;
    case platform::vk::F1:
        // The help page's own handling is the controls'; while paused this stands in for it,
        // toggling on each press and auto-repeat as the controls do.
        if (!gamePaused)
            return false;
        helpVisible = !helpVisible;
        return true;
    default:
        return false;
    }
}

void handlePlayerKeyUp(std::uint32_t virtualKey) {
    if (virtualKey < kKeyCount)
        toggleKeyHeld[virtualKey] = false;
}

bool keysReachControls() {
    return !gamePaused;
}
