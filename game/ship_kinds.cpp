// The table of the three kinds of ship.
#include "game/ship_kinds.h"

// clang-format off
const ShipKind kShipKinds[kShipKindCount] = {
    {"ship.3ds", "ship_tex.bmp", 0.01f, true,
     {0.0f, -1.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, 10.0f, {0.3f, 1.0f, 0.3f},
     {{{-0.1f, 0.0f, -0.6f}, false, {}},
      {{0.1f, 0.0f, -0.6f}, false, {}}},
     true,
     {{{-0.9f, -0.09f, 0.0f}, true, 0.3f, {0.3f, 0.3f, 1.0f}, 0.1f},
      {{0.9f, -0.09f, 0.0f}, true, 0.3f, {0.3f, 0.3f, 1.0f}, 0.1f}},
     {}},
    {"transp.3ds", "ship_tex.bmp", 0.07f, false,
     {0.0f, 0.0f, -40.0f}, {0.0f, 180.0f, 0.0f}, 20.0f, {0.3f, 1.0f, 0.3f},
     {{{-1.95f, -0.17f, -2.55f}, true, {-1.95f, -0.17f, -1.0f}},
      {{1.95f, -0.17f, -2.55f}, true, {1.95f, -0.17f, -1.0f}}},
     false, {},
     {0.0f, -0.4f, -1.0f}},
    {"enemy.3ds", "enemy_tex.bmp", 0.05f, true,
     {0.0f, 40.0f, -10.0f}, {90.0f, 180.0f, 0.0f}, 5.0f, {1.0f, 0.3f, 0.3f},
     {{{-0.45f, 0.52f, -1.5f}, false, {}},
      {{0.45f, 0.52f, -1.5f}, false, {}}},
     true,
     // The enemy keeps the gun's own interval, colour and size.
     {{{-0.1f, 0.7f, -0.4f}, false, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f},
      {{0.1f, 0.7f, -0.4f}, false, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f}},
     {}},
};
// clang-format on
