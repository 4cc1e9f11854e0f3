// The three ships as the offscreen tools photograph them: which files make each one, how the world
// scales and turns its model, how long it roughly is, and where its trails and guns sit. Shared
// by kavo-snapshot (the pictures of the ships) and kavo-icon (the menu icon).
#pragma once

#include <string>
#include <vector>

#include "math/vec3.h"

class ShipObject;

// A point of a ship given in its own axes: x right, y up, z along the nose.
struct Mount {
    Vec3 offset;
    float r, g, b; // marker colour
};

struct ShipKind {
    const char* title;
    const char* modelFile;
    const char* textureFile;
    float modelScale;
    bool turnAboutZ;
    float cameraScale;         // the follow camera's distance scale for this kind
    float length;              // roughly, to frame the pictures
    std::vector<Mount> mounts; // engine trails (yellow; reverse outlets cyan), muzzles (magenta)
    bool carriesCrate;
};

// The fighter, the transport and the enemy, in that order.
std::vector<ShipKind> shipKinds();
// Reads the ship's model and texture from the data folder (ending in '/') into a display list.
ShipObject* loadShip(const std::string& data, const ShipKind& kind);
