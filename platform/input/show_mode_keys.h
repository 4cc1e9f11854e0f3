// Internal to platform/: Alt+Enter and F11, the keys that switch between full screen and a window
// on the desktops players know. They are the program's, not the game's: neither they nor their
// release ever reach the game's key table, and holding them down switches once, not at every
// auto-repeat. Kept apart from the event pump so the rule can be checked without a display.
#pragma once

namespace platform {

enum class ShowModeKey {
    None,   // not one of them: the game's key map decides
    Toggle, // switch between full screen and a window
    Ignore, // one of them, but not a fresh press (its release, an auto-repeat, Enter alone)
};

// `scancode` and `keycode` as SDL reports them, `modifiers` SDL's modifier state at the time.
ShowModeKey showModeKey(int scancode, int keycode, unsigned modifiers, bool pressed, bool repeat);

} // namespace platform
