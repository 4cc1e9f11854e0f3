// "res.cfg": five text lines, each a value (or three) followed by a comment. Values are taken by
// position; a value that does not parse keeps its field, so a damaged file still starts the
// program with sensible settings. A missing file is written with the defaults for the user to edit;
// one that is there but cannot be read (a folder, a pipe, no permission) is left alone, gives the
// settings of a file that cannot be opened, and is named on standard error.
#include "app/display_settings.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "platform/files/input_file.h"
#include "platform/messages/message_box.h"

DisplaySettings displaySettings;
platform::DisplayMode displayMode;

namespace {

constexpr const char* kSettingsFile = "res.cfg";
// The rest of a line is read into this much and dropped; a longer comment leaves its tail behind.
constexpr int kLineBufferSize = 255;

void resetDisplayValues() {
    const DisplaySettings defaults;
    displaySettings.width = defaults.width;
    displaySettings.height = defaults.height;
    displaySettings.bitsPerPixel = defaults.bitsPerPixel;
    displaySettings.refreshRate = defaults.refreshRate;
}

// Each read skips leading white space, line breaks included. On text that is not a number the
// field keeps its value and the input stays put, for the following drop of the line to consume.
bool readUnsigned(std::FILE* file, std::uint32_t* value) {
    return std::fscanf(file, "%u", value) == 1;
}

bool readSigned(std::FILE* file, std::int32_t* value) {
    return std::fscanf(file, "%d", value) == 1;
}

void dropRestOfLine(std::FILE* file) {
    char rest[kLineBufferSize];
    if (!std::fgets(rest, kLineBufferSize, file))
        return;
}

void readSettingsFrom(std::FILE* file) {
    if (readUnsigned(file, &displaySettings.width) && readUnsigned(file, &displaySettings.height))
        readUnsigned(file, &displaySettings.bitsPerPixel);
    dropRestOfLine(file);
    readUnsigned(file, &displaySettings.refreshRate);
    dropRestOfLine(file);
    readSigned(file, &displaySettings.useVertexBuffers);
    dropRestOfLine(file);
    readSigned(file, &displaySettings.multisampleSamples);
    dropRestOfLine(file);
    readSigned(file, &displaySettings.showBackground);
    dropRestOfLine(file);
}

// What a file that cannot be opened gives, whether or not a new one could be written.
void takeUnopenedFileSwitches() {
    displaySettings.useVertexBuffers = 1;
    displaySettings.multisampleSamples = 2;
    displaySettings.showBackground = 1;
}

// Only into a new file: never through a link that stands in the name (it could lead anywhere
// another user chose) and never over a file that is there but unreadable.
void writeDefaultSettings() {
    if (std::FILE* file = platform::createNewFile(kSettingsFile)) {
        std::fprintf(file, "%d %d %d \t// resolution, bitrate\n", int(displaySettings.width),
                     int(displaySettings.height), int(displaySettings.bitsPerPixel));
        std::fprintf(file, "%d \t\t// refresh rate\n", int(displaySettings.refreshRate));
        std::fputs("1 \t\t// vertex buffer; 0 - off, 1 - on\n", file);
        std::fputs("2 \t\t// multisampling; 0 - off, 2,4,8,16,... - number of samples\n", file);
        std::fputs("1 \t\t// background, 0 - off, 1 - on\n", file);
        std::fclose(file);
    }
    // A file that cannot be written is no reason not to start: run with the defaults anyway.
    takeUnopenedFileSwitches();
}

// The window is made twice when multisampling is asked for, so the file is read twice: the
// player is told once, and again only after a read that succeeded.
bool unreadableFileReported = false;

// Without a line, the player would see vertex buffers and multisampling go with no reason given.
void reportUnreadableFile(platform::InputFileStatus status) {
    if (unreadableFileReported)
        return;
    unreadableFileReported = true;
    char folder[PATH_MAX];
    const std::string path =
        getcwd(folder, sizeof folder) ? std::string(folder) + "/" + kSettingsFile : kSettingsFile;
    platform::messageDetail((path + ": " + platform::describeInputFileStatus(status) +
                             "; it is left as it is, and the default settings are used")
                                .c_str());
}

void fillDisplayMode() {
    displayMode = platform::DisplayMode{};
    displayMode.width = displaySettings.width;
    displayMode.height = displaySettings.height;
    displayMode.bitsPerPixel = displaySettings.bitsPerPixel;
    displayMode.refreshRate = displaySettings.refreshRate;
}

} // namespace

void readDisplaySettings() {
    resetDisplayValues();
    const platform::InputFile input = platform::openInputFile(kSettingsFile);
    if (input.file) {
        readSettingsFrom(input.file);
        std::fclose(input.file);
        unreadableFileReported = false;
    } else if (input.status == platform::InputFileStatus::Missing) {
        writeDefaultSettings();
    } else {
        takeUnopenedFileSwitches();
        reportUnreadableFile(input.status);
    }
    applyCommandLineToDisplaySettings(commandLine, &displaySettings);
    fillDisplayMode();
}
