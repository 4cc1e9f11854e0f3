// Internal to platform/: the event pump hands the controller events to the pad module.
#pragma once

union SDL_Event;

namespace platform {

struct WindowMessage;

// Pads arriving and leaving, and their button presses. True when the event became a message for
// the window procedure: the quit gesture, Back and Start held together on one pad, asks to close.
bool translateGamePadEvent(const SDL_Event& event, WindowMessage* message);

} // namespace platform
