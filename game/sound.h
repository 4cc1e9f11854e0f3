// The game's sound, reached with one call from each place where something is heard: the shell
// starts, pauses and stops it and moves the engine hums on with every tick; the guns, hits,
// explosions, the cargo release and the enemy's respawn each report themselves. Every sound is
// heard from where it happens, seen from the camera. Without a sound device every call stays
// silent and cheap, and the game plays on.
#pragma once

class SceneObject;
struct Vec3;

// After the world is built: opens the device, loads the sound files from the working folder and
// starts the engine hums. A missing device or file is one line on standard error, never a failure.
void startSound();
// Once per tick, after the camera has moved: the engine hums follow their ships and the camera.
void updateSound();
// With the game: held while the program is in the background.
void pauseSound(bool paused);
// Held while the player has paused the game too; the sound goes on only when neither holds it.
void holdSoundForPause(bool held);
// The level of everything heard, 0 (nothing) to 1; kept for a device opened later.
void setSoundLevel(float level);
// Fades out (15 ms) and stops; nothing still playing is waited for.
void stopSound();

void soundGunFired(const Vec3& muzzle);
void soundObjectHit(const SceneObject& object);
// Reported by the explosion as it starts, while the dying object can still be read.
void soundExplosion(const SceneObject& object);
void soundCargoReleased(const SceneObject& cargo);
void soundEnemyRespawned(const SceneObject& enemy);

// What is heard, one file each (kSoundFiles in sound_board.cpp).
enum class Sound {
    EngineHum,
    GunShot,
    Hit,
    SmallExplosion,
    BigExplosion,
    CargoRelease,
    EnemyRespawn,
    Count
};

// Also handed every one-shot sound played, when set, with the volume and pan it is played at,
// so that tests can hear which event played what. Null in the game.
using SoundSink = void (*)(Sound sound, float volume, float pan);
extern SoundSink soundSink;
