// Which game event plays which sound, and the engine hums that follow the ships every tick.
#include "game/game_state.h"
#include "game/sound.h"
#include "game/sound_board.h"
#include "game/sound_rules.h"
#include "scene/model_object.h"

namespace {

constexpr float kGunShotLoudness = 0.45f;
constexpr float kHitLoudness = 0.6f;
constexpr float kCargoReleaseLoudness = 0.7f;
constexpr float kRespawnLoudness = 0.9f;

// One hum voice per ship slot, each kind of ship with a voice of its own: the heavy transport
// lower, the light enemy higher.
struct HumSlot {
    ShipObject** ship;
    float basePitch;
};
const HumSlot kHumSlots[kHumVoices] = {
    {&mainShip, 1.0f},
    {&transportShip, 0.7f},
    {&enemyShip, 1.3f},
};

} // namespace

void updateSound() {
    if (!soundAudible())
        return;
    for (int voice = 0; voice < kHumVoices; ++voice) {
        const ShipObject* ship = *kHumSlots[voice].ship;
        if (!ship) {
            silenceHum(voice);
            continue;
        }
        const EngineHum hum =
            engineHum(ship->enginePower, ship->maxEnginePower, kHumSlots[voice].basePitch);
        setHum(voice, ship->position, hum.loudness, hum.pitch);
    }
}

void soundGunFired(const Vec3& muzzle) {
    playSoundAt(Sound::GunShot, muzzle, kGunShotLoudness);
}

void soundObjectHit(const SceneObject& object) {
    playSoundAt(Sound::Hit, object.position, kHitLoudness);
}

void soundExplosion(const SceneObject& object) {
    const SoundChoice choice = explosionSound(object);
    playSoundAt(choice.sound, object.position, choice.loudness);
}

void soundCargoReleased(const SceneObject& cargo) {
    playSoundAt(Sound::CargoRelease, cargo.position, kCargoReleaseLoudness);
}

void soundEnemyRespawned(const SceneObject& enemy) {
    playSoundAt(Sound::EnemyRespawn, enemy.position, kRespawnLoudness);
}
