// The mode guardian's rules, with a screen of our own instead of an X server.
#include <gtest/gtest.h>

#include "platform/guardian/mode_guardian.h"

namespace {

class FakeScreen : public platform::DesktopModes {
  public:
    bool currentSize(int* width, int* height) override {
        *width = width_;
        *height = height_;
        return readable_;
    }
    void restoreDesktop() override {
        ++restores_;
        width_ = 1024;
        height_ = 768;
    }
    void show(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int width_ = 1024, height_ = 768;
    bool readable_ = true;
    int restores_ = 0;
};

class ModeGuardianTest : public ::testing::Test {
  protected:
    FakeScreen screen_;
    platform::ModeGuardian guardian_{screen_};

    void programSwitchesTo(int width, int height) {
        screen_.show(width, height);
        guardian_.hear(platform::switchedLine(width, height));
    }
};

} // namespace

TEST_F(ModeGuardianTest, AProgramGoneInItsModeGetsTheDesktopBackOnce) {
    programSwitchesTo(800, 600);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 1);
    EXPECT_EQ(screen_.width_, 1024);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 1);
}

TEST_F(ModeGuardianTest, AProgramThatGaveTheModeBackChangesNothing) {
    programSwitchesTo(800, 600);
    guardian_.hear(platform::kRestoredLine);
    screen_.show(1024, 768);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 0);

    // Back in the foreground, then gone: its mode is undone again.
    programSwitchesTo(800, 600);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 1);
}

TEST_F(ModeGuardianTest, AModeThePlayerChoseMeanwhileIsLeftAlone) {
    programSwitchesTo(800, 600);
    screen_.show(1280, 1024);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 0);

    programSwitchesTo(800, 600);
    screen_.readable_ = false;
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 0);
}

TEST_F(ModeGuardianTest, OnlyWellFormedLinesCount) {
    for (const char* line : {"", "switched", "switched 800", "switched 0 600", "switched -8 600",
                             "switched 800 600 1", "restored ", "Switched 800 600"})
        guardian_.hear(line);
    screen_.show(800, 600);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 0);
    // The latest switch is the one that counts.
    guardian_.hear(platform::switchedLine(640, 480));
    programSwitchesTo(800, 600);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 1);
}
