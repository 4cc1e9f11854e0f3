// The guardian's rules: what it remembers of the program's messages and when it acts.
#include "platform/guardian/mode_guardian.h"

#include <cstdio>

namespace platform {

const char* const kRestoredLine = "restored";

std::string switchedLine(int width, int height) {
    return "switched " + std::to_string(width) + " " + std::to_string(height);
}

void ModeGuardian::hear(const std::string& line) {
    if (line == kRestoredLine) {
        switched_ = false;
        return;
    }
    int width = 0, height = 0;
    char extra = 0;
    if (std::sscanf(line.c_str(), "switched %d %d %c", &width, &height, &extra) == 2 && width > 0 &&
        height > 0) {
        switched_ = true;
        width_ = width;
        height_ = height;
    }
}

void ModeGuardian::programGone() {
    if (!switched_)
        return;
    switched_ = false;
    int width = 0, height = 0;
    if (!modes_.currentSize(&width, &height) || width != width_ || height != height_)
        return;
    modes_.restoreDesktop();
}

} // namespace platform
