// The game's command line: settings for one run (or, with --save, for good), read before anything
// is shown. The installed `kavo-ship` command passes every option on unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/player_settings.h"

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct CommandLine {
    bool help = false;
    bool listModes = false; // print the screen's modes and end
    bool save = false;      // the options below become the remembered settings
    std::optional<ShowMode> show;
    // What res.cfg holds: the picture's size, multisampling, the background sphere.
    std::optional<PictureSize> size;
    std::optional<int> samples;
    bool noBackground = false;
    // The player's own settings.
    bool mute = false;
    std::optional<int> volumePercent;
    bool invertY = false;
};

// This run's command line, as main read it; empty for a program started without one.
extern CommandLine commandLine;

// False when an option is unknown or its value out of range: `error` then holds one line that
// names the option and what it accepts.
bool parseCommandLine(int argc, const char* const argv[], CommandLine* result, std::string* error);

// The options, one a line, for --help.
const char* commandLineHelp();

// The one-run choices of the player's own settings, put over what the settings file said.
void applyCommandLineToPlayerSettings(const CommandLine& line, PlayerSettings* settings);

// Accepted ranges, shared with the messages.
constexpr std::uint32_t kLargestPictureSide = 16384;
constexpr int kMostSamples = 32;
