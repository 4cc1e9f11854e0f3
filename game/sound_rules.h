// The rules of what is heard: how loud and how far left or right a sound is from where it
// happens relative to the camera, how an engine hums at a given power, and which explosion sound
// a dying body makes. Plain functions of the game's numbers, so they can be checked without a
// device.
#pragma once

#include "game/sound.h"
#include "math/vec3.h"

struct Camera;

struct SoundPlacement {
    float volume; // 0 to 1
    float pan;    // -1 left to 1 right
};

// Full loudness within a few ship lengths of the eye, then falling with the distance; the pan is
// how much of the way to the source lies along the camera's right.
SoundPlacement placeSound(const Vec3& source, const Camera& listener, float loudness);

struct EngineHum {
    float loudness; // before the placement
    float pitch;    // playback rate of the hum's recording
};

// Louder and higher with the engine's power, forwards or in reverse; `basePitch` gives each kind
// of ship a voice of its own.
EngineHum engineHum(float enginePower, float maxEnginePower, float basePitch);

struct SoundChoice {
    Sound sound;
    float loudness;
};

// A ship's explosion is bigger than a crate's: the body's mass tells them apart.
SoundChoice explosionSound(const SceneObject& object);
