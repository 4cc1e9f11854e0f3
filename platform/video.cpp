// One start of SDL's video subsystem for the whole program, with the settings every part of the
// platform layer relies on.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/display.h"
#include "platform/game_pad.h"
#include "platform/guardian_process.h"
#include "platform/video_state.h"

namespace platform {
namespace {

bool started = false;

void applyHints() {
    // Closing the window is a request the program answers itself (its close handling), not a
    // second, separate quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The screen saver is held off only while our window has the focus (see the event pump).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

// With a Wayland display the program runs natively on it (SDL 2 itself would pick X11 through
// XWayland first), falling back to X11 if Wayland will not start. SDL_VIDEODRIVER, when set,
// decides, as SDL users expect. True when the choice is Wayland.
bool chooseVideoDriver() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced && *forced)
        return std::strncmp(forced, "wayland", 7) == 0;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
    return true;
}

void quitAtExit() {
    if (started)
        closeDisplay();
    SDL_Quit();
}

} // namespace

bool startVideo() {
    if (started)
        return true;
    applyHints();
    // Before SDL opens the display, so the guardian's process holds nothing of it. A Wayland
    // compositor never changes the output's mode, so there it has nothing to guard.
    if (!chooseVideoDriver())
        startModeGuardian();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        stopModeGuardian();
        return false;
    }
    startGamePads();
    static bool exitHandlerRegistered = false;
    if (!exitHandlerRegistered) {
        // A mode switch left in force would outlive the program on X11.
        std::atexit(quitAtExit);
        exitHandlerRegistered = true;
    }
    started = true;
    return true;
}

bool videoRunning() {
    return started;
}

void stopVideo() {
    if (!started)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    stopModeGuardian();
    started = false;
}

} // namespace platform
