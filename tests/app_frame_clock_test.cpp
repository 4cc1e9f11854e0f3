#include <gtest/gtest.h>

#include <cstdint>

#include "app/frame_clock.h"
#include "support/manual_clock.h"

namespace {

class AppFrameClock : public ::testing::Test {
  protected:
    ManualClock fake;
};

} // namespace

TEST_F(AppFrameClock, CounterModeMeasuresDtFromTheCounter) {
    fake.count = 5000000;
    startFrameClock();
    EXPECT_TRUE(frameClock.usePerfCounter);
    EXPECT_FLOAT_EQ(frameClock.msPerCount, 0.001f);
    fake.count += 16667;
    EXPECT_NEAR(advanceFrameClock(), 0.016667f, 1e-6f);
    EXPECT_EQ(frameClock.lastCount, 5016667);
    // A long pause is measured in full: there is no clamp.
    fake.count += 3 * 1000000;
    EXPECT_NEAR(advanceFrameClock(), 3.0f, 1e-4f);
}

TEST_F(AppFrameClock, StartForgetsTheEarlierRun) {
    startFrameClock();
    for (int i = 0; i < 50; ++i) {
        fake.count += 20000;
        advanceFrameClock();
    }
    ASSERT_GT(frameClock.fps, 0u);
    startFrameClock();
    EXPECT_EQ(frameClock.fps, 0u);
    EXPECT_EQ(frameClock.framesInWindow, 0u);
}

// At 60 frames per second for six seconds, on either clock: 0 for the first 600 ms, then 36 or 37,
// changing only as a window closes.
TEST_F(AppFrameClock, FpsIsFramesPerWindowOfAtLeast600MsOnEitherClock) {
    for (bool counter : {true, false}) {
        SCOPED_TRACE(counter ? "counter" : "milliseconds");
        fake.hasCounter = counter;
        fake.count = 0;
        fake.ms = 500;
        startFrameClock();
        std::uint32_t lastFps = 0;
        for (int frame = 1; frame <= 360; ++frame) {
            const int elapsedMs = frame * 1000 / 60;
            fake.count = frame * 1000000LL / 60;
            fake.ms = 500 + std::uint32_t(elapsedMs);
            advanceFrameClock();
            if (elapsedMs < 600) {
                EXPECT_EQ(frameClock.fps, 0u) << "frame " << frame;
            } else {
                EXPECT_GE(frameClock.fps, 36u) << "frame " << frame;
                EXPECT_LE(frameClock.fps, 37u) << "frame " << frame;
            }
            if (frameClock.fps != lastFps) {
                EXPECT_EQ(frameClock.framesInWindow, 0u) << "frame " << frame;
            }
            lastFps = frameClock.fps;
        }
    }
}

TEST_F(AppFrameClock, MillisecondModeWhenThereIsNoCounter) {
    fake.hasCounter = false;
    fake.ms = 1000;
    startFrameClock();
    EXPECT_FALSE(frameClock.usePerfCounter);
    EXPECT_EQ(frameClock.lastMs, 1000u);
    fake.ms = 1017;
    EXPECT_NEAR(advanceFrameClock(), 0.017f, 1e-6f);
    // A counter that claims to exist with no frequency would give infinite frames.
    fake.hasCounter = true;
    fake.frequency = 0;
    startFrameClock();
    EXPECT_FALSE(frameClock.usePerfCounter);
    fake.ms += 20;
    EXPECT_NEAR(advanceFrameClock(), 0.020f, 1e-6f);
}

TEST_F(AppFrameClock, MillisecondModeSurvivesTheWrapOfThe32BitCount) {
    fake.hasCounter = false;
    fake.ms = 0xFFFFFFF0u;
    startFrameClock();
    fake.ms += 32; // wraps to 16
    EXPECT_NEAR(advanceFrameClock(), 0.032f, 1e-6f);
    // The FPS window is timed across the wrap too.
    std::uint32_t frames = 1;
    while (frameClock.fps == 0 && frames < 100) {
        fake.ms += 16;
        advanceFrameClock();
        ++frames;
    }
    // 600 ms at 16 ms a frame (the first one 32): closed by the 37th frame, not at once.
    EXPECT_EQ(frames, 37u);
    EXPECT_EQ(frameClock.fps, 37u);
}
