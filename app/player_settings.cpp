// The settings file: read once at start-up, rewritten whole at each remembered choice. Two copies
// are kept: this run's (the command line may change it for one run) and the remembered one, which
// is all that is ever written, so a one-run choice never becomes a lasting one by accident.
#include "app/player_settings.h"

#include <sstream>

#include "app/typed_values.h"
#include "platform/files/input_file.h"
#include "platform/files/whole_file.h"
#include "platform/messages/message_box.h"

// This run's copy. It starts as the remembered copy at the end of readPlayerSettings, and each
// remember function sets the same value in both copies, so the two differ only where this one is
// set on its own.
PlayerSettings playerSettings;

namespace {

constexpr const char* kSettingsFile = "settings.cfg";
// A settings file is a few short lines; anything much larger is not ours and is not read.
constexpr std::uint64_t kLargestSettingsFile = 64 * 1024;
// The first skipped line is quoted in the message cut to this many characters, so a stray long
// line cannot flood standard error.
constexpr std::size_t kLongestQuotedText = 60;

// What the file holds. Only this copy is ever formatted and written.
PlayerSettings rememberedSettings;
// False when the name holds something that is not a regular file: it is then left alone.
bool settingsFileUsable = true;
// Only the first failed write in a run is reported; later failures stay silent. readPlayerSettings
// resets it.
bool writeFailureReported = false;

// Strips spaces, tabs and carriage returns at both ends. The '\r' matters because getline splits
// only on '\n', so a file with "\r\n" endings would otherwise leave "50\r" as a value. An
// all-blank line gives "".
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Only the exact lowercase words count. Anything else leaves *value untouched and the line counts
// as skipped.
bool parseYesNo(const std::string& text, bool* value) {
    if (text == "yes" || text == "no") {
        *value = text == "yes";
        return true;
    }
    return false;
}

// True when the line was used (a setting, a comment or nothing).
bool applySettingsLine(const std::string& line, PlayerSettings* settings) {
    // Everything from the first '#' on is dropped, even inside a value. With no '#', find gives
    // npos and the whole line is kept.
    const std::string content = trimmed(line.substr(0, line.find('#')));
    if (content.empty())
        return true;
    // The split is at the first '='. Name and value are trimmed apart, so "volume=50" and "volume
    // = 50" read alike.
    const std::size_t equals = content.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = trimmed(content.substr(0, equals));
    const std::string value = trimmed(content.substr(equals + 1));
    if (name == "display") {
        if (value != "fullscreen" && value != "window")
            return false;
        settings->show = value == "window" ? ShowMode::Window : ShowMode::FullScreen;
        return true;
    }
    if (name == "window-size")
        return parseSizeText(value, kLargestWindowSide, &settings->windowWidth,
                             &settings->windowHeight);
    // 0 and 100 are passed as the bounds of the percentage.
    if (name == "volume")
        return parseWholeNumber(value, 0, 100, &settings->volumePercent);
    if (name == "mute")
        return parseYesNo(value, &settings->muted);
    if (name == "invert-y")
        return parseYesNo(value, &settings->invertY);
    // An unknown name is skipped just like a bad value, and the settings stay as they were.
    return false;
}

void reportSkippedLines(const SettingsReading& reading) {
    if (reading.skippedLines == 0)
        return;
    std::string text = reading.firstSkippedText.substr(0, kLongestQuotedText);
    std::string line = std::string(kSettingsFile) + ": skipped " +
                       std::to_string(reading.skippedLines) + " line(s) it does not know or " +
                       "whose value is out of range, the first at line " +
                       std::to_string(reading.firstSkippedLine) + ": \"" + text + "\"";
    platform::messageDetail(line.c_str());
}

bool writeRememberedSettings() {
    // Set false by readPlayerSettings for a name that is not a regular file, or for a file that is
    // too large. Such a file is never overwritten.
    if (!settingsFileUsable)
        return false;
    std::string reason;
    if (platform::replaceFile(kSettingsFile, formatPlayerSettings(rememberedSettings), &reason))
        return true;
    if (writeFailureReported)
        return false;
    writeFailureReported = true;
    const std::string line = std::string("cannot write ") + kSettingsFile + " (" + reason +
                             "); the choice holds until the game ends";
    platform::messageDetail(line.c_str());
    return false;
}

} // namespace

