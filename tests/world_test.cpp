/*
 * Checks the world that buildStartingWorld creates: the model transforms, the order of the object
 * and effect lists, the ship settings copied from each ship kind, the starting game state, the
 * transport's cargo, and the choice between vertex buffers and display lists. Tests read the
 * global lists through listLength and listEntry, and run one frame where a value only settles
 * after the first tick.
 */
#include <GL/gl.h>

#include <cmath>

#include "app/app_window.h"
#include "app/display_settings.h"
#include "app/main_loop.h"
#include "effects/engine_trail.h"
#include "effects/gun_fire.h"
#include "game/game_state.h"
#include "game/overlay.h"
#include "game/ship_kinds.h"
#include "game/world.h"
#include "math/camera.h"
#include "scene/cube_object.h"
#include "scene/model_object.h"
#include "scene/sphere_object.h"
#include "support/game_world.h"

namespace {

// A tolerance of 0 demands exact equality, used where a value is copied rather than computed.
void expectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Element by element, so a failure names the index that differs.
void expectMatrix(const float* actual, const float (&expected)[16]) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "element " << i;
}

// The cast treats the slot as a GunFire; the tests call it only on armed ships.
GunFire* gunOf(ShipObject* ship, int index) {
    return static_cast<GunFire*>(ship->guns[index]);
}

} // namespace

using WorldTest = GameWorldTest;

TEST_F(WorldTest, ModelTransformsMapTheModelAxesAndLeaveTheStackAlone) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The translation loaded here must still be on top afterwards, which shows building the
    // matrices leaves GL's modelview state as it found it.
    glTranslatef(1.0f, 2.0f, 3.0f);
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

    float ship[16];
    makeModelTransform(0.01f, true, ship);
    // Turned about z, the scale 0.01 sits at elements 0, 6 and 9 with element 0 negated; the
    // unturned 0.07 transform negates element 6 instead.
    expectMatrix(ship, {-0.01f, 0, 0, 0, 0, 0, 0.01f, 0, 0, 0.01f, 0, 0, 0, 0, 0, 1});
    float transport[16];
    makeModelTransform(0.07f, false, transport);
    expectMatrix(transport, {0.07f, 0, 0, 0, 0, 0, -0.07f, 0, 0, 0.07f, 0, 0, 0, 0, 0, 1});

    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    float current[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, current);
    // Elements 12 to 14 are the translation, still (1, 2, 3).
    EXPECT_FLOAT_EQ(current[12], 1.0f);
    EXPECT_FLOAT_EQ(current[13], 2.0f);
    EXPECT_FLOAT_EQ(current[14], 3.0f);
}

// Every model and texture of the world is read: a name the code gets wrong leaves a ship without
// its model (which nothing reports) or shows a message (which fails every game test).
TEST_F(WorldTest, EveryShipHasItsModelAndEveryBodyItsTexture) {
    buildStartingWorld();
    for (ShipObject* ship : {mainShip, transportShip, enemyShip}) {
        EXPECT_NE(ship->model, nullptr);
        EXPECT_NE(ship->texture, 0u);
    }
    // Every list entry needs a texture, not only the ships.
    for (int i = 0; i < listLength(objectList); ++i)
        EXPECT_NE(listEntry(objectList, i)->texture, 0u) << "object " << i;
    for (int i = 0; i < listLength(effectList); ++i)
        EXPECT_NE(listEntry(effectList, i)->texture, 0u) << "effect " << i;
    EXPECT_NE(overlay->texture, 0u);
}

