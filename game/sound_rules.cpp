// What is heard, and how loud, as plain rules over positions, engine power and mass.
#include "game/sound_rules.h"

#include <algorithm>
#include <cmath>

#include "math/camera.h"
#include "scene/scene_object.h"

namespace {

// The follow cameras sit four to eight units from their ship: its sounds are heard in full.
constexpr float kFullVolumeDistance = 10.0f;
// Closer than this the direction is meaningless: the sound is in the middle.
constexpr float kCentredDistance = 1e-3f;

constexpr float kIdleHumLoudness = 0.15f;
constexpr float kFullHumLoudness = 0.6f;
// The hum's pitch spans a little less than an octave and a half from idle to full power.
constexpr float kIdleHumPitch = 0.7f;
constexpr float kFullHumPitch = 1.5f;

// Crates weigh 1; the lightest ship, the enemy, 5.
constexpr float kShipMass = 2.0f;
constexpr float kCrateExplosionLoudness = 0.75f;
constexpr float kShipExplosionLoudness = 1.0f;

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

SoundPlacement placeSound(const Vec3& source, const Camera& listener, float loudness) {
    const Vec3 offset = source - listener.eye;
    const float distance = offset.length();
    const float falloff = distance <= kFullVolumeDistance ? 1.0f : kFullVolumeDistance / distance;
    const float pan = distance > kCentredDistance ? offset.dot(listener.right) / distance : 0.0f;
    return {loudness * falloff, std::clamp(pan, -1.0f, 1.0f)};
}

EngineHum engineHum(float enginePower, float maxEnginePower, float basePitch) {
    const float share = clampUnit(std::fabs(enginePower) / std::max(maxEnginePower, 1.0f));
    return {kIdleHumLoudness + (kFullHumLoudness - kIdleHumLoudness) * share,
            basePitch * (kIdleHumPitch + (kFullHumPitch - kIdleHumPitch) * share)};
}

SoundChoice explosionSound(const SceneObject& object) {
    if (object.mass >= kShipMass)
        return {Sound::BigExplosion, kShipExplosionLoudness};
    return {Sound::SmallExplosion, kCrateExplosionLoudness};
}
