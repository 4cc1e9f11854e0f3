// The game pad's share of one controls pass, in the controls' own terms: the layout players know
// mapped onto the actions of the keys, with the left stick and the triggers as analog turn and
// engine power. The controls decide what each command does, as they do for the keys.
#pragma once

#include <cstdint>

#include "math/vec3.h"

struct PadCommands {
    // As a ship's turnInput, from the left stick and the shoulders: x nose up, y nose left,
    // z roll left; each from -1 to 1 with the deflection, exactly 0 at rest.
    Vec3 turn;
    // As a ship's powerChange: the right trigger raises, the left one lowers, -1 to 1.
    float power = 0.0f;
    // While held (A, B, Y, pressing the right stick).
    bool fire = false;
    bool stopEngine = false;
    bool dropCargo = false;
    bool freeCamera = false;
    // Once per press (Back, X, pressing the left stick, Start).
    bool toggleHelp = false;
    bool toggleCompensator = false;
    bool nextShip = false;
    bool enemyButton = false; // explodes the enemy, or respawns it when there is none
    // While a D-pad direction is held, its camera mode: up 1, right 2, down 3, left 4; else 0.
    std::uint8_t cameraMode = 0;
};

// Every connected pad, read once per controls pass; a press is reported to one pass only.
PadCommands readPadCommands();
