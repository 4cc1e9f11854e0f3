// The sounds as files and voices: opening the device, reading every sound file once, the engine
// hum's voices, and the seam's start, pause, level and stop. Talks to the device only through the
// platform's audio interface.
#include "game/sound_board.h"

#include <string>

#include "game/sound_rules.h"
#include "math/camera.h"
#include "platform/messages/message_box.h"
#include "platform/sound/audio.h"

SoundSink soundSink = nullptr;

namespace {

constexpr int kSoundCount = int(Sound::Count);
// In the order of Sound. A player swaps a sound by putting a file of the same name in the
// game's folder.
const char* const kSoundFiles[kSoundCount] = {
    "engine_hum.wav",    "gun_shot.wav",      "hit.wav",           "explosion_small.wav",
    "explosion_big.wav", "cargo_release.wav", "enemy_respawn.wav",
};
// Below this a sound is not worth a voice.
constexpr float kInaudible = 0.005f;

int loadedSounds[kSoundCount];
int humLoops[kHumVoices];
// The two reasons to hold the sound: the background, and the player's pause.
bool heldInBackground = false;
bool heldForPause = false;

void applyHolds() {
    platform::pauseAudio(heldInBackground || heldForPause);
}

void forgetSounds() {
    for (int& sound : loadedSounds)
        sound = -1;
    for (int& loop : humLoops)
        loop = -1;
}

void loadSounds() {
    for (int i = 0; i < kSoundCount; ++i) {
        std::string reason;
        loadedSounds[i] = platform::loadSound(kSoundFiles[i], &reason);
        if (loadedSounds[i] < 0)
            platform::messageDetail((std::string("sound file \"") + kSoundFiles[i] +
                                     "\" cannot be read (" + reason + "); it stays silent")
                                        .c_str());
    }
}

} // namespace

const char* soundFile(Sound sound) {
    const int index = int(sound);
    return index >= 0 && index < kSoundCount ? kSoundFiles[index] : "";
}

bool soundAudible() {
    return platform::audioOpen();
}

void playSoundAt(Sound sound, const Vec3& where, float loudness) {
    const SoundPlacement placement = placeSound(where, camera, loudness);
    if (!(placement.volume >= kInaudible))
        return;
    if (soundSink)
        soundSink(sound, placement.volume, placement.pan);
    if (platform::audioOpen())
        platform::playSound(loadedSounds[int(sound)], placement.volume, placement.pan);
}

void setHum(int voice, const Vec3& where, float loudness, float pitch) {
    const SoundPlacement placement = placeSound(where, camera, loudness);
    platform::setLoop(humLoops[voice], placement.volume, placement.pan, pitch);
}

void silenceHum(int voice) {
    platform::setLoop(humLoops[voice], 0.0f, 0.0f, 1.0f);
}

void startSound() {
    forgetSounds();
    std::string reason;
    if (!platform::openAudio(&reason)) {
        platform::messageDetail(("no sound (" + reason + "); the game plays on silently").c_str());
        return;
    }
    loadSounds();
    for (int& loop : humLoops)
        loop = platform::startLoop(loadedSounds[int(Sound::EngineHum)]);
}

void pauseSound(bool paused) {
    heldInBackground = paused;
    applyHolds();
}

void holdSoundForPause(bool held) {
    heldForPause = held;
    applyHolds();
}

void setSoundLevel(float level) {
    platform::setMasterVolume(level);
}

void stopSound() {
    platform::closeAudio();
    forgetSounds();
}
