// Volume and mute, from the keys to the sound, the HUD and the settings file.
#include "game/volume_control.h"

#include <algorithm>

#include "app/player_settings.h"
#include "game/hud_notices.h"
#include "game/sound.h"

namespace {

constexpr int kStep = 10;
constexpr int kLoudest = 100;

void applyAndShow(int percent, bool muted) {
    rememberVolume(percent, muted);
    applyPlayerVolume();
    showVolumeNotice(percent, muted);
}

} // namespace

int nextVolumeStep(int percent, int direction) {
    percent = std::clamp(percent, 0, kLoudest);
    // Direction up adds a step after rounding down and direction down takes one away after
    // rounding up: 65 gives 70 or 60, and 60 gives 70 or 50.
    const int next =
        direction > 0 ? (percent / kStep + 1) * kStep : ((percent + kStep - 1) / kStep - 1) * kStep;
    // Steps past either end are held in range: 100 up gives 110, kept at 100; 0 down gives -10,
    // kept at 0.
    return std::clamp(next, 0, kLoudest);
}

void applyPlayerVolume() {
    // When muted the level is 0 and volumePercent is left as it was; at 70 percent the level is
    // 0.7.
    const float level = playerSettings.muted ? 0.0f : float(playerSettings.volumePercent) / 100.0f;
    setSoundLevel(level);
}

void toggleMute() {
    applyAndShow(playerSettings.volumePercent, !playerSettings.muted);
}

void stepVolume(int direction) {
    applyAndShow(nextVolumeStep(playerSettings.volumePercent, direction), false);
}
