// The guardian of the desktop's display mode. An X server keeps the mode a client set after the
// client has died, so a program that crashes (or is killed) in its full-screen mode would leave
// the player's desktop in it. A small process, started before the first mode switch and holding
// nothing of the program's display state, is told of every switch and every restore and, when
// the program is gone while its mode is still set, gives the desktop its own mode back.
//
// This header holds the guardian's rules, apart from the process and from XRandR, so they can be
// checked with a fake screen.
#pragma once

#include <string>

namespace platform {

// The screen as the guardian sees and sets it.
class DesktopModes {
  public:
    virtual ~DesktopModes() = default;
    // Size of the screen in its current mode; false when it cannot be read.
    virtual bool currentSize(int* width, int* height) = 0;
    // Sets the mode the desktop had when the guardian started.
    virtual void restoreDesktop() = 0;
};

class ModeGuardian {
  public:
    explicit ModeGuardian(DesktopModes& modes) : modes_(modes) {}

    // One line from the program: "switched WIDTH HEIGHT" after it set its mode, "restored" after
    // it gave the desktop its mode back. Anything else is ignored.
    void hear(const std::string& line);
    // The program has ended. Its mode is undone only when it is still on the screen: a program
    // that gave the mode back, or a mode the player chose since, is left alone.
    void programGone();

  private:
    DesktopModes& modes_;
    bool switched_ = false;
    int width_ = 0;
    int height_ = 0;
};

// The lines the program sends.
std::string switchedLine(int width, int height);
extern const char* const kRestoredLine;

} // namespace platform
