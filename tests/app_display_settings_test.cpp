#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/display_settings.h"
#include "app/settings_save.h"
#include "platform/messages/message_box.h"

namespace {

// Each test runs in a fresh temporary folder, since the file is always "res.cfg" in the working
// directory.
class AppDisplaySettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(previousDirectory, sizeof previousDirectory), nullptr);
        char pattern[] = "/tmp/kavo-res-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ASSERT_EQ(chdir(directory.c_str()), 0);
        displaySettings = DisplaySettings{};
    }
    void TearDown() override {
        std::remove("res.cfg");
        EXPECT_EQ(chdir(previousDirectory), 0);
        std::remove("settings.cfg");
        rmdir(directory.c_str());
        displaySettings = DisplaySettings{};
        commandLine = CommandLine{};
    }
    static void writeFile(const std::string& text) {
        std::ofstream("res.cfg", std::ios::binary) << text;
    }
    static std::string readFile() {
        std::ifstream file("res.cfg", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void expectSwitches(int vertexBuffers, int samples, int background) {
        EXPECT_EQ(displaySettings.useVertexBuffers, vertexBuffers);
        EXPECT_EQ(displaySettings.multisampleSamples, samples);
        EXPECT_EQ(displaySettings.showBackground, background);
    }
    static void expectMode(unsigned width, unsigned height, unsigned bits, unsigned refresh) {
        EXPECT_EQ(displaySettings.width, width);
        EXPECT_EQ(displaySettings.height, height);
        EXPECT_EQ(displaySettings.bitsPerPixel, bits);
        EXPECT_EQ(displaySettings.refreshRate, refresh);
        EXPECT_EQ(displayMode.width, width);
        EXPECT_EQ(displayMode.height, height);
        EXPECT_EQ(displayMode.bitsPerPixel, bits);
        EXPECT_EQ(displayMode.refreshRate, refresh);
    }

    char previousDirectory[PATH_MAX] = {};
    std::string directory;
};

const char* const kDefaultFile =
    "1024 768 32 \t// resolution, bitrate\n"
    "85 \t\t// refresh rate\n"
    "1 \t\t// vertex buffer; 0 - off, 1 - on\n"
    "2 \t\t// multisampling; 0 - off, 2,4,8,16,... - number of samples\n"
    "1 \t\t// background, 0 - off, 1 - on\n";

} // namespace

TEST_F(AppDisplaySettings, MissingFileIsWrittenWithTheDefaultsAndReadBack) {
    readDisplaySettings();
    EXPECT_EQ(readFile(), kDefaultFile);
    expectMode(1024, 768, 32, 85);
    expectSwitches(1, 2, 1);
    displaySettings = DisplaySettings{};
    readDisplaySettings();
    EXPECT_EQ(readFile(), kDefaultFile);
    expectMode(1024, 768, 32, 85);
    expectSwitches(1, 2, 1);
}

TEST_F(AppDisplaySettings, BareNumbersWithoutComments) {
    writeFile("800 600 16\n60\n0\n4\n0\n");
    readDisplaySettings();
    expectMode(800, 600, 16, 60);
    expectSwitches(0, 4, 0);
}

TEST_F(AppDisplaySettings, ShortFileKeepsTheSwitchesAndResetsTheMode) {
    writeFile("800 600 16\n60\n");
    readDisplaySettings();
    expectMode(800, 600, 16, 60);
    expectSwitches(0, 0, 1);
    // A later read keeps the switches it cannot read, but starts the mode from the defaults.
    writeFile("640 480 24 // mode\n1\n8\n0\n");
    readDisplaySettings();
    expectMode(640, 480, 24, 1);
    expectSwitches(8, 0, 1);
    writeFile("");
    readDisplaySettings();
    expectMode(1024, 768, 32, 85);
    expectSwitches(8, 0, 1);
}

TEST_F(AppDisplaySettings, UnreadableValueKeepsItsFieldAndTheNextLineIsStillRead) {
    writeFile("800 600 16 // mode\n75 // rate\non // vertex buffer\n4 // samples\n0 // bg\n");
    readDisplaySettings();
    expectMode(800, 600, 16, 75);
    expectSwitches(0, 4, 0);
    // A bad height leaves the rest of line 1 at its defaults too.
    writeFile("800 tall 16\n60\n");
    readDisplaySettings();
    expectMode(800, 768, 32, 60);
    // Negative numbers in the mode turn into huge ones, which the display will refuse.
    writeFile("-800 600 16\n60\n");
    readDisplaySettings();
    EXPECT_EQ(displaySettings.width, 4294966496u);
}

TEST_F(AppDisplaySettings, OverlongCommentShiftsTheLaterValuesByOneLine) {
    writeFile("800 600 16 //" + std::string(300, 'x') + "\n60\n1\n4\n0\n");
    readDisplaySettings();
    // The comment's tail is where the refresh rate is looked for; each later value comes from the
    // line before its own.
    expectMode(800, 600, 16, 85);
    expectSwitches(60, 1, 4);
}

