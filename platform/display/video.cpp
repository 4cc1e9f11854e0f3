// One start of SDL's video subsystem for the whole program, with the settings every part of the
// platform layer relies on.
#include <SDL.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/display/display.h"
#include "platform/display/screen_mode.h"
#include "platform/display/video_state.h"
#include "platform/display/window_systems/lost_x_server.h"
#include "platform/guardian/guardian_process.h"
#include "platform/input/game_pad.h"
#include "platform/messages/message_box.h"

namespace platform {
namespace {

bool started = false;

void applyHints() {
    // Closing the window is a request the program answers itself (its close handling), not a
    // second, separate quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The screen saver is held off only while our window has the focus (see the event pump).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The program never moves the mouse. On Wayland, SDL would otherwise answer a move it makes
    // on its own (with the cursor hidden, after a focus round trip) by emulating it with a pointer
    // lock, and showing the cursor again at tear-down then frees a lock that was never made: a
    // crash on quitting after Alt+Tab under GNOME.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
}

// With a Wayland display the program runs natively on it (SDL 2 itself would pick X11 through
// XWayland first), falling back to X11 if Wayland will not start. SDL_VIDEODRIVER, when set,
// decides, as SDL users expect.
void chooseVideoDriver() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced && *forced)
        return;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
}

// What is X11's alone follows the driver SDL really runs on, whatever the environment suggested
// (a WAYLAND_DISPLAY left over from another session leaves SDL on X11 after all). Only a real X
// server switches modes, so only there is the guardian set to work.
void followTheVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        stopModeGuardian();
        return;
    }
    endOnLostXServer();
    int width = 0, height = 0;
    desktopSize(nullptr, &width, &height);
    startModeGuardian(width, height);
    if (screenHeldByAnotherGame())
        messageDetail("another Kavo Ship holds this screen's mode, so this one leaves the mode as "
                      "it is and draws its picture scaled into it");
}

// The address without its autolaunch entries (entries are separated by ';').
std::string withoutAutolaunch(const char* address) {
    std::string kept;
    std::stringstream entries(address ? address : "");
    for (std::string entry; std::getline(entries, entry, ';');) {
        if (entry.empty() || entry.rfind("autolaunch:", 0) == 0)
            continue;
        kept += (kept.empty() ? "" : ";") + entry;
    }
    return kept;
}

// Without a session bus, libdbus starts one (dbus-launch) for whatever asks for it first, SDL
// among them, and it outlives the program; it does the same for an address that asks for it
// ("autolaunch:"). The program goes without: such entries are dropped, and with nothing left to
// reach, an address that fails at once stands in for the one that would launch.
void neverLaunchASessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string kept = withoutAutolaunch(address);
    if (!kept.empty()) {
        if (kept != address)
            setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
        return;
    }
    // libdbus also finds the user's bus by this socket, with no address set.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode)) {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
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
    neverLaunchASessionBus();
    chooseVideoDriver();
    // Before SDL opens the display, so the guardian's process holds nothing of it.
    prepareModeGuardian();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        stopModeGuardian();
        return false;
    }
    followTheVideoDriver();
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
