// The mode guardian as a process: forked before SDL starts, so it holds no SDL or GL state, and
// set to work (with its own connection to the X server) only once SDL runs on X11, whatever the
// environment suggested. The program talks to it over a socket; the socket's end (the program's
// death closes it, however it dies) or the program's pid going away is the sign that the program
// is gone.
#include "platform/guardian/guardian_process.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/guardian/mode_guardian.h"
#include "platform/guardian/xrandr_desktop.h"

namespace platform {
namespace {

pid_t guardianPid = -1;
int guardianSocket = -1;
bool heldByAnotherGame = false;

// The program's order, and the guardian's answers: it guards (having read the desktop's size),
// another game's guardian holds the screen, or it cannot guard.
constexpr const char* kGuard = "guard";
constexpr const char* kHeld = "held";
constexpr const char* kUnavailable = "unavailable";
constexpr int kReadyTimeoutMs = 3000;
// How often the guardian looks for its program when the socket says nothing: a socket shared
// with a forked child of the program may outlive it.
constexpr int kWatchIntervalMs = 250;
constexpr int kStopTimeoutMs = 1000;

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// Xlib's own handler would call exit(), running the handlers the program registered before the
// fork. A server that is gone needs no mode back.
int quitOnLostServer(Display*) {
    _exit(0);
}

// Signals meant for the program from its terminal must not take its guardian with it: the
// guardian is needed exactly when the program dies.
void ignoreTerminalSignals() {
    for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE})
        std::signal(signal, SIG_IGN);
}

bool sendAll(int socket, const std::string& text) {
    return send(socket, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

// Hands the program's lines to `hear` until the program is gone or `hear` has heard enough.
template <typename Hear> void listen(int socket, pid_t program, Hear hear) {
    std::string pending;
    for (;;) {
        pollfd ready{socket, POLLIN, 0};
        const int polled = poll(&ready, 1, kWatchIntervalMs);
        if (polled < 0 && errno != EINTR)
            return;
        if (polled <= 0) {
            if (getppid() != program)
                return;
            continue;
        }
        char buffer[256];
        const ssize_t got = read(socket, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        pending.append(buffer, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!hear(line))
                return;
        }
    }
}

// Until the program knows which window system SDL took, the guardian only waits.
bool toldToGuard(int socket, pid_t program) {
    bool guard = false;
    listen(socket, program, [&guard](const std::string& line) {
        guard = line == kGuard;
        return false;
    });
    return guard;
}

void detachFromTheProgram(int* socket) {
    // A session of its own: a signal to the program's whole process group (a terminal's Ctrl+C,
    // `timeout`, a launcher ending its job) must not end the guardian before it has done its work.
    setsid();
    ignoreTerminalSignals();
    prctl(PR_SET_NAME, "kavo-ship-guard");
    // Nothing of the program's but the socket.
    if (*socket != 3) {
        dup2(*socket, 3);
        *socket = 3;
    }
    close_range(4, ~0U, 0);
    // Whoever reads the program's output must not wait for the guardian to close it.
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        close(nothing);
    }
}

[[noreturn]] void runGuardian(int socket, pid_t program) {
    detachFromTheProgram(&socket);
    if (!toldToGuard(socket, program))
        _exit(0);
    XSetErrorHandler(ignoreXErrors);
    XSetIOErrorHandler(quitOnLostServer);
    bool heldByAnother = false;
    std::unique_ptr<DesktopModes> desktop = openXrandrDesktop(&heldByAnother);
    int width = 0, height = 0;
    if (!desktop || !desktop->currentSize(&width, &height)) {
        sendAll(socket, std::string(heldByAnother ? kHeld : kUnavailable) + "\n");
        _exit(0);
    }
    if (!sendAll(socket, "ready " + std::to_string(width) + " " + std::to_string(height) + "\n"))
        _exit(0);
    ModeGuardian guardian(*desktop);
    listen(socket, program, [&guardian](const std::string& line) {
        guardian.hear(line);
        return true;
    });
    guardian.programGone();
    desktop.reset();
    _exit(0);
}

// One line from the guardian, without its end; empty when none comes in time.
std::string readAnswer(int socket) {
    std::string answer;
    for (;;) {
        pollfd ready{socket, POLLIN, 0};
        if (poll(&ready, 1, kReadyTimeoutMs) != 1)
            return {};
        char c = 0;
        if (read(socket, &c, 1) != 1)
            return {};
        if (c == '\n')
            return answer;
        answer += c;
    }
}

void tell(const std::string& line) {
    if (guardianSocket >= 0)
        sendAll(guardianSocket, line + "\n");
}

} // namespace

void prepareModeGuardian() {
    if (guardianPid > 0)
        return;
    heldByAnotherGame = false;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return;
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return;
    const pid_t program = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(sockets[0]);
        runGuardian(sockets[1], program);
    }
    close(sockets[1]);
    if (pid < 0) {
        close(sockets[0]);
        return;
    }
    guardianPid = pid;
    guardianSocket = sockets[0];
}

bool startModeGuardian(int desktopWidth, int desktopHeight) {
    if (guardianSocket < 0)
        return false;
    tell(kGuard);
    const std::string answer = readAnswer(guardianSocket);
    int width = 0, height = 0;
    char extra = 0;
    const bool ready = std::sscanf(answer.c_str(), "ready %d %d %c", &width, &height, &extra) == 2;
    // SDL read the desktop's mode before the guardian looked: a mode that changed in between was
    // another program's (a game ending, a guardian restoring).
    heldByAnotherGame =
        answer == kHeld || (ready && (width != desktopWidth || height != desktopHeight));
    if (ready && !heldByAnotherGame)
        return true;
    // No XRandR, or no answer: the program runs on unguarded.
    stopModeGuardian();
    return false;
}

bool screenHeldByAnotherGame() {
    return heldByAnotherGame;
}

void tellGuardianSwitching(int width, int height, unsigned long window) {
    tell(switchingLine(width, height, window));
}

void tellGuardianRestored() {
    tell(kRestoredLine);
}

void stopModeGuardian() {
    if (guardianSocket >= 0)
        close(guardianSocket);
    guardianSocket = -1;
    if (guardianPid <= 0)
        return;
    // The closed socket ends it at once; one that hangs is not left behind.
    for (int waited = 0; waitpid(guardianPid, nullptr, WNOHANG) == 0; ++waited) {
        if (waited >= kStopTimeoutMs) {
            kill(guardianPid, SIGKILL);
            waitpid(guardianPid, nullptr, 0);
            break;
        }
        usleep(1000);
    }
    guardianPid = -1;
}

} // namespace platform
