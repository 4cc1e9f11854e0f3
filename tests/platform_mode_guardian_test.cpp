// The mode guardian's rules, with a screen of our own instead of an X server.
#include <gtest/gtest.h>

#include <functional>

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
        lit_ = true;
    }
    bool litAsRemembered() override { return lit_; }
    // What the dead program had queued takes effect while the guardian waits for its window.
    void waitUntilWindowGone(unsigned long window) override {
        waitedFor_ = window;
        if (queued_)
            queued_();
        queued_ = nullptr;
    }
    void show(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int width_ = 1024, height_ = 768;
    bool readable_ = true;
    bool lit_ = true;
    int restores_ = 0;
    unsigned long waitedFor_ = 0;
    std::function<void()> queued_;
};

class ModeGuardianTest : public ::testing::Test {
  protected:
    FakeScreen screen_;
    platform::ModeGuardian guardian_{screen_};

    void programSwitchesTo(int width, int height) {
        guardian_.hear(platform::switchingLine(width, height, 77));
        screen_.show(width, height);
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
    for (const char* line :
         {"", "switching", "switching 800 600", "switching 0 600 7", "switching -8 600 7",
          "switching 800 600 7 1", "restored ", "Switching 800 600 7"})
        guardian_.hear(line);
    screen_.show(800, 600);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 0);
    // The latest switch is the one that counts.
    guardian_.hear(platform::switchingLine(640, 480, 7));
    programSwitchesTo(800, 600);
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 1);
}

// Killed right after it asked for its mode: the switch, still in the server's queue, or left
// half-way (outputs dark, the screen not yet resized), is undone all the same.
TEST_F(ModeGuardianTest, AProgramDeadBeforeItsSwitchTookEffectHasItUndone) {
    guardian_.hear(platform::switchingLine(800, 600, 4242));
    screen_.queued_ = [this] { screen_.show(800, 600); };
    guardian_.programGone();
    EXPECT_EQ(screen_.waitedFor_, 4242u);
    EXPECT_EQ(screen_.restores_, 1);

    guardian_.hear(platform::switchingLine(800, 600, 4242));
    screen_.queued_ = [this] { screen_.lit_ = false; };
    guardian_.programGone();
    EXPECT_EQ(screen_.restores_, 2);
}
