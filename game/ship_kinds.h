// The three kinds of ship as world setup builds them: model and texture files, model transform,
// starting place and orientation, mass, HUD colour, and where their engine trails and guns sit.
// One table, read by world setup and by the checks that the generated models fit it.
#pragma once

#include "math/vec3.h"

// Offsets are in the ship's axes: x along right, y along up, z along the nose.
struct TrailMount {
    Vec3 emitterOffset;
    bool hasReverseEmitter;
    Vec3 reverseEmitterOffset;
};

struct GunMount {
    Vec3 muzzleOffset;
    // false keeps the interval, colour and size the gun gives itself
    bool customShots;
    float fireInterval;
    float shotColor[3];
    float shotSize;
};

struct ShipKind {
    const char* modelFile;
    const char* textureFile;
    float modelScale;
    bool turnModelAboutZ; // the model was authored facing the other way
    Vec3 position;
    Vec3 setupTurn; // degrees about X, Y, Z applied once to the orientation
    float mass;
    float hudColor[3];
    TrailMount trails[2];
    bool armed;
    GunMount guns[2];
    Vec3 cargoOffset; // where a carried crate rides
};

// Indexed by shipType - 1: the "Kavo Ship", the "Kavo Transport", the "Kavo Enemy".
enum ShipKindIndex { kMainShipKind, kTransportKind, kEnemyKind, kShipKindCount };
extern const ShipKind kShipKinds[kShipKindCount];
