// Alt+Enter and F11.
#include "platform/input/show_mode_keys.h"

#include <SDL_keyboard.h>

namespace platform {
namespace {

bool isEnter(int scancode, int keycode) {
    return keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER || scancode == SDL_SCANCODE_RETURN ||
           scancode == SDL_SCANCODE_KP_ENTER;
}

bool isF11(int scancode, int keycode) {
    return keycode == SDLK_F11 || scancode == SDL_SCANCODE_F11;
}

} // namespace

ShowModeKey showModeKey(int scancode, int keycode, unsigned modifiers, bool pressed, bool repeat) {
    const bool enter = isEnter(scancode, keycode);
    if (!enter && !isF11(scancode, keycode))
        return ShowModeKey::None;
    if (!pressed || repeat)
        return ShowModeKey::Ignore;
    // With Ctrl or the logo key held it is some other shortcut, not ours; Enter needs Alt.
    if (modifiers & (KMOD_CTRL | KMOD_GUI))
        return ShowModeKey::Ignore;
    if (enter && !(modifiers & KMOD_ALT))
        return ShowModeKey::Ignore;
    return ShowModeKey::Toggle;
}

} // namespace platform
