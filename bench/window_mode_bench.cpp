// kavo-window-bench: what showing the game in a window costs, in the real program's window on the
// X server in DISPLAY (bench/window_mode.sh starts a virtual one), started as the game starts in
// the folder given. First the frame: the picture drawn straight into the full-screen window of its
// own size against the same picture drawn into the offscreen frame and scaled into a window of
// another size (the first size a window gets here), then in a window of the picture's own size,
// in alternating blocks of frames of one run and one scene, each frame with its buffer swap. Then
// the switch: from the message Alt+Enter or F11 becomes to the first frame drawn in the new state,
// back and forth.
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app_window.h"
#include "app/frame_clock.h"
#include "app/main_loop.h"
#include "app/show_mode.h"
#include "bench/replay.h"
#include "game/overlay.h"
#include "game/world.h"
#include "platform/display/display.h"
#include "platform/display/window_mode.h"
#include "platform/input/events.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultSwitches = 10;
constexpr int kFramesPerBlock = 100;
constexpr int kBlocks = 3;
// Between two switches the game plays on, so that each starts from an ordinary frame.
constexpr double kPlayBetweenSeconds = 0.5;
// A switch that has shown no frame by then has failed.
constexpr double kGiveUpSeconds = 10.0;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(const std::vector<double>& values) {
    return replay::summarise(values).median;
}

void playFor(double seconds) {
    const Clock::time_point start = Clock::now();
    while (isRunning && secondsSince(start) < seconds)
        runLoopPass();
}

bool frameDrawnSince(const FrameClock& before) {
    return frameClock.lastCount != before.lastCount || frameClock.lastMs != before.lastMs;
}

void postToggle() {
    platform::WindowMessage toggle;
    toggle.type = platform::MessageType::ToggleShowMode;
    platform::postMessage(toggle);
}

// Milliseconds from the request to the first frame in the new state; negative on failure.
double timeOneSwitch() {
    const bool wasWindow = platform::shownInWindow();
    const Clock::time_point start = Clock::now();
    postToggle();
    runLoopPass();
    const FrameClock afterSwitch = frameClock;
    if (platform::shownInWindow() == wasWindow)
        return -1.0;
    while (isRunning && !frameDrawnSince(afterSwitch)) {
        if (secondsSince(start) > kGiveUpSeconds)
            return -1.0;
        runLoopPass();
    }
    return secondsSince(start) * 1000.0;
}

// The cost of each of `count` frames (drawing, swap, controls, tick), the GL finished each time.
void measureFrames(int count, std::vector<double>* costs) {
    int measured = 0;
    const Clock::time_point start = Clock::now();
    while (isRunning && measured < count && secondsSince(start) < kGiveUpSeconds * 10) {
        const FrameClock before = frameClock;
        const Clock::time_point frameStart = Clock::now();
        runLoopPass();
        glFinish();
        if (!frameDrawnSince(before))
            continue;
        costs->push_back(secondsSince(frameStart) * 1000.0);
        ++measured;
    }
}

// The window made the picture's own size, as it first is on a desktop larger than the picture.
bool resizeWindowToPicture() {
    platform::WindowSize picture;
    platform::clientSize(&picture.width, &picture.height);
    if (!platform::showInWindow(picture))
        return false;
    playFor(kPlayBetweenSeconds);
    const platform::WindowSize inside = platform::windowInsideSize();
    return inside.width == picture.width && inside.height == picture.height;
}

bool measureFrameCosts() {
    std::vector<double> straight, scaled, ownSize;
    platform::WindowSize scaledInto;
    for (int block = 0; block < kBlocks; ++block) {
        measureFrames(kFramesPerBlock, &straight);
        if (timeOneSwitch() < 0)
            return false;
        playFor(kPlayBetweenSeconds);
        scaledInto = platform::windowInsideSize();
        measureFrames(kFramesPerBlock, &scaled);
        if (!resizeWindowToPicture())
            return false;
        measureFrames(kFramesPerBlock, &ownSize);
        if (timeOneSwitch() < 0)
            return false;
        playFor(kPlayBetweenSeconds);
    }
    std::printf("frame, picture drawn straight (full screen): median %.2f ms\n", median(straight));
    std::printf("frame, picture scaled into a %dx%d window: median %.2f ms\n", scaledInto.width,
                scaledInto.height, median(scaled));
    std::printf("scaled/straight frame cost ratio: %.3f (our goal: 1.05 or less)\n",
                median(scaled) / median(straight));
    std::printf("frame in a window of the picture's own size (drawn straight): median %.2f ms, "
                "%.3f of full screen's\n",
                median(ownSize), median(ownSize) / median(straight));
    return true;
}

bool measureSwitches(int switches) {
    std::vector<double> times;
    for (int i = 0; i < switches && isRunning; ++i) {
        const bool toWindow = !platform::shownInWindow();
        const double ms = timeOneSwitch();
        if (ms < 0) {
            std::fprintf(stderr, "kavo-window-bench: switch %d showed no frame\n", i + 1);
            return false;
        }
        std::printf("switch %d, to %s: %.1f ms to the first frame\n", i + 1,
                    toWindow ? "a window" : "full screen", ms);
        times.push_back(ms);
        playFor(kPlayBetweenSeconds);
    }
    std::printf("switch to the first frame in the new state: median %.1f ms, longest %.1f ms "
                "(our goal: 500 ms or less)\n",
                median(times), *std::max_element(times.begin(), times.end()));
    return true;
}

bool startLikeTheGame() {
    if (!createAppWindow() || !setUpRenderingContext(0) || !showAppWindowAsChosen())
        return false;
    buildFont();
    buildWorld();
    startFrameClock();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: kavo-window-bench <data folder> [switches]\n");
        return 2;
    }
    const int switches = argc > 2 ? std::atoi(argv[2]) : kDefaultSwitches;
    if (switches <= 0 || !startLikeTheGame()) {
        std::fprintf(stderr, "kavo-window-bench: the game could not start here\n");
        return 1;
    }
    playFor(kPlayBetweenSeconds * 2);
    const bool measured = measureFrameCosts() && measureSwitches(switches);
    platform::WindowMessage close;
    close.type = platform::MessageType::Close;
    windowProc(close);
    return measured ? 0 : 1;
}
