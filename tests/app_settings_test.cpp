// The command line and the player's settings file: what each accepts, what it refuses with one
// line, and that the file is written whole and never through something that is not a file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/player_settings.h"
#include "support/bitmap_files.h"
#include "support/model_files.h"

namespace {

// Puts a program name in front because parseCommandLine takes argv-style arguments, where the
// options start at index 1; the vector is a by-value copy, so the caller's list is left as it was.
bool parse(std::vector<const char*> arguments, CommandLine* line, std::string* error) {
    arguments.insert(arguments.begin(), "kavo-ship");
    return parseCommandLine(int(arguments.size()), arguments.data(), line, error);
}

// Reads the whole file as one string, so tests can compare what was written with exact text.
std::string fileText(const char* name) {
    std::ifstream file(name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the test's body in a folder of its own, as the game runs in the player's folder.
class InPlayerFolder : public ::testing::Test {
  protected:
    // Moves into the temporary folder so that readPlayerSettings and the remember calls read and
    // write settings.cfg there. TearDown goes back to the remembered folder before folder_ is
    // destroyed along with the fixture.
    void SetUp() override {
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(folder_.path("").c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(previous_), 0); }

  private:
    TempFolder folder_;
    // This is the buffer getcwd fills; a working path longer than PATH_MAX makes getcwd return
    // null, and the ASSERT then stops SetUp.
    char previous_[PATH_MAX] = {};
};

} // namespace

// Each case is parsed on its own. For example, 4294967396 is 2^32 + 100: cut to 32 bits it would
// be the valid level 100, so refusing it shows the value is checked before it can wrap.
TEST(CommandLine, RefusesBadValuesWithOneLineNamingTheOption) {
    struct Case {
        std::vector<const char*> arguments;
        const char* errorStart; // null: accepted
    };
    const Case cases[] = {
        {{"--size", "0x0"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "99999x99999"}, "--size takes WIDTHxHEIGHT"},
        {{"--size=800x"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "-800x600"}, "--size takes WIDTHxHEIGHT"},
        {{"--size"}, "--size needs a value"},
        {{"--samples", "-3"}, "--samples takes a number of samples from 0"},
        {{"--volume", "101"}, "--volume takes a level from 0 to 100"},
        {{"--volume", "4294967396"}, "--volume takes a level from 0 to 100"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"800x600"}, "unknown option \"800x600\""},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--window", "--fullscreen"}, "--window and --fullscreen exclude each other"},
        {{"--size", "800x600", "--samples=0", "--volume", "0", "--save"}, nullptr},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        const bool accepted = parse(c.arguments, &line, &error);
        // On failure this prints the case's first argument together with the error text.
        EXPECT_EQ(accepted, c.errorStart == nullptr) << c.arguments[0] << ": " << error;
        if (c.errorStart) {
            // rfind(prefix, 0) returns 0 only when the error begins with the expected text, so
            // this is a prefix test.
            EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

TEST(CommandLine, OneRunChoicesGoOverTheRememberedOnes) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(
        parse({"--window", "--size", "800x600", "--volume=40", "--invert-y"}, &line, &error));
    ASSERT_TRUE(line.size);
    EXPECT_EQ(line.size->width, 800u);
    EXPECT_EQ(line.size->height, 600u);

    // Muted is set first so the test shows that a volume given on the command line also clears it.
    PlayerSettings settings;
    settings.muted = true;
    applyCommandLineToPlayerSettings(line, &settings);
    EXPECT_EQ(settings.show, ShowMode::Window);
    EXPECT_EQ(settings.volumePercent, 40);
    EXPECT_FALSE(settings.muted) << "asking for a level turns the sound on";
    EXPECT_TRUE(settings.invertY);
}

TEST(PlayerSettingsFile, UsesWhatItCanAndCountsTheRest) {
    const std::string text = "# comment\n"
                             "display = window\n"
                             "window-size = 1280x720\n"
                             "volume = 250\n" // out of range: skipped
                             "mute=yes\n"
                             "window-size = 0x600\n" // absurd: skipped, the earlier size stays
                             "colour = blue\n"       // unknown: skipped
                             "invert-y = no # trailing comment\n"
                             "\n";
    PlayerSettings settings;
    const SettingsReading reading = parsePlayerSettings(text, &settings);
    EXPECT_EQ(settings.show, ShowMode::Window);
    EXPECT_EQ(settings.windowWidth, 1280);
    EXPECT_EQ(settings.windowHeight, 720);
    EXPECT_EQ(settings.volumePercent, 100);
    EXPECT_TRUE(settings.muted);
    EXPECT_EQ(reading.skippedLines, 3);
    EXPECT_EQ(reading.firstSkippedLine, 4);
    EXPECT_EQ(reading.firstSkippedText, "volume = 250");

    // Formatting and reading back loses nothing: no line is skipped, and formatting again gives
    // the same text.
    PlayerSettings reread;
    EXPECT_EQ(parsePlayerSettings(formatPlayerSettings(settings), &reread).skippedLines, 0);
    EXPECT_EQ(formatPlayerSettings(reread), formatPlayerSettings(settings));
}

TEST_F(InPlayerFolder, RemembersOnlyTheChoicesTheGameRemembers) {
    { std::ofstream("settings.cfg") << "volume = 30\nfoo\n"; }
    CapturedMessages messages;
    readPlayerSettings();
    ASSERT_EQ(messages.details.size(), 1u);
    EXPECT_NE(messages.details[0].find("line 2"), std::string::npos) << messages.details[0];
    EXPECT_EQ(fileText("settings.cfg"), "volume = 30\nfoo\n") << "reading never rewrites";

    CommandLine oneRun;
    oneRun.show = ShowMode::Window;
    applyCommandLineToPlayerSettings(oneRun, &playerSettings);
    rememberVolume(60, false);
    PlayerSettings written;
    parsePlayerSettings(fileText("settings.cfg"), &written);
    EXPECT_EQ(written.volumePercent, 60);
    EXPECT_EQ(written.show, ShowMode::FullScreen) << "--window holds for one run only";
    EXPECT_EQ(playerSettings.show, ShowMode::Window);
}

// Each obstacle takes the name settings.cfg, so reading and both remember calls meet it. The
// choice must still hold in memory, the linked file's text must not change, and the obstacle must
// still be there afterwards.
TEST_F(InPlayerFolder, NeverWritesThroughWhatIsNotAFile) {
    struct Obstacle {
        const char* name;
        int (*make)();
    };
    const Obstacle obstacles[] = {
        {"a link to another file", [] { return symlink("elsewhere.txt", "settings.cfg"); }},
        {"a dangling link", [] { return symlink("nowhere/at/all", "settings.cfg"); }},
        {"a pipe", [] { return mkfifo("settings.cfg", 0600); }},
        {"a folder", [] { return mkdir("settings.cfg", 0700); }},
    };
    for (const Obstacle& obstacle : obstacles) {
        { std::ofstream("elsewhere.txt") << "the player's own\n"; }
        ASSERT_EQ(obstacle.make(), 0) << obstacle.name;
        CapturedMessages messages;
        readPlayerSettings();
        rememberShowMode(ShowMode::Window);
        rememberVolume(10, true);
        EXPECT_EQ(playerSettings.show, ShowMode::Window) << obstacle.name;
        EXPECT_EQ(fileText("elsewhere.txt"), "the player's own\n") << obstacle.name;
        // The read and the two remember calls together may report at most two lines.
        EXPECT_LE(messages.details.size(), 2u) << obstacle.name << ": one line, not one a choice";
        struct stat info {};
        // lstat examines the link itself rather than its target; for the dangling link, stat would
        // fail.
        ASSERT_EQ(lstat("settings.cfg", &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << obstacle.name << " was replaced";
        // unlink removes the links and the pipe; rmdir is needed only for the folder case.
        EXPECT_EQ(unlink("settings.cfg") == 0 || rmdir("settings.cfg") == 0, true);
    }
    // Nor is a half-made new file left beside it.
    std::vector<std::string> left;
    // Names starting with '.' are skipped, which drops "." and ".."; any other name besides
    // elsewhere.txt, such as a leftover new file, fails the check below.
    if (DIR* folder = opendir(".")) {
        while (dirent* entry = readdir(folder))
            if (entry->d_name[0] != '.')
                left.push_back(entry->d_name);
        closedir(folder);
    }
    EXPECT_EQ(left, std::vector<std::string>{"elsewhere.txt"});
}