// Lines are applied in order onto *settings, so a later line with the same name overwrites an
// earlier one. Example: "volume = 50\nfoo\nmute = maybe\n" sets volumePercent to 50 and leaves
// muted as it was. It gives skippedLines 2, firstSkippedLine 2 and firstSkippedText "foo".
SettingsReading parsePlayerSettings(const std::string& text, PlayerSettings* settings) {
    SettingsReading reading;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (applySettingsLine(line, settings))
            continue;
        // The post-increment tests the old count, so only the first skipped line records its
        // number and text.
        if (reading.skippedLines++ == 0) {
            reading.firstSkippedLine = number;
            reading.firstSkippedText = trimmed(line);
        }
    }
    return reading;
}

std::string formatPlayerSettings(const PlayerSettings& settings) {
    std::string text = "# Kavo Ship: the player's settings, written by the game (res.cfg keeps "
                       "the screen mode).\n";
    text += std::string("display = ") +
            (settings.show == ShowMode::Window ? "window" : "fullscreen") + "\n";
    // A 0 x 0 size, meaning never resized, is left out of the file rather than written.
    if (settings.windowWidth > 0 && settings.windowHeight > 0)
        text += "window-size = " + std::to_string(settings.windowWidth) + "x" +
                std::to_string(settings.windowHeight) + "\n";
    text += "volume = " + std::to_string(settings.volumePercent) + "\n";
    text += std::string("mute = ") + (settings.muted ? "yes" : "no") + "\n";
    text += std::string("invert-y = ") + (settings.invertY ? "yes" : "no") + "\n";
    return text;
}

// Resets all file state first, so a second call starts from the defaults and not from an earlier
// read.
void readPlayerSettings() {
    rememberedSettings = PlayerSettings{};
    settingsFileUsable = true;
    writeFailureReported = false;
    const platform::WholeInputFile input =
        platform::readWholeInputFile(kSettingsFile, kLargestSettingsFile);
    if (input.status == platform::InputFileStatus::NotRegular) {
        settingsFileUsable = false;
        const std::string line = std::string(kSettingsFile) +
                                 " is not a regular file; the game neither reads nor writes it";
        platform::messageDetail(line.c_str());
    } else if (input.status == platform::InputFileStatus::Unreadable) {
        const std::string line = std::string(kSettingsFile) + " " +
                                 platform::describeInputFileStatus(input.status) +
                                 "; the game starts with its own settings";
        platform::messageDetail(line.c_str());
    }
    if (input.tooLarge) {
        settingsFileUsable = false;
        const std::string line =
            std::string(kSettingsFile) + " is too large to be a settings file; it is left alone";
        platform::messageDetail(line.c_str());
    } else if (input.status == platform::InputFileStatus::Ok) {
        const std::string text(input.bytes.begin(), input.bytes.end());
        reportSkippedLines(parsePlayerSettings(text, &rememberedSettings));
    }
    // Runs in every case, so this run begins with the defaults whenever the file was not parsed.
    playerSettings = rememberedSettings;
}

void rememberShowMode(ShowMode show) {
    // The chained assignment keeps both copies equal for this setting before the file is written.
    playerSettings.show = rememberedSettings.show = show;
    writeRememberedSettings();
}

void rememberWindowSize(int width, int height) {
    playerSettings.windowWidth = rememberedSettings.windowWidth = width;
    playerSettings.windowHeight = rememberedSettings.windowHeight = height;
    writeRememberedSettings();
}

void rememberVolume(int percent, bool muted) {
    playerSettings.volumePercent = rememberedSettings.volumePercent = percent;
    playerSettings.muted = rememberedSettings.muted = muted;
    writeRememberedSettings();
}

bool saveAllPlayerSettings() {
    // Copies every setting of this run, including one-run command-line choices, into the
    // remembered copy.
    rememberedSettings = playerSettings;
    return writeRememberedSettings();
}
