// Internal to platform/: the mode guardian's process (see mode_guardian.h), forked before SDL
// starts, set to work once SDL runs on X11, and told of every mode switch and restore.
#pragma once

namespace platform {

// Forks the guardian before SDL opens any display, so that it holds nothing of the program's; it
// waits to hear whether it is needed. Nothing happens without an X display (DISPLAY).
void prepareModeGuardian();
// SDL runs on X11 and read the desktop's mode as `desktopWidth` x `desktopHeight`: the guardian
// remembers the screen's mode and guards it. False when it cannot (no XRandR, XWayland: the
// program then runs unguarded) or must not (see screenHeldByAnotherGame); the guardian has then
// ended.
bool startModeGuardian(int desktopWidth, int desktopHeight);
// Another game's guardian guards this screen, or the screen changed while this game started: the
// mode SDL took for the desktop's may be another game's, which this game would leave behind as the
// desktop's when it ends. Such a game does not switch modes.
bool screenHeldByAnotherGame();
// Before the switch is asked of the server; `window` is the X window that will hold the mode.
void tellGuardianSwitching(int width, int height, unsigned long window);
void tellGuardianRestored();
// The program ends normally, or SDL runs on another window system: the guardian ends too, and is
// waited for.
void stopModeGuardian();

} // namespace platform
