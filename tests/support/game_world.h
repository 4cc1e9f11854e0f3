// Test support for the game: a GL fixture that runs in the generated data folder, captures every
// message instead of showing a box, and leaves the world, the lists and the game state empty
// after each test. Frames are the main loop's own passes on a clock the test moves. Loading the
// world, or anything the game loads later, must not show a single message: a data file the code
// misnames fails every game test.
#pragma once

#include "game/game_state.h"

#include <string>
#include <vector>

#include "app/object_list.h"
#include "support/gl_test.h"
#include "support/manual_clock.h"

class GameWorldTest : public GlTest {
  protected:
    static constexpr float kFrameSeconds = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // Builds the starting world and starts the frame clock, as start-up does.
    void buildStartingWorld(bool withBackground = true);
    // Destroys the world and puts the game state back as before start-up.
    void clearWorld();
    // One pass of the main loop with no message waiting: draw, controls, tick, the tick `dt`
    // seconds after the previous one.
    void runFrame(float dt = kFrameSeconds);

    std::vector<std::string> messages;
    ManualClock clock;

  private:
    std::string previousDirectory;
};

// Number of entries in a list.
template <typename T> int listLength(const ObjectList<T>& list) {
    int count = 0;
    for (const ObjectListNode<T>* node = list.head; node; node = node->next)
        ++count;
    return count;
}

// The entry at `index`, or null past the end.
template <typename T> T* listEntry(const ObjectList<T>& list, int index) {
    const ObjectListNode<T>* node = list.head;
    for (int i = 0; node && i < index; ++i)
        node = node->next;
    return node ? node->object : nullptr;
}
