// Virtual pads over SDL's virtual joysticks. SDL applies the values set here at its next event
// pump, where they turn into the usual controller events.
#include "platform/input/virtual_pad.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

// A virtual pad's buttons and axes are numbered as the standard layout numbers them.
static_assert(int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

constexpr int kMaxDevices = 16;
SDL_Joystick* devices[kMaxDevices];

SDL_Joystick* deviceOf(int pad) {
    return pad >= 0 && pad < kMaxDevices ? devices[pad] : nullptr;
}

// Keeps the device open, as values can only be set on an open joystick.
int keepDevice(int deviceIndex) {
    if (deviceIndex < 0)
        return -1;
    for (int pad = 0; pad < kMaxDevices; ++pad) {
        if (!devices[pad]) {
            devices[pad] = SDL_JoystickOpen(deviceIndex);
            return devices[pad] ? pad : -1;
        }
    }
    SDL_JoystickDetachVirtual(deviceIndex);
    return -1;
}

// Device indexes shift as devices leave; the instance id does not.
int currentDeviceIndex(SDL_Joystick* device) {
    const SDL_JoystickID instance = SDL_JoystickInstanceID(device);
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == instance)
            return index;
    return -1;
}

} // namespace

int attachVirtualPad() {
    startGamePads();
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return -1;
    SDL_VirtualJoystickDesc description;
    SDL_zero(description);
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "Kavo virtual pad";
    const int pad = keepDevice(SDL_JoystickAttachVirtualEx(&description));
    // A virtual trigger's raw range starts at the axis minimum; 0 would be half pulled.
    setVirtualPadAxis(pad, PadAxis::LeftTrigger, 0.0f);
    setVirtualPadAxis(pad, PadAxis::RightTrigger, 0.0f);
    return pad;
}

int attachUnknownVirtualDevice() {
    startGamePads();
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return -1;
    return keepDevice(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 3, 0));
}

void setVirtualPadButton(int pad, PadButton button, bool down) {
    if (SDL_Joystick* device = deviceOf(pad))
        SDL_JoystickSetVirtualButton(device, int(button), down ? SDL_PRESSED : SDL_RELEASED);
}

void setVirtualPadAxis(int pad, PadAxis axis, float value) {
    SDL_Joystick* device = deviceOf(pad);
    if (!device)
        return;
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    const float raw = trigger ? -32768.0f + std::clamp(value, 0.0f, 1.0f) * 65535.0f
                              : std::clamp(value, -1.0f, 1.0f) * 32767.0f;
    SDL_JoystickSetVirtualAxis(device, int(axis), Sint16(raw));
}

void detachVirtualPad(int pad) {
    SDL_Joystick* device = deviceOf(pad);
    if (!device)
        return;
    const int index = currentDeviceIndex(device);
    SDL_JoystickClose(device);
    devices[pad] = nullptr;
    if (index >= 0)
        SDL_JoystickDetachVirtual(index);
}

} // namespace platform
