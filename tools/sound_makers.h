// The seven sounds of the program, each synthesised by our own code. Every maker returns a new
// mono waveform at kSoundRate.
#pragma once

#include "tools/waveform.h"

// One second that loops without a seam: the game plays it endlessly, faster or slower with the
// engine's power.
Waveform makeEngineHum();
// A short falling zap.
Waveform makeGunShot();
// A metal clank: a shot striking a crate or a hull.
Waveform makeHit();
// A crate's burst, and a ship's longer, deeper blast.
Waveform makeSmallExplosion();
Waveform makeBigExplosion();
// The latch letting go and the clamps' air escaping.
Waveform makeCargoRelease();
// A rising, shimmering tone: the enemy warping in.
Waveform makeEnemyRespawn();
