// The keys beside the game's controls: the pause key (P, Pause, the pad's Guide button), M for
// mute, - and + (and the keypad's) for the volume. The window procedure hands them over as they
// arrive, so they act while the game is paused too, when no controls pass runs. While paused F1
// still shows and hides the help page, and every other key press stays away from the controls.
#pragma once

#include <cstdint>

// True when the key was one of these and has been handled.
bool handlePlayerKeyDown(std::uint32_t virtualKey);
void handlePlayerKeyUp(std::uint32_t virtualKey);
// False while paused: a key pressed then never reaches the controls (its release still does).
bool keysReachControls();
