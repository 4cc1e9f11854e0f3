/*
 * shipKinds builds the table of the three ship kinds, with each field in the order ShipKind
 * declares it. loadShip turns one entry into a drawable ShipObject, using the same model transform
 * that makeModelTransform gives the world.
 */
#include "tools/ship_kinds.h"

#include "game/world.h"
#include "scene/model_object.h"

std::vector<ShipKind> shipKinds() {
    // Marker colours as red, green, blue: yellow, cyan and magenta, the colour key given on
    // ShipKind::mounts.
    const float y[3] = {1, 1, 0}, c[3] = {0, 1, 1}, m[3] = {1, 0, 1};
    auto mount = [](float x, float yy, float z, const float* colour) {
        return Mount{{x, yy, z}, colour[0], colour[1], colour[2]};
    };
    return {
        {"ship",
         "ship.3ds",
         "ship_tex.bmp",
         0.01f,
         true,
         1.0f,
         1.6f,
         {mount(-0.1f, 0, -0.6f, y), mount(0.1f, 0, -0.6f, y), mount(-0.9f, -0.09f, 0, m),
          mount(0.9f, -0.09f, 0, m)},
         false},
        {"transport",
         "transp.3ds",
         "ship_tex.bmp",
         0.07f,
         false,
         3.0f,
         6.0f,
         {mount(-1.95f, -0.17f, -2.55f, y), mount(1.95f, -0.17f, -2.55f, y),
          mount(-1.95f, -0.17f, -1.0f, c), mount(1.95f, -0.17f, -1.0f, c)},
         true},
        {"enemy",
         "enemy.3ds",
         "enemy_tex.bmp",
         0.05f,
         true,
         2.0f,
         3.0f,
         {mount(-0.45f, 0.52f, -1.5f, y), mount(0.45f, 0.52f, -1.5f, y),
          mount(-0.1f, 0.7f, -0.4f, m), mount(0.1f, 0.7f, -0.4f, m)},
         false},
    };
}

// The ship is allocated with new and returned to the caller, who must delete it.
ShipObject* loadShip(const std::string& data, const ShipKind& kind) {
    float transform[16];
    makeModelTransform(kind.modelScale, kind.turnAboutZ, transform);
    auto* ship = new ShipObject((data + kind.modelFile).c_str(), transform, false);
    ship->buildDisplayList();
    ship->loadTexture((data + kind.textureFile).c_str());
    return ship;
}
