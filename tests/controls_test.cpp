// The controls as the player meets them: keys held across the main loop's own passes.
#include <GL/gl.h>

#include "app/main_loop.h"
#include "effects/effect_object.h"
#include "game/overlay.h"
#include "platform/input/events.h"
#include "support/controls_fixture.h"

namespace vk = platform::vk;

namespace {

float distance(const Vec3& a, const Vec3& b) {
    return (a - b).length();
}

bool holdsObject(SceneObject* object) {
    for (ObjectListNode<SceneObject>* node = objectList.head; node; node = node->next)
        if (node->object == object)
            return true;
    return false;
}

} // namespace

TEST_F(ControlsTest, HelpKeyTogglesOncePerKeyDown) {
    press(vk::F1);
    runFrame();
    EXPECT_TRUE(helpVisible);
    EXPECT_EQ(keyState[vk::F1], 0);
    runFrame();
    EXPECT_TRUE(helpVisible) << "a key-down message acts only once";
    press(vk::F1);
    runFrame();
    EXPECT_FALSE(helpVisible);
}

// Every turn key, for a ship and for the free camera: which way, and how far in one tenth of a
// second (200 / mass degrees per second for the main ship, 100 for the camera).
TEST_F(ControlsTest, TurnKeysTurnTheShipOrTheFreeCameraTheSameWay) {
    struct TurnKey {
        std::uint32_t key;
        Vec3 turn; // nose to the right, nose up, right wing up, in units of the full rate
    };
    const TurnKey keys[] = {{vk::Numpad4, {-1, 0, 0}}, {vk::Numpad6, {1, 0, 0}},
                            {vk::Numpad8, {0, 1, 0}},  {vk::Numpad2, {0, -1, 0}},
                            {vk::Numpad7, {0, 0, 1}},  {vk::Numpad9, {0, 0, -1}}};
    for (float degrees : {2.0f, 10.0f}) {
        if (degrees == 10.0f)
            freeTheCamera();
        for (const TurnKey& k : keys) {
            SCOPED_TRACE(testing::Message() << "key " << k.key << ", " << degrees << " degrees");
            const Vec3 turn = turnWith({k.key});
            EXPECT_NEAR(turn.x, k.turn.x * degrees, 0.05f);
            EXPECT_NEAR(turn.y, k.turn.y * degrees, 0.05f);
            EXPECT_NEAR(turn.z, k.turn.z * degrees, 0.05f);
        }
    }
}

TEST_F(ControlsTest, OppositeTurnKeysLetTheLaterWinForAShipAndCancelForTheCamera) {
    const std::initializer_list<std::uint32_t> all = {vk::Numpad4, vk::Numpad6, vk::Numpad8,
                                                      vk::Numpad2, vk::Numpad7, vk::Numpad9};
    const Vec3 ship = turnWith(all);
    EXPECT_NEAR(ship.x, 2.0f, 0.1f);
    EXPECT_NEAR(ship.y, -2.0f, 0.1f);
    EXPECT_NEAR(ship.z, -2.0f, 0.1f);
    freeTheCamera();
    EXPECT_LT(turnWith(all).length(), 1e-3f);
}

// Q and A: engine power for a ship (A wins when both are down), a flight along the view at 10
// units per second for the free camera (both down cancel).
TEST_F(ControlsTest, PowerKeysDriveTheShipOrFlyTheFreeCamera) {
    press('Q');
    runFrame(0.1f);
    EXPECT_FLOAT_EQ(mainShip->enginePower, 0.1f);
    press('A');
    runFrame(0.1f);
    EXPECT_FLOAT_EQ(mainShip->enginePower, 0.0f);
    release('Q');
    for (int i = 0; i < 15; ++i)
        runFrame(0.1f);
    EXPECT_FLOAT_EQ(mainShip->enginePower, -1.0f) << "clamped at the ship's lowest power";
    release('A');
    press('Q');
    press('S');
    runFrame(0.1f);
    EXPECT_FLOAT_EQ(mainShip->enginePower, 0.1f) << "S stops, then Q raises it in the tick";
    release('Q');
    release('S');

    freeTheCamera();
    runFrame(0.1f);
    const float power = mainShip->enginePower;
    for (float sign : {1.0f, -1.0f}) {
        const Vec3 eye = camera.eye;
        press(sign > 0 ? 'Q' : 'A');
        runFrame(0.1f);
        release(sign > 0 ? 'Q' : 'A');
        EXPECT_LT(distance(camera.eye, eye + camera.direction * sign), 1e-4f);
    }
    const Vec3 eye = camera.eye;
    press('Q');
    press('A');
    runFrame(0.1f);
    EXPECT_LT(distance(camera.eye, eye), 1e-4f);
    EXPECT_FLOAT_EQ(mainShip->enginePower, power) << "no ship is flown in free camera";
}

