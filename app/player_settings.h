// The player's own settings, kept between runs in "settings.cfg" in the player's folder (the
// working directory), beside res.cfg, which keeps the screen mode and its own format alone. The
// file holds lines of "name = value"; '#' starts a comment. The game writes it only when the
// player makes a choice it remembers (or asks with --save), and then whole: a new file renamed
// over the old, never through a link, never into something that is not a file.
#pragma once

#include <string>

enum class ShowMode { FullScreen, Window };

struct PlayerSettings {
    ShowMode show = ShowMode::FullScreen;
    // 0 x 0: never resized; the window starts at the size of the picture res.cfg asks for.
    int windowWidth = 0;
    int windowHeight = 0;
    int volumePercent = 100;
    bool muted = false;
    bool invertY = false;
};

// What this run uses: the file's settings, with the command line's one-run choices on top.
extern PlayerSettings playerSettings;

// Reads the file into this run's settings and into the remembered ones. Lines it cannot use are
// skipped with one line on standard error; a name that is not a regular file is neither read nor
// ever written in this run.
void readPlayerSettings();

// Choices the player makes in the game: they hold for this run and are written to the file at
// once. A file that cannot be written costs only the memory of the choice (one line on standard
// error, once).
void rememberShowMode(ShowMode show);
void rememberWindowSize(int width, int height);
void rememberVolume(int percent, bool muted);
// Every setting of this run becomes a remembered one (--save). False when it could not be written.
bool saveAllPlayerSettings();

// The file's rules, apart from the file, so they can be checked without one.
struct SettingsReading {
    int skippedLines = 0;
    int firstSkippedLine = 0; // 1-based
    std::string firstSkippedText;
};
SettingsReading parsePlayerSettings(const std::string& text, PlayerSettings* settings);
std::string formatPlayerSettings(const PlayerSettings& settings);

// The largest window side the file may name: anything larger is no screen's.
constexpr int kLargestWindowSide = 16384;
