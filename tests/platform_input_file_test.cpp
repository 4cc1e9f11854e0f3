// A pipe in the place of an input file would keep the game waiting in its open for a writer that
// never comes. Each reader of the player's folder must take it for a file it cannot read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "app/display_settings.h"
#include "scene/bmp_image.h"
#include "scene/model_loader.h"
#include "support/bitmap_files.h"
#include "support/model_files.h"

TEST(PlatformInputFile, PipesInPlaceOfInputFilesAreNeverWaitedOn) {
    TempFolder folder;
    char previous[PATH_MAX] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.path("").c_str()), 0);
    for (const char* name : {"res.cfg", "ship.3ds", "tzlogo.bmp"})
        ASSERT_EQ(mkfifo(name, 0600), 0) << name;
    // Should a reader wait after all, the alarm ends the test binary instead of hanging it.
    alarm(60);

    displaySettings = DisplaySettings{};
    readDisplaySettings();
    // The settings of a file that cannot be opened, and the pipe left as it was.
    EXPECT_EQ(displaySettings.width, 1024u);
    EXPECT_EQ(displaySettings.multisampleSamples, 2);
    struct stat info {};
    ASSERT_EQ(lstat("res.cfg", &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    EXPECT_EQ(loadModelFile("ship.3ds"), nullptr);
    {
        CapturedMessages messages;
        EXPECT_EQ(loadDibImage("tzlogo.bmp"), nullptr);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], "Failed to open DIB file tzlogo.bmp.\n");
    }
    alarm(0);
    displaySettings = DisplaySettings{};
    EXPECT_EQ(chdir(previous), 0);
}