TEST_F(WorldTest, ObjectListHoldsCratesThenShipsThenTheBackgroundWhenSwitchedOn) {
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "background on" : "background off");
        clearWorld();
        buildStartingWorld(background);
        // 61 crates and 3 ships make 64; the background sphere adds one more at the end.
        ASSERT_EQ(listLength(objectList), background ? 65 : 64);
        SceneObject* firstCrate = listEntry(objectList, 0);
        // The first crate's exact starting place, before any frame moves it under the transport.
        expectVec(firstCrate->position, Vec3(6.0f, 0.0f, -6.0f), 0.0f);
        EXPECT_NE(firstCrate->displayList, 0u);
        bool scattered = false;
        for (int i = 0; i < 61; ++i) {
            SceneObject* crate = listEntry(objectList, i);
            EXPECT_FLOAT_EQ(crate->hitRadius, 1.41f);
            EXPECT_EQ(crate->displayList, firstCrate->displayList) << "crate " << i;
            EXPECT_EQ(crate->texture, firstCrate->texture) << "crate " << i;
            if (i == 0)
                continue;
            // The other crates sit on whole-unit positions from -50 to 49 on every axis.
            for (float c : {crate->position.x, crate->position.y, crate->position.z}) {
                EXPECT_EQ(c, std::floor(c)) << "crate " << i;
                EXPECT_GE(c, -50.0f);
                EXPECT_LE(c, 49.0f);
            }
            // At least one crate must differ in x from crate 1, or they all share one column.
            scattered |= crate->position.x != listEntry(objectList, 1)->position.x;
        }
        EXPECT_TRUE(scattered) << "crates all stacked in one column";

        EXPECT_EQ(listEntry(objectList, 61), mainShip);
        EXPECT_EQ(listEntry(objectList, 62), transportShip);
        EXPECT_EQ(listEntry(objectList, 63), enemyShip);
        if (background) {
            auto* sphere = static_cast<SphereObject*>(listEntry(objectList, 64));
            EXPECT_FLOAT_EQ(sphere->radius, 10000.0f);
            expectVec(sphere->position, Vec3(0.0f, 0.0f, 0.0f), 0.0f);
        }
    }
}

TEST_F(WorldTest, EachShipIsBuiltFromItsKind) {
    buildStartingWorld();
    // In the same order as kShipKinds.
    ShipObject* ships[kShipKindCount] = {mainShip, transportShip, enemyShip};
    for (int k = 0; k < kShipKindCount; ++k) {
        const ShipKind& kind = kShipKinds[k];
        ShipObject* ship = ships[k];
        SCOPED_TRACE(kind.modelFile);
        float transform[16];
        makeModelTransform(kind.modelScale, kind.turnModelAboutZ, transform);
        expectMatrix(ship->modelTransform, transform);
        expectVec(ship->position, kind.position, 0.0f);
        EXPECT_EQ(ship->mass, kind.mass);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(ship->hudColor[c], kind.hudColor[c]);
        expectVec(ship->cargoOffset, kind.cargoOffset, 0.0f);
        EXPECT_EQ(ship->hitRadius, 0.0f) << "shots never destroy a ship";

        // Its attached effects are its two trails, then its guns.
        ObjectListNode<EffectObject>* node = ship->attachedEffects.head;
        // Trails come first in attachedEffects, one for each mount of the kind.
        for (const TrailMount& mount : kind.trails) {
            ASSERT_NE(node, nullptr);
            auto* trail = static_cast<EngineTrail*>(node->object);
            EXPECT_EQ(trail->owner, ship);
            expectVec(trail->emitterOffset, mount.emitterOffset, 0.0f);
            EXPECT_EQ(trail->hasReverseEmitter, mount.hasReverseEmitter);
            if (mount.hasReverseEmitter)
                expectVec(trail->reverseEmitterOffset, mount.reverseEmitterOffset, 0.0f);
            node = node->next;
        }
        // Two gun slots follow; an unarmed kind leaves both null and attaches nothing after its
        // trails.
        for (int g = 0; g < 2; ++g) {
            if (!kind.armed) {
                EXPECT_EQ(ship->guns[g], nullptr);
                continue;
            }
            GunFire* gun = gunOf(ship, g);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->object, static_cast<EffectObject*>(gun));
            EXPECT_EQ(gun->owner, ship);
            EXPECT_EQ(gun->targets, &objectList);
            expectVec(gun->muzzleOffset, kind.guns[g].muzzleOffset, 0.0f);
            node = node->next;
        }
        // Nothing is attached beyond the trails and the guns.
        EXPECT_EQ(node, nullptr);
    }
    // The main ship's blue shots leave every 0.3 s; the enemy keeps the gun's own 0.5 s.
    EXPECT_FLOAT_EQ(gunOf(mainShip, 1)->fireInterval, 0.3f);
    EXPECT_FLOAT_EQ(gunOf(mainShip, 1)->shotColor[2], 1.0f);
    EXPECT_FLOAT_EQ(gunOf(enemyShip, 0)->fireInterval, 0.5f);
    // The transport reverses as hard as it pushes.
    EXPECT_FLOAT_EQ(transportShip->minEnginePower, -10.0f);
    EXPECT_FLOAT_EQ(enemyShip->minEnginePower, -1.0f);

    // The setup turns stay pending until the first frame, which shows the starting noses.
    expectVec(enemyShip->turnInput, Vec3(90.0f, 180.0f, 0.0f), 0.0f);
    // Before the frame the enemy still holds its pending turn of (90, 180, 0); one frame applies
    // every ship's turn, leaving the enemy's nose along -y with its up along +z.
    runFrame();
    expectVec(mainShip->forward, Vec3(0.0f, 0.0f, -1.0f));
    expectVec(transportShip->forward, Vec3(0.0f, 0.0f, 1.0f));
    expectVec(transportShip->up, Vec3(0.0f, 1.0f, 0.0f));
    expectVec(enemyShip->forward, Vec3(0.0f, -1.0f, 0.0f));
    expectVec(enemyShip->up, Vec3(0.0f, 0.0f, 1.0f));
}

