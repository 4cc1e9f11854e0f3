// A lost X server ends the program from Xlib's I/O error handler, which must not return (Xlib
// would exit() after it) and must not reach the display again: the line is written straight to
// standard error and the process ends with _exit, skipping the exit handlers. The mode guardian,
// with a connection of its own, sees the program go and ends too.
#include "platform/display/window_systems/lost_x_server.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

constexpr int kLostDisplayStatus = 1;

[[noreturn]] int endTheProgram(Display* display) {
    char line[256];
    const char* name = display ? DisplayString(display) : nullptr;
    const int length =
        std::snprintf(line, sizeof line,
                      "kavo-ship: the connection to the X display %s was lost; the game ends\n",
                      name && *name ? name : "(unknown)");
    if (length > 0)
        (void)!write(STDERR_FILENO, line, std::size_t(length) < sizeof line ? length : sizeof line);
    _exit(kLostDisplayStatus);
}

} // namespace

void endOnLostXServer() {
    XSetIOErrorHandler(endTheProgram);
}

} // namespace platform