TEST_F(AppDisplaySettings, DamagedFilesNeverStopTheRead) {
    // Binary bytes and a file cut short in the middle of a number read what they can.
    writeFile(std::string("800 600\0\xff\xfe\n60\n\x01\x02", 14));
    readDisplaySettings();
    expectMode(800, 600, 32, 60);
    expectSwitches(0, 0, 1);
    writeFile("");
    readDisplaySettings();
    expectMode(1024, 768, 32, 85);
    expectSwitches(0, 0, 1);
    std::remove("res.cfg");

    // A folder in the file's place is not overwritten: the settings of a file that cannot be
    // opened, and one line that names it, however often it is read.
    std::vector<std::string> lines;
    platform::setDetailCapture([&](const char* text) { lines.push_back(text); });
    ASSERT_EQ(mkdir("res.cfg", 0755), 0);
    readDisplaySettings();
    readDisplaySettings();
    platform::setDetailCapture(nullptr);
    expectMode(1024, 768, 32, 85);
    expectSwitches(1, 2, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], directory + "/res.cfg: not a regular file; it is left as it is, and the "
                                    "default settings are used");
    EXPECT_EQ(rmdir("res.cfg"), 0);
}

TEST_F(AppDisplaySettings, UnwritableFolderStillStartsWithTheDefaultsAndSaysSoOnce) {
    // Nobody, not even root, can create a file in /proc.
    ASSERT_EQ(chdir("/proc"), 0);
    std::vector<std::string> lines;
    platform::setDetailCapture([&lines](const char* text) { lines.push_back(text); });
    readDisplaySettings();
    readDisplaySettings(); // as the multisample pass does
    platform::setDetailCapture(nullptr);
    EXPECT_NE(access("res.cfg", F_OK), 0);
    expectMode(1024, 768, 32, 85);
    expectSwitches(1, 2, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("res.cfg could not be written as /proc/res.cfg (", 0), 0u) << lines[0];
}

// A refused mode is named as the player wrote it, not as "%u" took it.
TEST_F(AppDisplaySettings, TheSizeIsNamedAsWritten) {
    const struct {
        const char* file;
        const char* named;
    } cases[] = {
        {"-800 600 32\n", "-800x600"},
        {" +0800\t99999999999\n", "+0800x99999999999"},
        {"800 x\n", "800x768"},
        {"", "1024x768"},
    };
    for (const auto& c : cases) {
        writeFile(c.file);
        readDisplaySettings();
        EXPECT_EQ(displaySizeAsWritten(), c.named) << c.file;
    }
}

TEST_F(AppDisplaySettings, MissingFileIsNeverWrittenThroughALink) {
    // A link to nowhere in the file's place, as someone who may write to the folder could leave
    // it: the game starts with the defaults of a missing file and creates nothing where it points.
    ASSERT_EQ(mkdir("elsewhere", 0755), 0);
    ASSERT_EQ(symlink("elsewhere/victim", "res.cfg"), 0);
    readDisplaySettings();
    EXPECT_NE(access("elsewhere/victim", F_OK), 0);
    expectMode(1024, 768, 32, 85);
    expectSwitches(1, 2, 1);
    std::remove("res.cfg");
    EXPECT_EQ(rmdir("elsewhere"), 0);
    // Nor is the new file it wrote left behind.
    EXPECT_EQ(rmdir(directory.c_str()), 0);
}

// --size, --samples and --no-background hold for the run without touching the file; --save then
// writes the file whole in its own format, which reads back the same.
TEST_F(AppDisplaySettings, CommandLineLiesOverTheFileAndSaveWritesItBackInItsFormat) {
    readDisplaySettings();
    EXPECT_EQ(formatDisplaySettings(displaySettings), kDefaultFile);
    const char* arguments[] = {"kavo-ship", "--size",          "800x600", "--samples",
                               "0",         "--no-background", "--save"};
    std::string error;
    ASSERT_TRUE(parseCommandLine(7, arguments, &commandLine, &error)) << error;
    readDisplaySettings();
    expectMode(800, 600, 32, 85);
    expectSwitches(1, 0, 0);
    EXPECT_EQ(readFile(), kDefaultFile);

    saveCommandLineSettings(commandLine);
    commandLine = CommandLine{};
    EXPECT_EQ(readFile(), "800 600 32 \t// resolution, bitrate\n"
                          "85 \t\t// refresh rate\n"
                          "1 \t\t// vertex buffer; 0 - off, 1 - on\n"
                          "0 \t\t// multisampling; 0 - off, 2,4,8,16,... - number of samples\n"
                          "0 \t\t// background, 0 - off, 1 - on\n");
    displaySettings = DisplaySettings{};
    readDisplaySettings();
    expectMode(800, 600, 32, 85);
    expectSwitches(1, 0, 0);
}