TEST_F(WorldTest, EffectListIsTheShipsEffectsOneShipAfterTheOther) {
    buildStartingWorld();
    int index = 0;
    for (ShipObject* ship : {mainShip, transportShip, enemyShip}) {
        for (ObjectListNode<EffectObject>* node = ship->attachedEffects.head; node;
             node = node->next)
            EXPECT_EQ(listEntry(effectList, index++), node->object) << "effect " << index;
    }
    // Ten in all: with two trails a ship that is six, plus two guns on each of two armed ships.
    EXPECT_EQ(index, 10);
    EXPECT_EQ(listLength(effectList), 10);
}

TEST_F(WorldTest, StartsOnTheMainShipInModeOneWithTheOverlayReady) {
    buildStartingWorld();
    // selectedShip points at the mainShip variable itself, not at the ship object.
    EXPECT_EQ(selectedShip, &mainShip);
    EXPECT_EQ(shipType, 1);
    EXPECT_EQ(cameraMode, 1);
    EXPECT_TRUE(enemyAlive);
    EXPECT_FALSE(helpVisible);
    EXPECT_TRUE(camera.following);
    EXPECT_EQ(camera.target, mainShip);
    ASSERT_NE(overlay, nullptr);
}

TEST_F(WorldTest, TransportCarriesTheFirstCrateUnderItsTail) {
    buildStartingWorld();
    SceneObject* firstCrate = listEntry(objectList, 0);
    EXPECT_EQ(transportShip->cargo, firstCrate);
    EXPECT_TRUE(transportShip->carryingCargo);
    EXPECT_EQ(firstCrate->carrier, transportShip);

    // One frame places the crate at its carrier's cargo point, which works out to (0, -0.4, -41).
    runFrame();
    expectVec(firstCrate->position, Vec3(0.0f, -0.4f, -41.0f));

    // Shooting the carried crate makes the transport let go of it.
    removeObject(firstCrate);
    EXPECT_EQ(transportShip->cargo, nullptr);
    EXPECT_FALSE(transportShip->carryingCargo);
}

TEST_F(WorldTest, ShipsUseVertexBuffersOnlyWhenSupported) {
    // The entry points, as the shell fetches them when the driver offers the extension.
    displaySettings.useVertexBuffers = 1;
    setUpVertexBuffers();
    ASSERT_TRUE(vboSupported);
    for (bool supported : {false, true}) {
        SCOPED_TRACE(supported ? "vertex buffers" : "display lists");
        clearWorld();
        // Set between clearing and building, so the rebuild reads the forced value.
        vboSupported = supported;
        buildStartingWorld();
        for (ShipObject* ship : {mainShip, transportShip, enemyShip}) {
            EXPECT_EQ(ship->useVertexBuffer, supported);
            // Each ship gets exactly one of the two: a vertex buffer or a display list.
            EXPECT_EQ(ship->vertexBuffer != 0u, supported);
            EXPECT_EQ(ship->displayList != 0u, !supported);
        }
    }
}