TEST_F(ControlsTest, ShipKeysDoNothingForTheFreeCamera) {
    ShipObject* transport = transportShip;
    freeTheCamera();
    mainShip->enginePower = 5.0f;
    for (std::uint32_t key :
         {std::uint32_t('S'), std::uint32_t('W'), std::uint32_t('D'), std::uint32_t('E'), vk::Space,
          std::uint32_t('2'), std::uint32_t('3'), std::uint32_t('4')})
        press(key);
    runFrame();
    runFrame();
    EXPECT_FLOAT_EQ(mainShip->enginePower, 5.0f);
    EXPECT_FALSE(mainShip->compensatorOn);
    EXPECT_EQ(keyState['W'], 1) << "W waits for a ship";
    EXPECT_TRUE(transport->carryingCargo);
    EXPECT_TRUE(enemyAlive);
    EXPECT_EQ(shotsOf(mainShip), 0);
    EXPECT_EQ(cameraMode, 1) << "the stored mode stays for the next selection";
    EXPECT_EQ(selectedShip, nullptr);
}

TEST_F(ControlsTest, ShipKeysInOneFrameEndOnTheLastAndOtherKeysActOnTheOldShip) {
    press(vk::F2);
    press(vk::F3);
    press('Q');
    runFrame();
    EXPECT_EQ(selectedShip, &transportShip);
    EXPECT_EQ(shipType, 2);
    EXPECT_EQ(cameraMode, 1);
    EXPECT_EQ(camera.target, transportShip);
    EXPECT_EQ(keyState[vk::F2], 0);
    EXPECT_EQ(keyState[vk::F3], 0);
    // The pass belongs to the ship selected when it began.
    EXPECT_FLOAT_EQ(mainShip->powerChange, 1.0f);
    EXPECT_FLOAT_EQ(transportShip->powerChange, 0.0f);

    release('Q');
    runFrame();
    EXPECT_FLOAT_EQ(transportShip->powerChange, 0.0f);
    // The deselected ship keeps its last request and goes on speeding up.
    EXPECT_FLOAT_EQ(mainShip->powerChange, 1.0f);
}

TEST_F(ControlsTest, HeldEnemyKeyWaitsForARespawn) {
    press('E');
    runFrame();
    release('E');
    ASSERT_FALSE(enemyAlive);

    press(vk::F4);
    runFrame();
    EXPECT_EQ(selectedShip, &mainShip);
    EXPECT_EQ(keyState[vk::F4], 1) << "kept for when an enemy exists";

    press('R');
    runFrame();
    EXPECT_TRUE(enemyAlive);
    ASSERT_NE(enemyShip, nullptr);
    EXPECT_EQ(selectedShip, &mainShip) << "the key was handled before the respawn";
    SceneObject* respawned = enemyShip;
    runFrame();
    EXPECT_EQ(enemyShip, respawned) << "a held R spawns only while no enemy exists";
    EXPECT_EQ(selectedShip, &enemyShip);
    EXPECT_EQ(shipType, 3);
    EXPECT_EQ(camera.target, enemyShip);
    EXPECT_EQ(keyState[vk::F4], 0);
}

TEST_F(ControlsTest, CompensatorKeyTogglesOncePerKeyDownAndWaitsForAShip) {
    press('W');
    runFrame();
    EXPECT_TRUE(mainShip->compensatorOn);
    EXPECT_EQ(keyState['W'], 0);
    runFrame();
    EXPECT_TRUE(mainShip->compensatorOn);

    freeTheCamera();
    press('W');
    runFrame();
    press(vk::F2);
    runFrame();
    EXPECT_TRUE(mainShip->compensatorOn) << "selection changes in the same pass do not count";
    runFrame();
    EXPECT_FALSE(mainShip->compensatorOn);
}

TEST_F(ControlsTest, SpaceFiresBothGunsOfTheSelectedShipOnly) {
    press(vk::Space);
    runFrame();
    auto* left = static_cast<GunFire*>(mainShip->guns[0]);
    auto* right = static_cast<GunFire*>(mainShip->guns[1]);
    EXPECT_NE(left->particles, nullptr);
    EXPECT_NE(right->particles, nullptr);
    EXPECT_EQ(shotsOf(enemyShip), 0);
}

TEST_F(ControlsTest, DroppedCargoKeepsTheShipsVelocityOfThatMoment) {
    press(vk::F3);
    runFrame();
    release(vk::F3);
    SceneObject* crate = transportShip->cargo;
    ASSERT_NE(crate, nullptr);
    // The compensator steers: the ship's motion is the compensated one.
    transportShip->compensatorOn = true;
    transportShip->compensatorEngaged = true;
    transportShip->velocity = Vec3(9.0f, 9.0f, 9.0f);
    transportShip->compensatedVelocity = Vec3(1.0f, 2.0f, 3.0f);

    press('D');
    runFrame(0.0f);
    EXPECT_EQ(transportShip->cargo, nullptr);
    EXPECT_FALSE(transportShip->carryingCargo);
    EXPECT_LT(distance(crate->velocity, Vec3(1.0f, 2.0f, 3.0f)), 1e-6f);
    EXPECT_EQ(crate->carrier, transportShip);

    transportShip->compensatedVelocity = Vec3(9.0f, 9.0f, 9.0f);
    runFrame(0.0f);
    EXPECT_FLOAT_EQ(crate->velocity.z, 3.0f) << "D acts once per run";
    const Vec3 start = crate->position;
    runFrame(1.0f);
    EXPECT_LT(distance(crate->position, start + Vec3(1.0f, 2.0f, 3.0f)), 1e-4f);
    // Destroying it later leaves the former carrier alone.
    removeObject(crate);
    EXPECT_FALSE(transportShip->carryingCargo);
}

