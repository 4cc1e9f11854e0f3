// Game controllers in the one standard layout SDL reads nearly every pad through (its mapping
// database, plus SDL_GAMECONTROLLERCONFIG for odd pads). Pads are opened when they arrive and
// closed when they leave, while the program runs; a device the database does not know is left
// alone. The game reads every connected pad as one: a button is down when it is down on any pad,
// and each axis takes the pad that deflects it furthest.
#pragma once

namespace platform {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
constexpr int kPadButtonCount = 15;

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int kPadAxisCount = 6;

// Inner part of each stick's travel, per axis, read as rest: worn sticks do not come back to the
// exact centre, and a ship must not drift. Beyond it the value grows from 0 to 1 at full travel.
constexpr float kStickDeadZone = 0.24f;
// The same for the triggers, which rest nearer their stop.
constexpr float kTriggerDeadZone = 0.12f;

struct PadState {
    // Down now, or pressed since the last read: a tap between two reads is seen by one read.
    bool down[kPadButtonCount] = {};
    // Pressed (on any pad) since the last read.
    bool pressed[kPadButtonCount] = {};
    // Sticks from -1 to 1, right and down positive; triggers from 0 to 1; 0 inside the dead zone.
    float axes[kPadAxisCount] = {};

    bool isDown(PadButton button) const { return down[int(button)]; }
    bool wasPressed(PadButton button) const { return pressed[int(button)]; }
    float axis(PadAxis which) const { return axes[int(which)]; }
};

// Starts the controller subsystem; pads already connected arrive as if just plugged in. Without
// it (no controller support) the game simply sees no pad.
void startGamePads();
// Every connected pad as one. Presses are reported once: the next read starts afresh.
PadState takeGamePadState();
int connectedGamePads();

} // namespace platform
