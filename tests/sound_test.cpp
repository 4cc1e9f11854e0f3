// What the player hears: where a sound is placed from the camera, how an engine hums at a given
// power, and which sound each game event plays, heard through the real controls and ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app_window.h"
#include "app/object_list.h"
#include "game/game_state.h"
#include "game/hud_notices.h"
#include "game/sound.h"
#include "game/sound_rules.h"
#include "game/volume_control.h"
#include "math/camera.h"
#include "scene/model_object.h"
#include "support/game_world.h"

namespace {

// Only the eye and the right axis are set; every case below varies just these two and leaves the
// rest of the Camera at its defaults.
Camera cameraAt(const Vec3& eye, const Vec3& right) {
    Camera listener;
    listener.eye = eye;
    listener.right = right;
    return listener;
}

// The expected values fit a volume of 10 over the distance, capped at 1, and a pan of the source's
// offset along the camera's right over that distance: at (30, 0, -40), 50 away, that is 10/50 =
// 0.2 and 30/50 = 0.6; at the eye itself the pan stays 0.
TEST(SoundPlacement, isLoudNearbyFadesWithDistanceAndPansAlongTheCamerasRight) {
    const Vec3 east(1.0f, 0.0f, 0.0f);
    const Vec3 west(-1.0f, 0.0f, 0.0f);
    struct Case {
        const char* what;
        Camera listener;
        Vec3 source;
        float volume, pan;
    };
    const Case cases[] = {
        {"ahead, close", cameraAt({}, east), {0, 0, -5}, 1.0f, 0.0f},
        {"at the eye itself", cameraAt({}, east), {0, 0, 0}, 1.0f, 0.0f},
        {"close on the left", cameraAt({}, east), {-5, 0, 0}, 1.0f, -1.0f},
        {"far off to the left", cameraAt({}, east), {-100, 0, 0}, 0.1f, -1.0f},
        {"ahead and to the right, 50 away", cameraAt({}, east), {30, 0, -40}, 0.2f, 0.6f},
        // Turned round, the camera hears the world's east on its left.
        {"turned round", cameraAt({}, west), {30, 0, -40}, 0.2f, -0.6f},
        {"from a camera elsewhere", cameraAt({100, 0, 0}, east), {100, 0, -20}, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        const SoundPlacement placed = placeSound(c.source, c.listener, 1.0f);
        EXPECT_NEAR(placed.volume, c.volume, 1e-4f) << c.what;
        EXPECT_NEAR(placed.pan, c.pan, 1e-4f) << c.what;
    }
    // 50 away gives 0.2 at full loudness, halved here by the 0.5 passed in.
    EXPECT_NEAR(placeSound({0, 0, -50}, cameraAt({}, east), 0.5f).volume, 0.1f, 1e-4f)
        << "the event's own loudness scales the result";
}

// The first two arguments act as the power and the full power; the results follow the size of the
// power, so reverse matches forward, and they stop rising past full power, as 25 against 10 shows.
TEST(SoundEngineHum, risesInLoudnessAndPitchWithPowerEitherWayAndStopsAtFullPower) {
    const EngineHum idle = engineHum(0.0f, 10.0f, 1.0f);
    const EngineHum half = engineHum(5.0f, 10.0f, 1.0f);
    const EngineHum full = engineHum(10.0f, 10.0f, 1.0f);
    EXPECT_GT(idle.loudness, 0.0f) << "an idle engine still hums";
    EXPECT_LT(idle.loudness, half.loudness);
    EXPECT_LT(half.loudness, full.loudness);
    EXPECT_LT(idle.pitch, half.pitch);
    EXPECT_LT(half.pitch, full.pitch);

    const EngineHum reverse = engineHum(-10.0f, 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(reverse.loudness, full.loudness) << "reverse thrust is as loud";
    EXPECT_FLOAT_EQ(reverse.pitch, full.pitch);
    const EngineHum beyond = engineHum(25.0f, 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(beyond.loudness, full.loudness);
    EXPECT_FLOAT_EQ(beyond.pitch, full.pitch);

    EXPECT_FLOAT_EQ(engineHum(5.0f, 10.0f, 0.5f).pitch, 0.5f * half.pitch)
        << "a ship's own voice scales its pitch";
}

struct Heard {
    Sound sound;
    float volume;
    float pan;
};
// Filled by hear while it is the sound sink and emptied before each frame under test, so it holds
// only what that frame played.
std::vector<Heard> heard;

void hear(Sound sound, float volume, float pan) {
    heard.push_back({sound, volume, pan});
}

// Drops volume and pan so that the order of sounds can be compared as a whole.
std::vector<Sound> soundsHeard() {
    std::vector<Sound> sounds;
    for (const Heard& h : heard)
        sounds.push_back(h.sound);
    return sounds;
}

class SoundEventTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        buildStartingWorld(false);
        runFrame();
        // The settling first frame ran before the sink was set, so none of its sounds are
        // recorded.
        heard.clear();
        soundSink = hear;
    }
    void TearDown() override {
        // Detached first, so the base TearDown clears the world with no sink installed.
        soundSink = nullptr;
        GameWorldTest::TearDown();
    }
    // Runs one frame with `key` held and returns what it played.
    std::vector<Sound> frameWith(std::uint32_t key) {
        keyState[key] = 1;
        heard.clear();
        runFrame();
        // Released without a frame in between, so two calls in a row look to the game like one key
        // held over two frames, which the second 'R' check relies on.
        keyState[key] = 0;
        return soundsHeard();
    }
};

using Sounds = std::vector<Sound>;

TEST_F(SoundEventTest, eachKeyPlaysItsOwnSoundOnceAndIdleFramesPlayNone) {
    EXPECT_EQ(frameWith('Q'), Sounds{}) << "flying plays no one-shot sound";
    EXPECT_EQ(frameWith(' '), (Sounds{Sound::GunShot, Sound::GunShot})) << "both guns fire";
    EXPECT_EQ(frameWith(' '), Sounds{}) << "a gun is heard only when it really fires";

    EXPECT_EQ(frameWith('E'), Sounds{Sound::BigExplosion}) << "the enemy explodes";
    EXPECT_EQ(frameWith('E'), Sounds{}) << "there is no enemy left to explode";
    EXPECT_EQ(frameWith('R'), Sounds{Sound::EnemyRespawn});
    EXPECT_EQ(frameWith('R'), Sounds{}) << "a held key respawns once";

    // F3 itself plays nothing; the crate sound is checked on the next frame.
    EXPECT_EQ(frameWith(platform::vk::F3), Sounds{});
    EXPECT_EQ(frameWith('D'), Sounds{Sound::CargoRelease}) << "the transport drops its crate";
    EXPECT_EQ(frameWith('D'), Sounds{}) << "there is no cargo left to drop";
}

TEST_F(SoundEventTest, aShotThatHitsACrateClanksThenBurstsSmallWhereTheCrateWas) {
    // A crate parked on the right, just ahead of the main ship's guns.
    SceneObject* crate = listEntry(objectList, 1);
    crate->position = mainShip->position + mainShip->forward * 6.0f + mainShip->right * 0.5f;
    keyState[' '] = 1;
    heard.clear();
    // Firing stops once four sounds are in, so shots of later frames cannot add to the list; 20
    // frames bounds the wait if the crate is never hit.
    for (int frame = 0; frame < 20 && soundsHeard().size() < 4; ++frame)
        runFrame();
    keyState[' '] = 0;

    ASSERT_EQ(soundsHeard(),
              (Sounds{Sound::GunShot, Sound::GunShot, Sound::Hit, Sound::SmallExplosion}));
    EXPECT_GT(heard[3].pan, 0.0f) << "the crate was on the camera's right";
}

TEST_F(SoundEventTest, aCratesBurstIsSmallerAndQuieterThanAShips) {
    const SoundChoice crate = explosionSound(*listEntry(objectList, 1));
    const SoundChoice ship = explosionSound(*enemyShip);
    EXPECT_EQ(crate.sound, Sound::SmallExplosion);
    EXPECT_EQ(ship.sound, Sound::BigExplosion);
    EXPECT_LT(crate.loudness, ship.loudness);
}

TEST_F(SoundEventTest, aShipsExplosionFarOffIsQuietAndOnItsSide) {
    // The enemy far off to the camera's left.
    enemyShip->position = camera.eye - camera.right * 200.0f;
    // At 200 away the 10-over-distance fit of the placement cases gives 0.05, under the 0.1 bound,
    // with a pan close to -1.
    EXPECT_EQ(frameWith('E'), Sounds{Sound::BigExplosion});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_LT(heard[0].volume, 0.1f);
    EXPECT_LT(heard[0].pan, -0.9f);
}

} // namespace

// - and + go to the next tenth in their direction and stop at 0 and 100; the HUD says which.
TEST(SoundVolumeSteps, goToTheNextTenthWithinTheRange) {
    struct Step {
        int from, direction, to;
    };
    // 65 goes to 70 or 60, while 60 steps past itself to 70 or 50; 5 down and 95 up land on the
    // limits rather than passing them.
    const Step steps[] = {{60, +1, 70}, {60, -1, 50}, {65, +1, 70},  {65, -1, 60}, {100, +1, 100},
                          {0, -1, 0},   {5, -1, 0},   {95, +1, 100}, {0, +1, 10},  {100, -1, 90}};
    for (const Step& step : steps)
        EXPECT_EQ(nextVolumeStep(step.from, step.direction), step.to)
            << step.from << (step.direction > 0 ? " up" : " down");
    EXPECT_EQ(volumeNoticeText(60, false), "Volume: 60%");
    EXPECT_EQ(volumeNoticeText(0, false), "Volume: 0%");
    // When muted, the notice shows no percentage at all.
    EXPECT_EQ(volumeNoticeText(60, true), "Sound off");
}
