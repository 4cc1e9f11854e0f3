// Lines of our own over the HUD, in its colour and font: the word "Paused", centred on the screen,
// while the player has paused the game, and the sound's new level for two seconds after it changed
// ("Volume: 60%", "Sound off"), under the renderer's status lines at the top right, where no
// status line and no line of the help page stands.
// Depends on the overlay (its colour and font), the millisecond clock and the pause.
#pragma once

#include <string>

void showVolumeNotice(int percent, bool muted);
// While the volume line is on the screen: the paused picture is drawn again when it goes.
bool volumeNoticeShowing();
// After the overlay, in every frame.
void drawHudNotices();

std::string volumeNoticeText(int percent, bool muted);
