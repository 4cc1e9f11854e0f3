// Kavo Ship: entry point. The command line is read before anything is shown; everything else
// happens in runProgram, and the platform layer owns SDL.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/main_loop.h"

namespace {

// What a shell expects of a command given options it does not take.
constexpr int kBadUsage = 2;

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
    return runProgram();
}
