// The guardian of the desktop's display mode. An X server keeps the mode a client set after the
// client has died, so a program that crashes (or is killed) in its full-screen mode would leave
// the player's desktop in it. A small process, started before the first mode switch and holding
// nothing of the program's display state, is told of every switch and every restore and, when
// the program is gone while its mode is still set, gives the desktop its own mode back. It hears
// of a switch before the program asks the server for it, so there is no moment in which the screen
// has the program's mode and the guardian does not know.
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
    // False when an output lit when the guardian started is dark now: where a program that dies
    // half-way through its switch leaves the screen (outputs off, the screen not yet resized).
    virtual bool litAsRemembered() = 0;
    // Waits, boundedly, until the server has done with the program's window. A program that has
    // died may still have requests in the server's queue, its switch among them; they have all
    // taken effect once the server has freed what the program made.
    virtual void waitUntilWindowGone(unsigned long window) = 0;
};

class ModeGuardian {
  public:
    explicit ModeGuardian(DesktopModes& modes) : modes_(modes) {}

    // One line from the program: "switching WIDTH HEIGHT WINDOW" before it asks for its mode (for
    // the X window that will hold it), "restored" after it gave the desktop its mode back.
    // Anything else is ignored.
    void hear(const std::string& line);
    // The program has ended. Its mode is undone when it is on the screen, or half set: a program
    // that gave the mode back, or a mode the player chose since, is left alone.
    void programGone();

  private:
    DesktopModes& modes_;
    bool switching_ = false;
    int width_ = 0;
    int height_ = 0;
    unsigned long window_ = 0;
};

// The lines the program sends.
std::string switchingLine(int width, int height, unsigned long window);
extern const char* const kRestoredLine;

} // namespace platform