TEST_F(ControlsTest, ExplodingTheEnemyRemovesItAndItsEffects) {
    ShipObject* enemy = enemyShip;
    const unsigned int enemyTexture = enemy->texture;
    const unsigned int trailTexture = enemy->attachedEffects.head->object->texture;
    const int effectsBefore = listLength(effectList);
    press('E');
    runFrame();
    EXPECT_FALSE(enemyAlive);
    EXPECT_EQ(enemyShip, nullptr);
    EXPECT_FALSE(holdsObject(enemy));
    // Its two trails and two guns leave with it, textures and all; the explosion is listed last.
    EXPECT_EQ(listLength(effectList), effectsBefore - 4 + 1);
    EXPECT_TRUE(listEntry(effectList, effectsBefore - 4)->active);
    EXPECT_FALSE(glIsTexture(enemyTexture));
    EXPECT_FALSE(glIsTexture(trailTexture));
    EXPECT_EQ(selectedShip, &mainShip) << "another ship keeps the selection";
    EXPECT_TRUE(camera.following);
    runFrame();
}

TEST_F(ControlsTest, ExplodingTheSelectedEnemyFreesTheCamera) {
    press(vk::F4);
    runFrame();
    release(vk::F4);
    ASSERT_EQ(selectedShip, &enemyShip);
    runFrame();

    press('E');
    press('2');
    runFrame();
    EXPECT_EQ(selectedShip, nullptr);
    EXPECT_FALSE(camera.following);
    EXPECT_EQ(cameraMode, 1) << "the mode key found no ship";
    release('E');
    release('2');
    // The frames that follow never reach the destroyed ship, and the HUD turns white.
    runFrame();
    runFrame();
    EXPECT_FLOAT_EQ(overlay->color[0], 1.0f);
    EXPECT_FLOAT_EQ(overlay->color[1], 1.0f);
}

TEST_F(ControlsTest, ExplodeAndRespawnHeldTogetherRepeatEveryFrame) {
    press('E');
    press('R');
    runFrame();
    EXPECT_FALSE(enemyAlive);
    const int objects = listLength(objectList);
    const int effects = listLength(effectList);
    // Only the explosions, still burning, stay listed: nothing else grows from cycle to cycle.
    for (int frame = 1; frame <= 3; ++frame) {
        runFrame();
        EXPECT_FALSE(enemyAlive);
        EXPECT_EQ(listLength(objectList), objects);
        EXPECT_EQ(listLength(effectList), effects + frame);
    }
    // R still works for the free camera.
    release('E');
    press('C');
    runFrame();
    EXPECT_TRUE(enemyAlive);
}

// The tick moves the ships before the camera: a follow camera stays on its leash behind the ship
// as the frame shows it. Moved first, the camera would chase where the ship was a frame ago and
// fall a frame's flight behind, the ship shrinking away from a player flying fast.
TEST_F(ControlsTest, FollowCameraKeepsUpWithItsShipWithinTheTick) {
    ASSERT_EQ(cameraMode, 1);
    mainShip->velocity = mainShip->forward * 60.0f; // a unit a frame, as far as the leash
    for (int frame = 0; frame < 40; ++frame) {
        runFrame(1.0f / 60.0f);
        const Vec3 followed = mainShip->position + mainShip->forward * camera.offsetForward +
                              mainShip->up * camera.offsetUp + mainShip->right * camera.offsetRight;
        EXPECT_LE(distance(followed, camera.eye), camera.leash + 1e-3f) << "frame " << frame;
    }
}

TEST_F(ControlsTest, CameraModeKeys) {
    press('2');
    press('3');
    runFrame();
    EXPECT_EQ(cameraMode, 3) << "the highest key wins";
    release('2');
    release('3');

    // C together with a mode key ends in the free camera with the mode unchanged.
    press('C');
    press('4');
    runFrame();
    EXPECT_EQ(selectedShip, nullptr);
    EXPECT_FALSE(camera.following);
    EXPECT_EQ(cameraMode, 3);
    release('C');
    release('4');

    press(vk::F3);
    runFrame();
    EXPECT_EQ(cameraMode, 3) << "the stored mode returns with the next ship";
    EXPECT_TRUE(camera.following);
    EXPECT_EQ(camera.target, transportShip);
}
