// World setup: builds, once, everything that exists when the first frame is drawn (the crate field,
// the three ships with their exhaust trails and guns, the transport's cargo, the background sphere
// and the overlay), and builds the enemy again when the player respawns it.
// Depends on the scene objects, the effects, the camera and the shell's lists and settings.
#include "game/world.h"

#include <GL/gl.h>

#include "app/app_window.h"
#include "app/display_settings.h"
#include "app/main_loop.h"
#include "app/object_list.h"
#include "effects/engine_trail.h"
#include "effects/gun_fire.h"
#include "game/game_state.h"
#include "game/overlay.h"
#include "game/ship_kinds.h"
#include "math/camera.h"
#include "math/random.h"
#include "scene/cube_object.h"
#include "scene/model_object.h"
#include "scene/sphere_object.h"

namespace {

constexpr int kScatteredCrates = 60;
constexpr float kCrateHitRadius = 1.41f; // about half a face diagonal, so shots at the edges count
constexpr float kBackgroundRadius = 10000.0f;
const char* const kEffectTexture = "particle.bmp";

// Builds the ship's geometry, texture and starting placement and hands it to objectList.
ShipObject* createShip(const ShipKind& kind) {
    ShipObject* ship =
        createShipModel(kind.modelFile, kind.textureFile, kind.modelScale, kind.turnModelAboutZ);

    ship->position = kind.position;
    ship->mass = kind.mass;
    for (int i = 0; i < 3; ++i)
        ship->hudColor[i] = kind.hudColor[i];
    // The angles stay in turnInput until the first draw clears them, so the ship starts exactly
    // in this orientation.
    ship->turnInput = kind.setupTurn;
    ship->applyTurn();

    appendObject(ship);
    return ship;
}

void addEngineTrails(ShipObject* ship, const ShipKind& kind) {
    for (const TrailMount& mount : kind.trails) {
        auto* trail = new EngineTrail;
        trail->hasReverseEmitter = mount.hasReverseEmitter;
        trail->init(kEffectTexture, ship);
        trail->emitterOffset = mount.emitterOffset;
        if (mount.hasReverseEmitter)
            trail->reverseEmitterOffset = mount.reverseEmitterOffset;
        appendEffect(trail);
        ship->attachEffect(trail);
    }
}

void addGuns(ShipObject* ship, const ShipKind& kind) {
    if (!kind.armed)
        return;
    for (int i = 0; i < 2; ++i) {
        const GunMount& mount = kind.guns[i];
        auto* gun = new GunFire;
        ship->guns[i] = gun;
        gun->init(kEffectTexture, ship, &objectList);
        gun->muzzleOffset = mount.muzzleOffset;
        if (mount.customShots) {
            gun->fireInterval = mount.fireInterval;
            for (int c = 0; c < 3; ++c)
                gun->shotColor[c] = mount.shotColor[c];
            gun->shotSize = mount.shotSize;
        }
        ship->attachEffect(gun);
        appendEffect(gun);
    }
}

// The first crate builds the cube and loads the logo; the rest share both.
CubeObject* createCrateField() {
    auto* firstCrate = new CubeObject;
    firstCrate->position = Vec3(6.0f, 0.0f, -6.0f);
    firstCrate->hitRadius = kCrateHitRadius;
    firstCrate->buildDisplayList();
    firstCrate->loadTexture("tzlogo.bmp");
    appendObject(firstCrate);

    CubeObject* previous = firstCrate;
    for (int i = 0; i < kScatteredCrates; ++i) {
        auto* crate = new CubeObject;
        crate->displayList = previous->displayList;
        crate->texture = previous->texture;
        // Three separate draws keep the x, y, z order of the generator's sequence.
        const int x = randomNumber() % 100 - 50;
        const int y = randomNumber() % 100 - 50;
        const int z = randomNumber() % 100 - 50;
        crate->position = Vec3(float(x), float(y), float(z));
        crate->hitRadius = kCrateHitRadius;
        appendObject(crate);
        previous = crate;
    }
    return firstCrate;
}

void createMainShip() {
    const ShipKind& kind = kShipKinds[kMainShipKind];
    ShipObject* ship = createShip(kind);
    addEngineTrails(ship, kind);
    addGuns(ship, kind);
    mainShip = ship;
}

void createTransport(CubeObject* cargoCrate) {
    const ShipKind& kind = kShipKinds[kTransportKind];
    ShipObject* ship = createShip(kind);
    ship->carryingCargo = true;
    ship->cargo = cargoCrate;
    cargoCrate->carrier = ship;
    // The heavy transport can reverse as hard as it pushes forward.
    ship->minEnginePower = -1.0f * ship->maxEnginePower;
    ship->cargoOffset = kind.cargoOffset;
    addEngineTrails(ship, kind);
    addGuns(ship, kind);
    transportShip = ship;
}

void createBackground() {
    auto* sphere = new SphereObject;
    appendObject(sphere);
    sphere->loadTexture("bckgr.bmp");
    sphere->radius = kBackgroundRadius;
}

void createOverlay() {
    auto* created = new Overlay;
    created->reticleSize = 0.2f;
    created->color[0] = created->color[1] = created->color[2] = 1.0f;
    overlay = created;
    overlay->loadTexture("reticle.bmp");
}

} // namespace

ShipObject* createShipModel(const char* modelFile, const char* textureFile, float scale,
                            bool turnAboutZ) {
    float transform[16];
    makeModelTransform(scale, turnAboutZ, transform);
    auto* ship = new ShipObject(modelFile, transform, vboSupported);
    if (ship->useVertexBuffer)
        ship->buildVertexBuffer();
    else
        ship->buildDisplayList();
    ship->loadTexture(textureFile);
    return ship;
}

void makeModelTransform(float scale, bool turnAboutZ, float out[16]) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glScalef(scale, scale, scale);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    if (turnAboutZ)
        glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    glGetFloatv(GL_MODELVIEW_MATRIX, out);
    glPopMatrix();
}

void spawnEnemyShip() {
    const ShipKind& kind = kShipKinds[kEnemyKind];
    ShipObject* ship = createShip(kind);
    ship->maxEnginePower = 10.0f;
    ship->minEnginePower = -1.0f;
    ship->carryingCargo = false;
    ship->cargo = nullptr;
    addEngineTrails(ship, kind);
    addGuns(ship, kind);
    enemyShip = ship;
    enemyAlive = true;
}

void buildWorld() {
    CubeObject* firstCrate = createCrateField();
    createMainShip();
    createTransport(firstCrate);

    selectedShip = &mainShip;
    setCameraMode(1);

    spawnEnemyShip();
    if (displaySettings.showBackground != 0)
        createBackground();
    // Last, so the overlay exists before the first frame draws it.
    createOverlay();
}
