// A game pad flying the game: software pads through the real event pump and the real controls.
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "app/main_loop.h"
#include "app/player_settings.h"
#include "platform/input/events.h"
#include "platform/input/virtual_pad.h"
#include "support/controls_fixture.h"

using platform::PadAxis;
using platform::PadButton;

namespace {

// Handles every pending event the way the main loop does between two frames; true when one of
// them asked the program to close.
bool pumpEvents() {
    bool closeAsked = false;
    platform::WindowMessage message;
    for (int round = 0; round < 4; ++round)
        while (platform::peekMessage(&message))
            closeAsked = closeAsked || message.type == platform::MessageType::Close;
    return closeAsked;
}

// Unplugs the pads and forgets any press they left unread, so the next test starts with none.
void unplugAll(std::vector<int>* pads) {
    for (int pad : *pads)
        platform::detachVirtualPad(pad);
    pads->clear();
    pumpEvents();
    platform::takeGamePadState();
}

// The share of the full rate that an axis deflected by `value` asks for.
float shareBeyond(float value, float deadZone) {
    return value <= deadZone ? 0.0f : (value - deadZone) / (1.0f - deadZone);
}

} // namespace

class PadControlsTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        pad = plugIn();
        if (pad < 0)
            GTEST_SKIP() << "no controller support";
        runFrame();
        ASSERT_EQ(platform::connectedGamePads(), 1);
    }
    void TearDown() override {
        unplugAll(&pads);
        EXPECT_EQ(platform::connectedGamePads(), 0);
        ControlsTest::TearDown();
    }
    int plugIn() {
        const int number = platform::attachVirtualPad();
        if (number >= 0)
            pads.push_back(number);
        return number;
    }
    void hold(PadButton button, int which = -1) {
        platform::setVirtualPadButton(which < 0 ? pad : which, button, true);
    }
    void letGo(PadButton button, int which = -1) {
        platform::setVirtualPadButton(which < 0 ? pad : which, button, false);
    }
    void deflect(PadAxis axis, float value, int which = -1) {
        platform::setVirtualPadAxis(which < 0 ? pad : which, axis, value);
    }
    // Down and up again between two frames.
    void tap(PadButton button) {
        hold(button);
        pumpEvents();
        letGo(button);
    }

    int pad = -1;
    std::vector<int> pads;
};

// The left stick's share of the key's turn rate: none inside the dead zone, a linear share
// beyond it, all of it at full deflection; the shoulders roll at the full rate. For a ship
// (2 degrees in a tenth of a second) and for the free camera (10).
TEST_F(PadControlsTest, StickDeflectionScalesTheTurnRate) {
    struct StickInput {
        PadAxis axis;
        float sign;
        Vec3 turn; // nose to the right, nose up, right wing up, in units of the full rate
    };
    const StickInput inputs[] = {{PadAxis::LeftX, 1, {1, 0, 0}},
                                 {PadAxis::LeftX, -1, {-1, 0, 0}},
                                 {PadAxis::LeftY, 1, {0, -1, 0}},
                                 {PadAxis::LeftY, -1, {0, 1, 0}}};
    const float deflections[] = {platform::kStickDeadZone * 0.9f, 0.5f, 1.0f};
    for (float rate : {2.0f, 10.0f}) {
        if (rate == 10.0f)
            freeTheCamera();
        for (const StickInput& input : inputs) {
            for (float deflection : deflections) {
                SCOPED_TRACE(testing::Message() << "axis " << int(input.axis) << " at "
                                                << input.sign * deflection << ", rate " << rate);
                const Vec3 turn = turnWhile([&] { deflect(input.axis, input.sign * deflection); },
                                            [&] { deflect(input.axis, 0.0f); });
                const float expected = rate * shareBeyond(deflection, platform::kStickDeadZone);
                EXPECT_NEAR(turn.x, input.turn.x * expected, 0.05f);
                EXPECT_NEAR(turn.y, input.turn.y * expected, 0.05f);
                EXPECT_NEAR(turn.z, 0.0f, 0.05f);
            }
        }
        for (PadButton shoulder : {PadButton::LeftShoulder, PadButton::RightShoulder}) {
            const Vec3 turn = turnWhile([&] { hold(shoulder); }, [&] { letGo(shoulder); });
            const float roll = shoulder == PadButton::LeftShoulder ? rate : -rate;
            EXPECT_NEAR(turn.z, roll, 0.05f);
            EXPECT_NEAR(turn.x, 0.0f, 0.05f);
        }
    }
}

// --invert-y flips the stick's vertical, for a ship and for the free camera, and nothing else.
TEST_F(PadControlsTest, InvertYFlipsOnlyTheSticksVertical) {
    playerSettings.invertY = true;
    for (float rate : {2.0f, 10.0f}) {
        if (rate == 10.0f)
            freeTheCamera();
        const Vec3 pushedUp = turnWhile([&] { deflect(PadAxis::LeftY, -1.0f); },
                                        [&] { deflect(PadAxis::LeftY, 0.0f); });
        EXPECT_NEAR(pushedUp.y, -rate, 0.05f);
        const Vec3 pushedRight = turnWhile([&] { deflect(PadAxis::LeftX, 1.0f); },
                                           [&] { deflect(PadAxis::LeftX, 0.0f); });
        EXPECT_NEAR(pushedRight.x, rate, 0.05f);
    }
    playerSettings.invertY = false;
}

