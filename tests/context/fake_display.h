// A stand-in for the platform's window and context calls (platform/display.h and window_mode.h),
// linked into its own test binary in place of the real display code: a display mode, a window
// with a pixel format and a "window context" that is in truth the offscreen GL context, released
// and made current as a real one would be. Every call that changes something is written to
// apptest::callLog(), so the order of the shell's calls can be read back. A new function of those
// headers needs one line here.
#pragma once

#include <string>
#include <vector>

namespace fake {

struct Display {
    // How the next calls answer.
    bool refuseMode = false;    // changeDisplayMode fails
    bool refuseShow = false;    // showWindow fails: the screen does not take the mode
    int windowsAllowed = 100;   // createWindow fails once this many windows were made
    bool refuseContext = false; // createContext fails
    int maxSamples = 4;         // multisample formats exist up to this many samples
    const char* extensions = "GLX_ARB_multisample";
    // The extension that offers multisampling; null where it is core and the formats tell (EGL).
    const char* multisampleExtension = "GLX_ARB_multisample";
    std::vector<std::string> missingEntryPoints; // getProcAddress answers null for these

    // What the calls left.
    bool modeChanged = false;
    bool window = false;
    bool shown = false;
    bool inWindow = false; // shown as a window on the desktop, not full screen
    int windowsMade = 0;
    int windowsShown = 0;
    int windowFormat = 0;
    bool cursorVisible = true;
    bool context = false;
    bool contextCurrent = false;
};

extern Display display;

// A display with nothing made yet, and the offscreen context current again.
void resetDisplay();
// The calls recorded whose text starts with `prefix`.
std::vector<std::string> callsStartingWith(const std::string& prefix);

} // namespace fake
