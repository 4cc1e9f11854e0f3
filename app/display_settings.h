// The display configuration file "res.cfg": screen mode and three rendering switches, read each
// time the window is created and written with defaults when missing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display/display.h"

struct DisplaySettings {
    std::uint32_t width = 1024;
    std::uint32_t height = 768;
    std::uint32_t bitsPerPixel = 32;
    std::uint32_t refreshRate = 85;
    std::int32_t useVertexBuffers = 0;   // 0 forbids vertex buffers
    std::int32_t multisampleSamples = 0; // > 0: sample count tried first
    std::int32_t showBackground = 1;     // 0: no background sphere
};

extern DisplaySettings displaySettings;
// The full-screen mode handed to the platform, filled after every read.
extern platform::DisplayMode displayMode;

// res.cfg's five lines for these values: what a missing file is written with, and what --save
// writes.
std::string formatDisplaySettings(const DisplaySettings& settings);
// Puts this run's settings in place of the file, whole (--save); false, with the reason, when the
// file was left as it was.
bool rewriteDisplaySettings(std::string* reason);
// The command line's one-run choices (--size, --samples, --no-background) lie over what was read.
void readDisplaySettings();
// The file the player edits to choose another mode, as a full path: the game may have been started
// from a menu, in a folder the player never sees.
std::string settingsFilePath();
// The mode's size as the file spells it ("-800x600"), for messages; the numbers read where the
// file gave none.
std::string displaySizeAsWritten();