// The triggers scale the engine's power change up to the keys' one unit per second, and fly the
// free camera up to the keys' 10 units per second.
TEST_F(PadControlsTest, TriggersScaleThePowerChangeAndFlyTheFreeCamera) {
    struct Pull {
        PadAxis trigger;
        float amount;
        float share; // of the full rate; negative lowers
    };
    const float half = shareBeyond(0.5f, platform::kTriggerDeadZone);
    const Pull pulls[] = {{PadAxis::RightTrigger, 1.0f, 1.0f},
                          {PadAxis::RightTrigger, 0.5f, half},
                          {PadAxis::RightTrigger, platform::kTriggerDeadZone * 0.9f, 0.0f},
                          {PadAxis::LeftTrigger, 1.0f, -1.0f},
                          {PadAxis::LeftTrigger, 0.5f, -half}};
    for (const Pull& pull : pulls) {
        SCOPED_TRACE(testing::Message()
                     << "trigger " << int(pull.trigger) << " at " << pull.amount);
        mainShip->enginePower = 5.0f;
        deflect(pull.trigger, pull.amount);
        runFrame(0.1f);
        EXPECT_NEAR(mainShip->enginePower, 5.0f + 0.1f * pull.share, 1e-5f);
        deflect(pull.trigger, 0.0f);
        runFrame(0.1f);
        EXPECT_NEAR(mainShip->enginePower, 5.0f + 0.1f * pull.share, 1e-5f) << "released";
    }

    freeTheCamera();
    runFrame(0.1f);
    const float power = mainShip->enginePower;
    for (const Pull& pull : pulls) {
        SCOPED_TRACE(testing::Message()
                     << "trigger " << int(pull.trigger) << " at " << pull.amount);
        const Vec3 eye = camera.eye;
        deflect(pull.trigger, pull.amount);
        runFrame(0.1f);
        deflect(pull.trigger, 0.0f);
        EXPECT_LT((camera.eye - (eye + camera.direction * pull.share)).length(), 1e-4f);
    }
    EXPECT_FLOAT_EQ(mainShip->enginePower, power) << "no ship is flown in free camera";
}

// Back and X act once per press however long they are held, and a press let go before the next
// frame still counts, once.
TEST_F(PadControlsTest, ToggleButtonsActOncePerPress) {
    struct Toggle {
        PadButton button;
        std::function<bool()> state;
    };
    const Toggle toggles[] = {{PadButton::Back, [] { return helpVisible; }},
                              {PadButton::X, [] { return mainShip->compensatorOn; }}};
    for (const Toggle& toggle : toggles) {
        SCOPED_TRACE(testing::Message() << "button " << int(toggle.button));
        const bool before = toggle.state();
        hold(toggle.button);
        for (int frame = 0; frame < 3; ++frame) {
            runFrame();
            EXPECT_NE(toggle.state(), before) << "frame " << frame << " of one held press";
        }
        letGo(toggle.button);
        runFrame();
        EXPECT_NE(toggle.state(), before);
        tap(toggle.button);
        runFrame();
        runFrame();
        EXPECT_EQ(toggle.state(), before) << "a tap between two frames";
    }
}

TEST_F(PadControlsTest, HeldButtonsFireStopSwitchCamerasAndDropTheCargo) {
    hold(PadButton::A);
    runFrame();
    letGo(PadButton::A);
    EXPECT_GT(shotsOf(mainShip), 0);

    mainShip->enginePower = 5.0f;
    hold(PadButton::B);
    runFrame();
    letGo(PadButton::B);
    EXPECT_FLOAT_EQ(mainShip->enginePower, 0.0f);

    hold(PadButton::DpadLeft);
    runFrame();
    letGo(PadButton::DpadLeft);
    EXPECT_EQ(cameraMode, 4);

    press(platform::vk::F3);
    hold(PadButton::Y);
    runFrame();
    release(platform::vk::F3);
    runFrame();
    letGo(PadButton::Y);
    EXPECT_FALSE(transportShip->carryingCargo);

    hold(PadButton::RightStick);
    runFrame();
    letGo(PadButton::RightStick);
    EXPECT_EQ(selectedShip, nullptr);
    EXPECT_FALSE(camera.following);
}

