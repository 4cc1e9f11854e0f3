// Internal to platform/: the mode guardian's process (see mode_guardian.h), started with the video
// on X11 and told of every mode switch and restore.
#pragma once

namespace platform {

// Starts the guardian for the X display in DISPLAY, once, and waits until it knows the desktop's
// mode. False when it cannot (no display, no XRandR): the program then runs unguarded.
bool startModeGuardian();
void tellGuardianSwitched(int width, int height);
void tellGuardianRestored();
// The program ends normally: the guardian ends too, and is waited for.
void stopModeGuardian();

} // namespace platform
