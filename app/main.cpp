// Kavo Ship: entry point. The command line is read before anything is shown; everything else
// happens in runProgram, and the platform layer owns SDL.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "platform/display/display.h"

namespace {

// What a shell expects of a command given options it does not take.
constexpr int kBadUsage = 2;
constexpr int kNoScreen = 1;

// --list-modes: the sizes --size and res.cfg can ask for on this screen, one a line.
int printScreenModes() {
    const std::vector<platform::DisplayMode> modes = platform::screenModes();
    if (modes.empty()) {
        std::fputs("kavo-ship: no screen modes could be read (is there a display?)\n", stderr);
        return kNoScreen;
    }
    for (const platform::DisplayMode& mode : modes)
        std::printf("%ux%u\n", mode.width, mode.height);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!parseCommandLine(argc, argv, &commandLine, &error)) {
        std::fprintf(stderr, "kavo-ship: %s\n", error.c_str());
        return kBadUsage;
    }
    if (commandLine.help) {
        std::fputs("usage: kavo-ship [OPTION]...\n", stdout);
        std::fputs(commandLineHelp(), stdout);
        return 0;
    }
    if (commandLine.listModes)
        return printScreenModes();
    return runProgram();
}
