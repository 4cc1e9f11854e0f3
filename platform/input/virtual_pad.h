// Pads made in software that arrive and leave as a player's would, through the same events: for
// the tests and for the driver that plays the program with a pad. A pad keeps its number while
// others come and go. The calls may come from a thread other than the one that runs the pump.
#pragma once

#include "platform/input/game_pad.h"

namespace platform {

// A pad in the standard layout, every button up, sticks centred and triggers released. Returns
// its number, or -1 when there is no controller support.
int attachVirtualPad();
// A device the mapping database does not know (two axes, three buttons, no layout).
int attachUnknownVirtualDevice();
void setVirtualPadButton(int pad, PadButton button, bool down);
// Sticks from -1 to 1 (right and down positive), triggers from 0 (released) to 1.
void setVirtualPadAxis(int pad, PadAxis axis, float value);
// Unplugs it; its number becomes free.
void detachVirtualPad(int pad);

} // namespace platform
