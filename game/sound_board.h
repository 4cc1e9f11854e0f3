// The sounds as files and voices: which file each sound is, and playing them at a place in the
// world. Shared by the sound's event calls (sound_events.cpp); the rest of the game uses sound.h.
#pragma once

#include "game/sound.h"

struct Vec3;

// The file each sound is read from, in the working folder.
const char* soundFile(Sound sound);
// Whether sounds reach a device; without one there is nothing to keep up to date.
bool soundAudible();
// Once, from where it happens, as the camera hears it.
void playSoundAt(Sound sound, const Vec3& where, float loudness);

// The engine hums, one voice for each ship slot.
constexpr int kHumVoices = 3;
void setHum(int voice, const Vec3& where, float loudness, float pitch);
void silenceHum(int voice);
