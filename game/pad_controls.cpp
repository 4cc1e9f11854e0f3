// Pad to commands. The stick's deflection beyond its dead zone is the fraction of the key's turn
// rate, so full deflection turns exactly as fast as the key and nothing of the flight changes.
// Depends on the platform's pad interface and on the player's invert-Y choice.
#include "game/pad_controls.h"

#include "app/player_settings.h"
#include "platform/input/game_pad.h"

namespace {

using platform::PadAxis;
using platform::PadButton;

// Shoulders roll at the key's full rate; both held cancel.
float rollInput(const platform::PadState& pad) {
    float roll = 0.0f;
    if (pad.isDown(PadButton::LeftShoulder))
        roll += 1.0f;
    if (pad.isDown(PadButton::RightShoulder))
        roll -= 1.0f;
    return roll;
}

// Several directions held: the highest mode wins, as with the number keys.
std::uint8_t cameraModeInput(const platform::PadState& pad) {
    const PadButton byMode[] = {PadButton::DpadUp, PadButton::DpadRight, PadButton::DpadDown,
                                PadButton::DpadLeft};
    std::uint8_t mode = 0;
    for (std::uint8_t m = 1; m <= 4; ++m)
        if (pad.isDown(byMode[m - 1]))
            mode = m;
    return mode;
}

} // namespace

PadCommands readPadCommands() {
    const platform::PadState pad = platform::takeGamePadState();
    PadCommands commands;
    // Stick right turns the nose right and stick up (negative) turns it up, as the arrow keys do;
    // a player used to flying the other way pulls the stick back to climb.
    const float noseUp =
        playerSettings.invertY ? pad.axis(PadAxis::LeftY) : -pad.axis(PadAxis::LeftY);
    commands.turn = Vec3(noseUp, -pad.axis(PadAxis::LeftX), rollInput(pad));
    commands.power = pad.axis(PadAxis::RightTrigger) - pad.axis(PadAxis::LeftTrigger);
    commands.fire = pad.isDown(PadButton::A);
    commands.stopEngine = pad.isDown(PadButton::B);
    commands.dropCargo = pad.isDown(PadButton::Y);
    commands.freeCamera = pad.isDown(PadButton::RightStick);
    commands.toggleHelp = pad.wasPressed(PadButton::Back);
    commands.toggleCompensator = pad.wasPressed(PadButton::X);
    commands.nextShip = pad.wasPressed(PadButton::LeftStick);
    commands.enemyButton = pad.wasPressed(PadButton::Start);
    commands.cameraMode = cameraModeInput(pad);
    return commands;
}
