// The player's pause through the window procedure and the main loop: nothing moves or is read
// while paused, the picture is drawn again only when something on it changes, and the world goes
// on with an ordinary frame's step.
#include <gtest/gtest.h>

#include <cstring>

#include "app/frame_clock.h"
#include "app/key_state.h"
#include "app/main_loop.h"
#include "app/object_list.h"
#include "app/pause.h"
#include "app_test_objects.h"
#include "game/game_state.h"
#include "platform/input/events.h"
#include "support/gl_test.h"
#include "support/manual_clock.h"

using apptest::callLog;
using apptest::RecordingObject;

namespace {

using Log = std::vector<std::string>;

class AppPause : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        isRunning = true;
        isActive = true;
        object = new RecordingObject("o0");
        appendObject(object);
        startFrameClock();
        callLog().clear();
    }
    void TearDown() override {
        if (gamePaused)
            togglePause();
        clearObjectList();
        std::memset(keyState, 0, sizeof keyState);
        helpVisible = false;
        callLog().clear();
    }
    // The message, then the passes until the queue is empty and one more has run.
    void send(platform::MessageType type, std::uint32_t wParam = 0) {
        platform::WindowMessage message;
        message.type = type;
        message.wParam = wParam;
        platform::postMessage(message);
        runLoopPass();
    }
    void press(std::uint32_t key) { send(platform::MessageType::KeyDown, key); }
    void release(std::uint32_t key) { send(platform::MessageType::KeyUp, key); }
    // One pass with the clock a frame (16 ms) further on.
    Log frame() {
        callLog().clear();
        fake.count += 16000;
        runLoopPass();
        return callLog();
    }

    ManualClock fake;
    RecordingObject* object = nullptr;
};

} // namespace

TEST_F(AppPause, TheWorldStandsStillUntilThePauseKeyAgainAndGoesOnWithAFramesStep) {
    EXPECT_EQ(frame(), (Log{"o0.draw", "o0.update"}));
    press('P');
    ASSERT_TRUE(gamePaused);
    // The paused picture once, then nothing, however long the pause.
    EXPECT_EQ(frame(), (Log{"o0.draw"}));
    fake.count += 5 * 1000000;
    EXPECT_EQ(frame(), Log{});

    // Keys of the controls are not read; their releases still are.
    press(platform::vk::Space);
    release(platform::vk::Space);
    press('Q');
    EXPECT_EQ(keyState[platform::vk::Space], 0);
    EXPECT_EQ(keyState['Q'], 0);
    EXPECT_EQ(frame(), Log{});
    // F1 shows the help page at once.
    press(platform::vk::F1);
    EXPECT_TRUE(helpVisible);
    EXPECT_EQ(frame(), (Log{"o0.draw"}));
    // Losing the focus keeps the pause; back, the picture is drawn again.
    send(platform::MessageType::ActivateApp, 0);
    EXPECT_EQ(frame(), Log{});
    send(platform::MessageType::ActivateApp, 1);
    EXPECT_TRUE(gamePaused);
    EXPECT_EQ(frame(), (Log{"o0.draw"}));

    // The pause key's auto-repeat is not a second press; the Pause key works as P does.
    press('P');
    EXPECT_TRUE(gamePaused);
    release('P');
    press(platform::vk::Pause);
    EXPECT_FALSE(gamePaused);
    EXPECT_EQ(frame(), (Log{"o0.draw", "o0.update"}));
    EXPECT_NEAR(object->lastDt, 0.016f, 1e-6f)
        << "the first tick after the pause carried the pause";
    EXPECT_EQ(keyState['Q'], 0);
}
