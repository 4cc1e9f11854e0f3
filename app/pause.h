// The player's pause: P, Pause or the pad's Guide button stop the world where it stands, and the
// same key starts it again. While paused nothing is updated, nothing is heard and no key reaches
// the controls; the picture stays, with "Paused" on it, and is drawn again only when something on
// it changes or the window system asks, so the loop sleeps instead of running frames. The frame
// clock does not count the pause: the first tick after it is an ordinary frame's step. Losing the
// focus while paused keeps the pause.
#pragma once

extern bool gamePaused;

void togglePause();
// Something on the paused picture changed, or the window system lost it (a covered window
// uncovered): it is drawn again in the next paused pass.
void repaintPausedPicture();
// The main loop's pass while paused: the picture when it is out of date, then a sleep until the
// next message (or a tenth of a second, for the volume line to go in time).
void runPausedPass();
