// The keyboard as the controls see it: `keyState`, one byte per Windows virtual-key code, 1 while
// the key is down, written from the window procedure's key messages.
//
// One rule of our own on top: a key tapped between two frames still counts. The main loop handles
// one message per pass and runs the controls only when the queue is empty, so a key pressed and
// released between two frames would never be seen down by the controls, and at a low frame rate
// taps of the toggle keys were lost. A key whose press no controls pass has seen therefore stays
// down for exactly one controls pass after its release arrives. Held keys behave as before.
#pragma once

#include <cstdint>

extern unsigned char keyState[256];

// The window procedure's key messages. Codes beyond the table are ignored.
void pressKey(std::uint32_t virtualKey);
void releaseKey(std::uint32_t virtualKey);
// After each controls pass: that pass has seen every key now down, and the taps it saw are
// released.
void releaseTapsSeenByControls();
