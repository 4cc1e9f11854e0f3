// The window's first size: the player's remembered size or the picture's, fitted into the work
// area less the frame with its shape kept; remembered sizes no window can have are refused.
#include <gtest/gtest.h>

#include "app/window_size.h"

using platform::WindowSize;

// The frame 16x48 is taken off the work area first. Work area 1024x768 leaves 1008x720, so the
// height limits and 720*4/3 gives 960. For 1920x1080 in 1904x992, 992*1920/1080 is 1763.5, kept as
// 1763. A refused size falls back to the picture; 800x1200 fails because 1200 exceeds the largest
// screen's 1080.
TEST(AppWindowSize, RememberedOrPictureFittedIntoTheWorkArea) {
    const WindowSize picture{1024, 768};
    const WindowSize frame{16, 48};
    const WindowSize screen{1920, 1080};
    struct Case {
        const char* what;
        WindowSize remembered, workArea;
        WindowSize expected;
        bool refused;
    } cases[] = {
        {"picture fits", {0, 0}, {1920, 1040}, {1024, 768}, false},
        {"picture too tall: shrunk keeping 4:3", {0, 0}, {1024, 768}, {960, 720}, false},
        {"too wide for a narrow area: the width limits", {0, 0}, {816, 1048}, {800, 600}, false},
        {"no work area known: as asked", {0, 0}, {0, 0}, {1024, 768}, false},
        {"remembered size kept", {1280, 500}, {1920, 1040}, {1280, 500}, false},
        {"remembered, larger than the area: shrunk with its shape",
         {1920, 1080},
         {1920, 1040},
         {1763, 992},
         false},
        {"larger than any screen: refused", {4000, 3000}, {1920, 1040}, {1024, 768}, true},
        {"only one side too large: refused", {800, 1200}, {1920, 1040}, {1024, 768}, true},
        {"negative: refused", {-640, 480}, {1920, 1040}, {1024, 768}, true},
        {"zero width: refused", {0, 480}, {1920, 1040}, {1024, 768}, true},
    };
    for (const Case& c : cases) {
        WindowSizeInputs inputs;
        inputs.picture = picture;
        inputs.remembered = c.remembered;
        inputs.workArea = c.workArea;
        inputs.frame = frame;
        inputs.largestScreen = screen;
        bool refused = false;
        // refused starts false, so the cases expecting false check that it stays unset.
        const WindowSize size = windowSizeFor(inputs, &refused);
        EXPECT_EQ(size.width, c.expected.width) << c.what;
        EXPECT_EQ(size.height, c.expected.height) << c.what;
        EXPECT_EQ(refused, c.refused) << c.what;
    }
}