// Pressing the left stick walks the ships in the order of their keys, past an enemy that is gone;
// Start explodes the enemy and the next press brings it back, never both on one press.
TEST_F(PadControlsTest, LeftStickWalksTheShipsAndStartExplodesOrRespawns) {
    ShipObject** walked[4] = {};
    for (ShipObject**& selection : walked) {
        tap(PadButton::LeftStick);
        runFrame();
        selection = selectedShip;
    }
    EXPECT_EQ(walked[0], &transportShip);
    EXPECT_EQ(walked[1], &enemyShip);
    EXPECT_EQ(walked[2], &mainShip);
    EXPECT_EQ(walked[3], &transportShip);
    EXPECT_EQ(camera.target, transportShip);

    hold(PadButton::Start);
    for (int frame = 0; frame < 3; ++frame) {
        runFrame();
        EXPECT_FALSE(enemyAlive) << "frame " << frame << " of one held press";
    }
    letGo(PadButton::Start);
    tap(PadButton::LeftStick);
    runFrame();
    EXPECT_EQ(selectedShip, &mainShip) << "the absent enemy is passed over";

    hold(PadButton::Start);
    runFrame();
    ASSERT_TRUE(enemyAlive);
    ShipObject* respawned = enemyShip;
    runFrame();
    letGo(PadButton::Start);
    runFrame();
    EXPECT_EQ(enemyShip, respawned) << "one press, one respawn";
}

// A pad unplugged mid-turn leaves nothing held; one plugged in during play works from its first
// frame, beside the others; a device the mapping database does not know is left alone.
TEST_F(PadControlsTest, PadsComeAndGoDuringPlay) {
    mainShip->enginePower = 5.0f;
    deflect(PadAxis::LeftX, -1.0f);
    deflect(PadAxis::RightTrigger, 1.0f);
    runFrame(0.1f);
    ASSERT_GT(mainShip->enginePower, 5.0f);
    platform::detachVirtualPad(pad);
    runFrame(0.1f);
    EXPECT_EQ(platform::connectedGamePads(), 0);
    const float power = mainShip->enginePower;
    const Vec3 still = turnWhile([] {}, [] {});
    EXPECT_LT(still.length(), 1e-3f);
    EXPECT_FLOAT_EQ(mainShip->enginePower, power);

    int turner = -1, gunner = -1;
    const Vec3 turn = turnWhile(
        [&] {
            turner = plugIn();
            gunner = plugIn();
            deflect(PadAxis::LeftX, 1.0f, turner);
            hold(PadButton::A, gunner);
        },
        [&] {
            deflect(PadAxis::LeftX, 0.0f, turner);
            letGo(PadButton::A, gunner);
        });
    EXPECT_EQ(platform::connectedGamePads(), 2);
    EXPECT_NEAR(turn.x, 2.0f, 0.05f);
    EXPECT_GT(shotsOf(mainShip), 0);

    pads.push_back(platform::attachUnknownVirtualDevice());
    runFrame();
    EXPECT_EQ(platform::connectedGamePads(), 2);
}

// The Guide button is the Pause key, down and up: the window procedure hears it while the paused
// game reads no pad.
TEST(GamePadPause, GuideIsThePauseKey) {
    std::vector<int> pads = {platform::attachVirtualPad()};
    if (pads[0] < 0)
        GTEST_SKIP() << "no controller support";
    pumpEvents();
    // SDL holds a Guide release back for a while after its press: up to half a second.
    auto nextKeyMessage = [] {
        platform::WindowMessage message;
        for (int round = 0; round < 50; ++round) {
            while (platform::peekMessage(&message))
                if (message.type == platform::MessageType::KeyDown ||
                    message.type == platform::MessageType::KeyUp)
                    return message;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return platform::WindowMessage{};
    };
    platform::setVirtualPadButton(pads[0], PadButton::Guide, true);
    platform::WindowMessage down = nextKeyMessage();
    EXPECT_EQ(down.type, platform::MessageType::KeyDown);
    EXPECT_EQ(down.wParam, platform::vk::Pause);
    platform::setVirtualPadButton(pads[0], PadButton::Guide, false);
    platform::WindowMessage up = nextKeyMessage();
    EXPECT_EQ(up.type, platform::MessageType::KeyUp);
    EXPECT_EQ(up.wParam, platform::vk::Pause);
    unplugAll(&pads);
}

// Quitting takes Back and Start held together on one pad; neither alone, nor the two on two
// pads, asks to close.
TEST(GamePadQuit, BackAndStartTogetherOnOnePadAskToClose) {
    std::vector<int> pads = {platform::attachVirtualPad(), platform::attachVirtualPad()};
    if (pads[0] < 0)
        GTEST_SKIP() << "no controller support";
    pumpEvents();
    platform::setVirtualPadButton(pads[0], PadButton::Back, true);
    platform::setVirtualPadButton(pads[1], PadButton::Start, true);
    EXPECT_FALSE(pumpEvents());
    platform::setVirtualPadButton(pads[0], PadButton::Back, false);
    EXPECT_FALSE(pumpEvents());
    platform::setVirtualPadButton(pads[0], PadButton::Start, true);
    EXPECT_FALSE(pumpEvents());
    platform::setVirtualPadButton(pads[0], PadButton::Back, true);
    EXPECT_TRUE(pumpEvents());
    unplugAll(&pads);
}
