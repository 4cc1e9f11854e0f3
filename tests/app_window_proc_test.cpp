/*
 * Feeds messages straight to windowProc, or posts them for runLoopPass, and checks the shared key
 * table, the isActive and isRunning flags and the order of destructions in callLog. A key-down
 * sets its byte to 1. A key-up clears it at once only if releaseTapsSeenByControls has run since
 * the press; otherwise the key counts as a tap and is cleared by the next such call. Each fixture
 * resets these flags, the key table and the lists in TearDown because they outlive a test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/app_window.h"
#include "app/key_state.h"
#include "app/main_loop.h"
#include "app/object_list.h"
#include "app_test_objects.h"
#include "game/game_state.h"
#include "game/overlay.h"
#include "platform/input/events.h"
#include "support/gl_test.h"

using apptest::callLog;
using apptest::RecordingEffect;
using apptest::RecordingObject;

namespace {

using Log = std::vector<std::string>;

// Only the type and wParam are set; every other field keeps its default.
platform::WindowMessage message(platform::MessageType type, std::uint32_t wParam = 0) {
    platform::WindowMessage result;
    result.type = type;
    result.wParam = wParam;
    return result;
}

// The destructor logs, so teardown order shows in callLog next to the object's and effect's
// destructions.
class CountedOverlay : public Overlay {
  public:
    ~CountedOverlay() override { callLog().push_back("overlay.destroyed"); }
    void draw() override {}
    void update(float) override {}
};

// A world of one object, one effect and the overlay, as after start-up; no window or context.
class AppWindowProc : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(keyState, 0, sizeof keyState);
        releaseTapsSeenByControls(); // no tap left over from another test
        isRunning = true;
        isActive = true;
        appendObject(new RecordingObject("o0"));
        appendEffect(new RecordingEffect("e0"));
        overlay = new CountedOverlay;
        callLog().clear();
    }
    // shutDown tears down whatever a test left. Draining the queue keeps a posted message from
    // reaching the next test's runLoopPass.
    void TearDown() override {
        shutDown();
        isRunning = true;
        isActive = true;
        std::memset(keyState, 0, sizeof keyState);
        platform::WindowMessage leftOver;
        while (platform::peekMessage(&leftOver)) {
        }
        callLog().clear();
    }
    static void expectTornDown() {
        EXPECT_FALSE(isRunning);
        EXPECT_EQ(overlay, nullptr);
        EXPECT_EQ(objectList.head, nullptr);
        EXPECT_EQ(effectList.head, nullptr);
        // Teardown destroys the overlay first, then the objects, then the effects.
        EXPECT_EQ(callLog(), (Log{"overlay.destroyed", "o0.destroyed", "e0.destroyed"}));
    }
};

} // namespace

TEST_F(AppWindowProc, KeysSetAndClearTheirByte) {
    windowProc(message(platform::MessageType::KeyDown, platform::vk::Numpad8));
    windowProc(message(platform::MessageType::KeyDown, platform::vk::Space));
    EXPECT_EQ(keyState[platform::vk::Numpad8], 1);
    EXPECT_EQ(keyState[platform::vk::Space], 1);
    // From here Numpad8 and Space count as seen by the controls, so a key-up clears its byte
    // immediately.
    releaseTapsSeenByControls();
    // Auto-repeat is just another key-down; a key the controls have seen is released at once.
    windowProc(message(platform::MessageType::KeyDown, platform::vk::Numpad8));
    windowProc(message(platform::MessageType::KeyUp, platform::vk::Numpad8));
    EXPECT_EQ(keyState[platform::vk::Numpad8], 0);
    EXPECT_EQ(keyState[platform::vk::Space], 1);
    // A code beyond the table is ignored instead of written past its end.
    windowProc(message(platform::MessageType::KeyDown, 256));
    windowProc(message(platform::MessageType::KeyUp, 256));
    windowProc(message(platform::MessageType::KeyDown, 0xFFFFFFFFu));
    windowProc(message(platform::MessageType::Other, 0));
    EXPECT_TRUE(isRunning);
    // Ignored messages neither stop the game nor cause any draw, update or destruction.
    EXPECT_TRUE(callLog().empty());
}

// A key pressed and released between two controls passes is down for exactly the next one.
TEST_F(AppWindowProc, ATapBetweenTwoControlsPassesIsSeenByOne) {
    windowProc(message(platform::MessageType::KeyDown, platform::vk::F1));
    windowProc(message(platform::MessageType::KeyUp, platform::vk::F1));
    EXPECT_EQ(keyState[platform::vk::F1], 1);
    // The first call releases the tapped F1; the second finds nothing pending.
    releaseTapsSeenByControls();
    EXPECT_EQ(keyState[platform::vk::F1], 0);
    releaseTapsSeenByControls();
    EXPECT_EQ(keyState[platform::vk::F1], 0);

    // Pressed again before the pass that releases it: held, and released as usual afterwards.
    windowProc(message(platform::MessageType::KeyDown, 'W'));
    windowProc(message(platform::MessageType::KeyUp, 'W'));
    // Pressing again before the pass cancels the pending release, so the pass leaves W held.
    windowProc(message(platform::MessageType::KeyDown, 'W'));
    releaseTapsSeenByControls();
    EXPECT_EQ(keyState['W'], 1);
    windowProc(message(platform::MessageType::KeyUp, 'W'));
    EXPECT_EQ(keyState['W'], 0);

    // Auto-repeats of a key the controls saw down do not make its release wait.
    windowProc(message(platform::MessageType::KeyDown, platform::vk::Numpad4));
    releaseTapsSeenByControls();
    // A repeated key-down of a key the controls saw does not turn it back into a tap.
    windowProc(message(platform::MessageType::KeyDown, platform::vk::Numpad4));
    windowProc(message(platform::MessageType::KeyUp, platform::vk::Numpad4));
    EXPECT_EQ(keyState[platform::vk::Numpad4], 0);
}

TEST_F(AppWindowProc, EscapeTearsDownAtOnce) {
    windowProc(message(platform::MessageType::KeyDown, platform::vk::Escape));
    EXPECT_EQ(keyState[platform::vk::Escape], 1);
    expectTornDown();
}

TEST_F(AppWindowProc, CloseTearsDownAndASecondCloseIsHarmless) {
    windowProc(message(platform::MessageType::Close));
    expectTornDown();
    callLog().clear();
    windowProc(message(platform::MessageType::Close));
    EXPECT_TRUE(callLog().empty());
}

// Both 1 and 2 activate, while 3 deactivates, so the rule is not simply wParam being non-zero.
TEST_F(AppWindowProc, ActivationFollowsTheForeground) {
    windowProc(message(platform::MessageType::ActivateApp, 0));
    EXPECT_FALSE(isActive);
    windowProc(message(platform::MessageType::ActivateApp, 0));
    EXPECT_FALSE(isActive);
    windowProc(message(platform::MessageType::ActivateApp, 2));
    EXPECT_TRUE(isActive);
    windowProc(message(platform::MessageType::ActivateApp, 1));
    EXPECT_TRUE(isActive);
    windowProc(message(platform::MessageType::ActivateApp, 3));
    EXPECT_FALSE(isActive);
    EXPECT_TRUE(isRunning);
}

namespace {

// Derives from GlTest because runLoopPass draws; TearDown clears both lists for the same reason.
class AppLoopPass : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        isRunning = true;
        isActive = true;
        appendObject(new RecordingObject("o0"));
        callLog().clear();
    }
    void TearDown() override {
        clearObjectList();
        clearEffectList();
        isRunning = true;
        isActive = true;
        std::memset(keyState, 0, sizeof keyState);
        callLog().clear();
    }
};

} // namespace

// A pass that handles a message runs no frame; the next pass draws, then updates.
TEST_F(AppLoopPass, APendingMessageIsHandledInsteadOfAFrame) {
    platform::postMessage(message(platform::MessageType::KeyDown, platform::vk::F1));
    runLoopPass();
    EXPECT_EQ(keyState[platform::vk::F1], 1);
    EXPECT_TRUE(callLog().empty());
    runLoopPass();
    EXPECT_EQ(callLog(), (Log{"o0.draw", "o0.update"}));
}

TEST_F(AppLoopPass, NothingMovesWhileInTheBackground) {
    isActive = false;
    runLoopPass();
    EXPECT_TRUE(callLog().empty());
}

// The object is destroyed in the pass that handles Escape, and no draw follows, since the loop
// stops once isRunning is false.
TEST_F(AppLoopPass, EscapeEndsTheLoopWithNoFurtherFrame) {
    platform::postMessage(message(platform::MessageType::KeyDown, platform::vk::Escape));
    while (isRunning)
        runLoopPass();
    EXPECT_EQ(callLog(), (Log{"o0.destroyed"}));
}

// Two posted messages take two passes. On the third pass, the controls see F1 down once, which
// toggles help and then releases F1. helpVisible is restored because it is shared state.
TEST_F(AppLoopPass, ATapBetweenTwoFramesReachesTheControls) {
    const bool helpBefore = helpVisible;
    platform::postMessage(message(platform::MessageType::KeyDown, platform::vk::F1));
    platform::postMessage(message(platform::MessageType::KeyUp, platform::vk::F1));
    runLoopPass();
    runLoopPass();
    EXPECT_TRUE(callLog().empty());
    runLoopPass();
    EXPECT_EQ(callLog(), (Log{"o0.draw", "o0.update"}));
    EXPECT_NE(helpVisible, helpBefore);
    EXPECT_EQ(keyState[platform::vk::F1], 0);
    helpVisible = helpBefore;
}
