// The controls as the player meets them: inputs held across the main loop's own passes, on the
// starting world. Shared by the keyboard's and the game pad's tests.
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>

#include "app/app_window.h"
#include "effects/gun_fire.h"
#include "game/game_state.h"
#include "math/camera.h"
#include "scene/model_object.h"
#include "support/game_world.h"

inline void press(std::uint32_t key) {
    keyState[key] = 1;
}
inline void release(std::uint32_t key) {
    keyState[key] = 0;
}

inline int shotsOf(const ShipObject* ship) {
    int shots = 0;
    for (Weapon* gun : ship->guns)
        for (const Particle* p = gun ? static_cast<GunFire*>(gun)->particles : nullptr; p;
             p = p->next)
            ++shots;
    return shots;
}

class ControlsTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        buildStartingWorld(false);
        // The first pass settles every body in its setup orientation, as at start-up.
        runFrame();
    }
    void freeTheCamera() {
        press('C');
        runFrame();
        release('C');
        ASSERT_EQ(selectedShip, nullptr);
    }
    // How the flown body turns in one pass of `dt` seconds while `hold` is in force, in degrees:
    // its nose to the right, its nose up, its right wing up.
    Vec3 turnWhile(const std::function<void()>& hold, const std::function<void()>& letGo,
                   float dt = 0.1f) {
        runFrame(dt);
        const Axes before = flownAxes();
        hold();
        runFrame(dt);
        letGo();
        // A ship's axes follow its turn at the next draw.
        runFrame(dt);
        const Axes after = flownAxes();
        auto degrees = [](float sine) { return std::asin(sine) / 0.0174533f; };
        return {degrees((after.forward - before.forward).dot(before.right)),
                degrees((after.forward - before.forward).dot(before.up)),
                degrees((after.right - before.right).dot(before.up))};
    }
    Vec3 turnWith(std::initializer_list<std::uint32_t> keys, float dt = 0.1f) {
        return turnWhile(
            [&] {
                for (std::uint32_t key : keys)
                    press(key);
            },
            [&] {
                for (std::uint32_t key : keys)
                    release(key);
            },
            dt);
    }

  private:
    // What the turn inputs move: the selected ship's axes, or the free camera's.
    struct Axes {
        Vec3 forward, right, up;
    };
    static Axes flownAxes() {
        if (const ShipObject* ship = currentSelectedShip())
            return {ship->forward, ship->right, ship->up};
        return {camera.direction, camera.right, camera.up};
    }
};
