// Game controllers over SDL_GameController: pads open on arrival and close on departure, button
// presses are remembered until the game reads them, and the sticks and triggers are read with a
// dead zone.
#include "platform/input/game_pad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/events.h"
#include "platform/input/game_pad_events.h"

namespace platform {
namespace {

// More pads than anyone plugs into one machine; one beyond them is ignored.
constexpr int kMaxPads = 16;
SDL_GameController* pads[kMaxPads];
bool pressedSinceRead[kPadButtonCount];

// In the order of PadButton and PadAxis.
constexpr SDL_GameControllerButton kSdlButtons[kPadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr SDL_GameControllerAxis kSdlAxes[kPadAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

SDL_JoystickID instanceOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

int slotOf(SDL_JoystickID instance) {
    for (int slot = 0; slot < kMaxPads; ++slot)
        if (pads[slot] && instanceOf(pads[slot]) == instance)
            return slot;
    return -1;
}

// SDL announces only devices its mapping database knows as controllers; anything else never
// gets here. A pad that left again before its arrival was read fails to open and is let go.
void openPad(int deviceIndex) {
    if (slotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0)
        return;
    for (SDL_GameController*& slot : pads) {
        if (!slot) {
            slot = SDL_GameControllerOpen(deviceIndex);
            return;
        }
    }
}

// SDL releases the pad's buttons and centres its axes before it reports the departure, and a
// closed pad is no longer read: nothing it held stays held.
void closePad(SDL_JoystickID instance) {
    const int slot = slotOf(instance);
    if (slot < 0)
        return;
    SDL_GameControllerClose(pads[slot]);
    pads[slot] = nullptr;
}

int padButtonOf(Uint8 sdlButton) {
    for (int button = 0; button < kPadButtonCount; ++button)
        if (kSdlButtons[button] == sdlButton)
            return button;
    return -1;
}

// Quitting must take a deliberate gesture: two buttons on one pad, never one.
bool quitGestureHeld(SDL_JoystickID instance) {
    const int slot = slotOf(instance);
    return slot >= 0 && SDL_GameControllerGetButton(pads[slot], SDL_CONTROLLER_BUTTON_BACK) &&
           SDL_GameControllerGetButton(pads[slot], SDL_CONTROLLER_BUTTON_START);
}

// The pad's Guide button is its Pause key: the pause is handled by the window procedure, which
// keeps listening while the game stands still and the pads are not read.
bool pauseKeyMessage(Uint8 sdlButton, MessageType type, WindowMessage* message) {
    if (sdlButton != SDL_CONTROLLER_BUTTON_GUIDE)
        return false;
    message->type = type;
    message->wParam = vk::Pause;
    return true;
}

bool handleButtonDown(const SDL_ControllerButtonEvent& event, WindowMessage* message) {
    const int button = padButtonOf(event.button);
    if (button < 0 || slotOf(event.which) < 0)
        return false;
    pressedSinceRead[button] = true;
    if (pauseKeyMessage(event.button, MessageType::KeyDown, message))
        return true;
    if ((button == int(PadButton::Back) || button == int(PadButton::Start)) &&
        quitGestureHeld(event.which)) {
        message->type = MessageType::Close;
        message->wParam = 0;
        return true;
    }
    return false;
}

float outsideDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    if (magnitude <= deadZone)
        return 0.0f;
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

float readAxis(SDL_GameController* pad, int axis) {
    const float value = SDL_GameControllerGetAxis(pad, kSdlAxes[axis]) / 32767.0f;
    const bool trigger = axis >= int(PadAxis::LeftTrigger);
    return outsideDeadZone(value, trigger ? kTriggerDeadZone : kStickDeadZone);
}

void addPad(SDL_GameController* pad, PadState* state) {
    for (int button = 0; button < kPadButtonCount; ++button)
        if (SDL_GameControllerGetButton(pad, kSdlButtons[button]))
            state->down[button] = true;
    for (int axis = 0; axis < kPadAxisCount; ++axis) {
        const float value = readAxis(pad, axis);
        if (std::fabs(value) > std::fabs(state->axes[axis]))
            state->axes[axis] = value;
    }
}

} // namespace

void startGamePads() {
    // Started once; a failure leaves the game without pads, which is not worth a message.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PadState takeGamePadState() {
    PadState state;
    for (SDL_GameController* pad : pads)
        if (pad)
            addPad(pad, &state);
    for (int button = 0; button < kPadButtonCount; ++button) {
        if (pressedSinceRead[button])
            state.pressed[button] = state.down[button] = true;
        pressedSinceRead[button] = false;
    }
    return state;
}

int connectedGamePads() {
    return int(std::count_if(pads, pads + kMaxPads, [](SDL_GameController* pad) { return pad; }));
}

bool translateGamePadEvent(const SDL_Event& event, WindowMessage* message) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: // `which` is a device index here
        openPad(event.cdevice.which);
        return false;
    case SDL_CONTROLLERDEVICEREMOVED: // and an instance id here
        closePad(event.cdevice.which);
        return false;
    case SDL_CONTROLLERBUTTONDOWN:
        return handleButtonDown(event.cbutton, message);
    case SDL_CONTROLLERBUTTONUP:
        return slotOf(event.cbutton.which) >= 0 &&
               pauseKeyMessage(event.cbutton.button, MessageType::KeyUp, message);
    default: // other releases and the axes are read from the pads when the game asks
        return false;
    }
}

} // namespace platform
