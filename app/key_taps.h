// Keys as the controls see them. The main loop handles one message per pass and draws only when
// the queue is empty, so a key pressed and released between two frames would never be seen down
// by the controls: at a low frame rate taps of the toggle keys were lost. A key whose press no
// controls pass has seen yet therefore stays down in `keyState` for exactly one controls pass
// after its release arrives. Held keys behave as before.
#pragma once

#include <cstdint>

void recordKeyDown(std::uint32_t virtualKey);
void recordKeyUp(std::uint32_t virtualKey);
// After each controls pass: every key now down has been seen, and the taps it saw are released.
void controlsSawKeys();
