/*
 * Shared fixture for tests that drive the real game loop. SetUp enters the data folder, records
 * every shown message so that TearDown fails the test for it, and resets the global game state,
 * random seed and display settings. Tests then call buildStartingWorld, which also starts the
 * frame clock, and runFrame, which moves that clock by a chosen step before one loop pass.
 */
#include "support/game_world.h"

#include <unistd.h>

#include <climits>
#include <cmath>

#include "app/app_window.h"
#include "app/display_settings.h"
#include "app/frame_clock.h"
#include "app/main_loop.h"
#include "game/overlay.h"
#include "game/world.h"
#include "math/random.h"
#include "platform/messages/message_box.h"

void GameWorldTest::SetUp() {
    GlTest::SetUp();
    char directory[PATH_MAX];
    if (getcwd(directory, sizeof directory))
        previousDirectory = directory;
    ASSERT_EQ(chdir(KAVO_DATA_DIR), 0) << "no data folder " << KAVO_DATA_DIR;
    platform::setMessageCapture([this](const char* caption, const char* text) {
        messages.push_back(std::string(caption) + ": " + text);
    });
    resetGameState();
    seedRandom(1);
    vboSupported = false;
    multisampleOn = false;
    isRunning = true;
    isActive = true;
    displaySettings = DisplaySettings();
}

void GameWorldTest::TearDown() {
    for (const std::string& message : messages)
        ADD_FAILURE() << "message shown: " << message;
    clearWorld();
    displaySettings = DisplaySettings();
    platform::setMessageCapture(nullptr);
    if (!previousDirectory.empty() && chdir(previousDirectory.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previousDirectory;
}

void GameWorldTest::buildStartingWorld(bool withBackground) {
    displaySettings.showBackground = withBackground ? 1 : 0;
    buildWorld();
    startFrameClock();
}

void GameWorldTest::clearWorld() {
    clearObjectList();
    clearEffectList();
    delete overlay;
    overlay = nullptr;
    resetGameState();
}

void GameWorldTest::runFrame(float dt) {
    // For example, 0.1 s at a frequency of 1,000,000 adds 100000 counts, rounded to the nearest.
    clock.count += std::llround(double(dt) * double(clock.frequency));
    runLoopPass();
}
