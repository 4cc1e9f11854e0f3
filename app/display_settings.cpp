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
#include "platform/files/whole_file.h"
#include "platform/messages/message_box.h"

DisplaySettings displaySettings;
platform::DisplayMode displayMode;

namespace {

constexpr const char* kSettingsFile = "res.cfg";
// The rest of a line is read into this much and dropped; a longer comment leaves its tail behind.
constexpr int kLineBufferSize = 255;
// Longer than any number; a longer spelling is not kept.
constexpr long kLongestWrittenNumber = 64;

// The width and height as the file spells them, for messages: "%u" takes -800 as 4294966496.
std::string widthAsWritten;
std::string heightAsWritten;
// The last failure to write the defaults that the player was told of: a start-up reads the file
// twice, and a full disk is worth one line.
std::string reportedWriteFailure;

void resetDisplayValues() {
    const DisplaySettings defaults;
    displaySettings.width = defaults.width;
    displaySettings.height = defaults.height;
    displaySettings.bitsPerPixel = defaults.bitsPerPixel;
    displaySettings.refreshRate = defaults.refreshRate;
    widthAsWritten.clear();
    heightAsWritten.clear();
}

// Each read skips leading white space, line breaks included. On text that is not a number the
// field keeps its value and the input stays put, for the following drop of the line to consume.
bool readUnsigned(std::FILE* file, std::uint32_t* value) {
    return std::fscanf(file, "%u", value) == 1;
}

// As readUnsigned, keeping the number's text as it stands in the file.
bool readUnsignedAsWritten(std::FILE* file, std::uint32_t* value, std::string* text) {
    if (std::fscanf(file, " ") == EOF)
        return false;
    const long start = std::ftell(file);
    if (!readUnsigned(file, value))
        return false;
    const long end = std::ftell(file);
    if (start < 0 || end <= start || end - start > kLongestWrittenNumber ||
        std::fseek(file, start, SEEK_SET) != 0)
        return true;
    text->resize(std::size_t(end - start));
    text->resize(std::fread(&(*text)[0], 1, text->size(), file));
    return true;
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
    if (readUnsignedAsWritten(file, &displaySettings.width, &widthAsWritten) &&
        readUnsignedAsWritten(file, &displaySettings.height, &heightAsWritten))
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

std::string formatLine(const char* format, int value) {
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    return line;
}

void reportUnwrittenSettings(const std::string& reason) {
    const std::string line = "res.cfg could not be written as " + settingsFilePath() + " (" +
                             reason + "); the game starts with the default settings";
    if (line == reportedWriteFailure)
        return;
    reportedWriteFailure = line;
    platform::messageDetail(line.c_str());
}

// Only as a new file, whole or not at all: never through a link that stands in the name (it could
// lead anywhere another user chose), never over a file that is there but unreadable, and never
// left empty or cut short by a full disk.
void writeDefaultSettings() {
    // A file that cannot be written is no reason not to start: run with the defaults anyway.
    takeUnopenedFileSwitches();
    std::string reason;
    if (!platform::createFileWhole(kSettingsFile, formatDisplaySettings(displaySettings), &reason))
        reportUnwrittenSettings(reason);
}

// The window is made twice when multisampling is asked for, so the file is read twice: the
// player is told once, and again only after a read that succeeded.
bool unreadableFileReported = false;

// Without a line, the player would see vertex buffers and multisampling go with no reason given.
void reportUnreadableFile(platform::InputFileStatus status) {
    if (unreadableFileReported)
        return;
    unreadableFileReported = true;
    platform::messageDetail((settingsFilePath() + ": " + platform::describeInputFileStatus(status) +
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

std::string formatDisplaySettings(const DisplaySettings& settings) {
    char resolution[128];
    std::snprintf(resolution, sizeof resolution, "%d %d %d \t// resolution, bitrate\n",
                  int(settings.width), int(settings.height), int(settings.bitsPerPixel));
    return resolution + formatLine("%d \t\t// refresh rate\n", int(settings.refreshRate)) +
           formatLine("%d \t\t// vertex buffer; 0 - off, 1 - on\n", settings.useVertexBuffers) +
           formatLine("%d \t\t// multisampling; 0 - off, 2,4,8,16,... - number of samples\n",
                      settings.multisampleSamples) +
           formatLine("%d \t\t// background, 0 - off, 1 - on\n", settings.showBackground);
}

bool rewriteDisplaySettings(std::string* reason) {
    return platform::replaceFile(kSettingsFile, formatDisplaySettings(displaySettings), reason);
}

std::string settingsFilePath() {
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder))
        return kSettingsFile;
    return std::string(folder) + "/" + kSettingsFile;
}

std::string displaySizeAsWritten() {
    const std::string width =
        widthAsWritten.empty() ? std::to_string(displaySettings.width) : widthAsWritten;
    const std::string height =
        heightAsWritten.empty() ? std::to_string(displaySettings.height) : heightAsWritten;
    return width + "x" + height;
}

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
