// The pause, seen from the main loop: what stops, what the paused picture shows, and how the world
// goes on without a lurch.
#include "app/pause.h"

#include "app/app_window.h"
#include "app/frame_clock.h"
#include "app/main_loop.h"
#include "game/game_state.h"
#include "game/hud_notices.h"
#include "game/pad_controls.h"
#include "game/sound.h"
#include "platform/display/display.h"
#include "platform/input/events.h"

bool gamePaused = false;

namespace {

bool repaintAsked = false;
// What the picture on the screen showed when it was drawn.
bool drawnWhileActive = false;
bool drawnWithHelp = false;
bool drawnWithVolumeLine = false;

// In the background nothing changes on the picture but what the window system asks for again.
bool pausedPictureOutOfDate() {
    if (repaintAsked)
        return true;
    return isActive && (!drawnWhileActive || drawnWithHelp != helpVisible ||
                        drawnWithVolumeLine != volumeNoticeShowing());
}

void drawPausedPicture() {
    // In the background the context is released; a window still seen beside others gets its
    // picture back all the same.
    const bool borrowContext = !isActive && renderingContextExists;
    if (borrowContext)
        platform::makeCurrent(true);
    renderFrame();
    if (borrowContext)
        platform::makeCurrent(false);
    repaintAsked = false;
    drawnWhileActive = isActive;
    drawnWithHelp = helpVisible;
    drawnWithVolumeLine = volumeNoticeShowing();
}

} // namespace

void togglePause() {
    gamePaused = !gamePaused;
    holdSoundForPause(gamePaused);
    if (gamePaused) {
        repaintAsked = true;
        return;
    }
    // Buttons pressed on a pad while paused are not for the game.
    readPadCommands();
    resumeFrameClock();
}

void repaintPausedPicture() {
    repaintAsked = true;
}

void runPausedPass() {
    // What the screen shows after a stay in the background is not known: drawn again on return.
    if (!isActive)
        drawnWhileActive = false;
    if (pausedPictureOutOfDate())
        drawPausedPicture();
    platform::waitMessage();
}
