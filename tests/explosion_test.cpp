/*
 * Checks how ExplosionEffect sets up a burst from a scene object and how the burst evolves on
 * update. The fixture pins the manual clock so each test's burst is repeatable. The first test
 * checks the particle ring that init lays out. The second shows that the random values follow the
 * clock's millisecond count. The third follows a burst through update until it switches itself
 * off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/explosion_effect.h"
#include "scene/scene_object.h"
#include "support/effect_test_support.h"
#include "support/manual_clock.h"

namespace {

class ExplosionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock.hasCounter = false;
        // The burst's random values follow this millisecond count, as the second test shows, so a
        // fixed count gives every test the same burst.
        clock.ms = 123456;
    }
    QuietMessages quiet;
    ManualClock clock;
    SceneObject object;
};

} // namespace

TEST_F(ExplosionTest, InitReleasesAFlatRingFromTheObject) {
    object.position = Vec3(4.0f, -5.0f, 6.0f);
    object.hitRadius = 1.41f;
    ExplosionEffect explosion;
    // Size falls as sizeScale × 5 / i: with sizeScale 2.82, particle 1 gets 14.1 and particle 3
    // gets 4.7.
    explosion.sizeScale = 2.0f * object.hitRadius;
    explosion.init("missing-expl.bmp", &object);

    EXPECT_TRUE(explosion.active);
    EXPECT_EQ(explosion.particleCount, 15u);
    EXPECT_FLOAT_EQ(explosion.colorDelta[0], -0.1f);
    EXPECT_FLOAT_EQ(explosion.colorDelta[1], -0.55f);
    EXPECT_FLOAT_EQ(explosion.colorDelta[2], 0.2f);
    std::vector<const Particle*> list = particleList(explosion);
    ASSERT_EQ(list.size(), 15u);
    for (size_t i = 0; i < list.size(); ++i) {
        const Particle& p = *list[i];
        // Particle 0 starts with life 0, a dead particle; its size is only checked to be finite.
        EXPECT_FLOAT_EQ(p.life, i / 15.0f);
        EXPECT_EQ(p.position.x, 4.0f);
        EXPECT_EQ(p.position.y, -5.0f);
        EXPECT_EQ(p.position.z, 6.0f);
        EXPECT_EQ(p.color[0], 1.0f);
        EXPECT_EQ(p.color[1], 1.0f);
        EXPECT_EQ(p.color[2], 0.0f);
        EXPECT_GE(p.fadeRate, 0.1f);
        EXPECT_LE(p.fadeRate, 0.1995f + 1e-6f);
        // Horizontal, at half a unit per second.
        EXPECT_EQ(p.velocity.y, 0.0f) << "particle " << i;
        EXPECT_NEAR(p.velocity.length(), 0.5f, 1e-6f) << "particle " << i;
        if (i > 0) {
            EXPECT_NEAR(p.size, 14.1f / i, 1e-5f) << "particle " << i;
        }
        EXPECT_TRUE(std::isfinite(p.size));
    }
}

TEST_F(ExplosionTest, SameTickCountGivesTheSameBurst) {
    ExplosionEffect first, second, later;
    first.init("missing-expl.bmp", &object);
    second.init("missing-expl.bmp", &object);
    // One millisecond later, at least one particle's velocity or fade rate must change.
    clock.ms += 1;
    later.init("missing-expl.bmp", &object);

    std::vector<const Particle*> a = particleList(first), b = particleList(second),
                                 c = particleList(later);
    bool laterDiffers = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->velocity.x, b[i]->velocity.x);
        EXPECT_EQ(a[i]->velocity.z, b[i]->velocity.z);
        EXPECT_EQ(a[i]->fadeRate, b[i]->fadeRate);
        laterDiffers |= a[i]->velocity.x != c[i]->velocity.x || a[i]->fadeRate != c[i]->fadeRate;
    }
    EXPECT_TRUE(laterDiffers);
}

TEST_F(ExplosionTest, BurstDriftsGrowsReddensThenSwitchesItselfOff) {
    // With the compensator on, the burst drifts with compensatedVelocity, not velocity: after 0.25
    // s, y is 2 × 0.25 = 0.5 and the ring's radius is 0.5 × 0.25 = 0.125.
    object.compensatorOn = true;
    object.compensatedVelocity = Vec3(0.0f, 2.0f, 0.0f);
    object.velocity = Vec3(100.0f, 0.0f, 0.0f); // not the current motion
    ExplosionEffect explosion;
    explosion.init("missing-expl.bmp", &object);

    // The dead particle goes at the first update, even one that takes no time.
    explosion.update(0.0f);
    EXPECT_EQ(countParticles(explosion), 14);
    EXPECT_EQ(explosion.particles->life, 1.0f / 15.0f);

    explosion.update(0.25f);
    const Particle& p = *explosion.particles;
    EXPECT_NEAR(p.position.y, 0.5f, 1e-6f); // the object's vertical drift, nothing else
    EXPECT_NEAR(std::hypot(p.position.x, p.position.z), 0.125f, 1e-6f);
    EXPECT_NEAR(p.size, 10.25f, 1e-5f);
    // Colour runs from its start by colorDelta times the life already spent.
    float spent = 1.0f - p.life;
    EXPECT_NEAR(p.color[0], 1.0f - 0.1f * spent, 1e-6f);
    EXPECT_NEAR(p.color[1], 1.0f - 0.55f * spent, 1e-6f);
    EXPECT_NEAR(p.color[2], 0.2f * spent, 1e-6f);

    float elapsed = 0.25f;
    // The 20 s cap turns a burst that never ends into a failure rather than a hang.
    while (explosion.active && elapsed < 20.0f) {
        explosion.update(0.1f);
        elapsed += 0.1f;
    }
    EXPECT_FALSE(explosion.active);
    EXPECT_EQ(explosion.particles, nullptr);
    // The bounds fit life falling by fadeRate per second: the last particle, at life 14/15, lasts
    // about 4.7 s at the fastest rate and 9.3 s at the slowest.
    EXPECT_LE(elapsed, 9.5f);
    EXPECT_GT(elapsed, 4.0f);
    // An update after switching off leaves the burst inactive.
    explosion.update(0.1f);
    EXPECT_FALSE(explosion.active);
}
