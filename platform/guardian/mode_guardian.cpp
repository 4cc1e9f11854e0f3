// The guardian's rules: what it remembers of the program's messages and when it acts.
#include "platform/guardian/mode_guardian.h"

#include <cstdio>

namespace platform {

const char* const kRestoredLine = "restored";

std::string switchingLine(int width, int height, unsigned long window) {
    return "switching " + std::to_string(width) + " " + std::to_string(height) + " " +
           std::to_string(window);
}

void ModeGuardian::hear(const std::string& line) {
    if (line == kRestoredLine) {
        switching_ = false;
        return;
    }
    int width = 0, height = 0;
    unsigned long window = 0;
    char extra = 0;
    // The trailing %c makes a line with anything after the window id return 4, so "switching 800
    // 600 42" is taken but "switching 800 600 42 x" is ignored.
    if (std::sscanf(line.c_str(), "switching %d %d %lu %c", &width, &height, &window, &extra) ==
            3 &&
        width > 0 && height > 0) {
        switching_ = true;
        width_ = width;
        height_ = height;
        window_ = window;
    }
}

// Returns at once unless a switch was heard and no "restored" came after it.
void ModeGuardian::programGone() {
    if (!switching_)
        return;
    switching_ = false;
    // Waiting first lets any switch still queued from the program take effect before the size is
    // read.
    modes_.waitUntilWindowGone(window_);
    int width = 0, height = 0;
    if (!modes_.currentSize(&width, &height))
        return;
    // The screen still has the announced size, or a lit output went dark mid-switch.
    if ((width == width_ && height == height_) || !modes_.litAsRemembered())
        modes_.restoreDesktop();
}

} // namespace platform
