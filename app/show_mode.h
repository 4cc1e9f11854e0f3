// The two ways the game is shown: full screen, as it always was (the screen switched to res.cfg's
// mode, or the picture scaled where the screen cannot switch), and a window on the desktop with
// the picture scaled into it. Alt+Enter and F11 switch between them at any time; the way chosen
// and the window's size are kept in the player's settings for the next start.
#pragma once

// Start-up's first show of the window, the way the player's settings say. False when the window
// could be shown neither way.
bool showAppWindowAsChosen();
// Alt+Enter or F11. Only while the game has the foreground: the keys come only then.
void toggleShowMode();
// The window's size as the player left it, for the next start: on going full screen, and at the
// close while the window is still there. Nothing when the game is not in a window.
void keepWindowSizeForNextStart();
