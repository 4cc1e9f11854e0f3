// The player's master volume: M mutes and unmutes, - and + step the level in tenths. Every change
// is heard at once (gliding, never clicking), shown for a moment on the HUD, and remembered in the
// player's settings file for the next run.
// Depends on the player's settings, the sound's level seam and the HUD notices.
#pragma once

// The level of the settings of this run (the file's, or the command line's) given to the sound.
void applyPlayerVolume();
void toggleMute();
// direction +1 or -1: to the next tenth up or down. A step while muted turns the sound on again.
void stepVolume(int direction);

// The rule of a step: from any level to the next multiple of ten in that direction, within 0 to
// 100 (65 goes to 70 or 60; 100 stays 100 going up).
int nextVolumeStep(int percent, int direction);
