// kavo-bench: the cost of one game frame (render + controls + tick) over a scripted replay, and of
// the bare scene (the same meshes at the same places, nothing else), frame by frame in turns so
// that both see the same load on a shared machine. Also the starting view with the pads and the
// sound on, against the bare scene, and 10 000 explode-respawn cycles with E and R held (frame cost
// and resident memory early and late). The last line is the ratio of the replay's two medians.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/key_state.h"
#include "app/main_loop.h"
#include "bench/replay.h"
#include "game/controls.h"
#include "game/sound.h"
#include "platform/input/game_pad.h"

namespace {

constexpr int kDefaultFrames = 2400;
constexpr int kDefaultCycles = 10000;
constexpr int kCycleWindow = 1000;
constexpr int kStartingViewPairs = 3;
constexpr int kStartingViewFrames = 400;

void printSummary(const char* name, const replay::CostSummary& summary) {
    std::printf("%-34s median %7.3f ms   99th percentile %7.3f ms\n", name, summary.median,
                summary.percentile99);
}

// Where a game frame's time goes: the same replay again, with the GL pipeline drained after each
// stage so that each gets its own cost. The stages together cost more than a frame measured whole,
// because draining stops the rasteriser overlapping one stage with the next.
struct StageCosts {
    std::vector<double> sceneObjects, effects, overlay, logic;
};

StageCosts measureStages(int frames) {
    StageCosts costs;
    replay::startWorld();
    for (int frame = 0; frame < frames; ++frame) {
        replay::applyScriptedKeys(frame);
        replay::advanceClock();
        auto start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawSceneObjects();
        glFinish();
        costs.sceneObjects.push_back(replay::millisecondsSince(start));
        start = std::chrono::steady_clock::now();
        drawEffects();
        glFinish();
        costs.effects.push_back(replay::millisecondsSince(start));
        start = std::chrono::steady_clock::now();
        drawOverlay();
        glFinish();
        costs.overlay.push_back(replay::millisecondsSince(start));
        start = std::chrono::steady_clock::now();
        runControls();
        tickFrame();
        costs.logic.push_back(replay::millisecondsSince(start));
    }
    replay::clearWorld();
    return costs;
}

void printStages(const StageCosts& costs) {
    printSummary("  stage: clear + scene objects", replay::summarise(costs.sceneObjects));
    printSummary("  stage: effects (particles)", replay::summarise(costs.effects));
    printSummary("  stage: overlay (HUD, help)", replay::summarise(costs.overlay));
    printSummary("  stage: controls + tick", replay::summarise(costs.logic));
}

// The starting view as a player sees it before touching a key, with the pads and the sound on as
// in the game: blocks of the main loop's own passes (event pump, render, controls, tick) alternate
// with blocks of the bare scene of the same view, drawn with the sound off as a bare program would
// be, so that a cost of the sound's thread shows as well as one of the game's own work.
struct StartingView {
    std::vector<double> game, bare;
};

double measureBlock(int frames, const std::function<void()>& frame) {
    std::vector<double> costs;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        costs.push_back(replay::millisecondsSince(start));
    }
    return replay::summarise(costs).median;
}

StartingView measureStartingView(int pairs, int framesPerBlock) {
    StartingView medians;
    replay::BareScene bare;
    replay::startWorld();
    std::fill(keyState, keyState + sizeof keyState, 0);
    platform::startGamePads();
    // Nothing moves at the start: every frame shows the same view.
    runLoopPass();
    const replay::FrameView view = replay::captureView();
    for (int pair = 0; pair < pairs; ++pair) {
        startSound();
        medians.game.push_back(measureBlock(framesPerBlock, [] {
            replay::advanceClock();
            runLoopPass();
        }));
        stopSound();
        medians.bare.push_back(measureBlock(framesPerBlock, [&] { bare.draw(view); }));
    }
    replay::clearWorld();
    return medians;
}

void printStartingView(const StartingView& view) {
    for (std::size_t pair = 0; pair < view.game.size(); ++pair)
        std::printf("starting view, pair %zu: game %.3f ms, bare %.3f ms, ratio %.3f\n", pair + 1,
                    view.game[pair], view.bare[pair], view.game[pair] / view.bare[pair]);
    std::printf("starting view (pads and sound on), game/bare frame cost ratio: %.2f\n",
                replay::summarise(view.game).median / replay::summarise(view.bare).median);
}

} // namespace

int main(int argc, char** argv) {
    const std::string dataDirectory = argc > 1 ? argv[1] : KAVO_DATA_DIR;
    const int frames = argc > 2 ? std::atoi(argv[2]) : kDefaultFrames;
    const int cycles = argc > 3 ? std::atoi(argv[3]) : kDefaultCycles;
    std::string error;
    if (frames <= 0 || cycles < 2 * kCycleWindow || !replay::setUp(dataDirectory, &error)) {
        std::fprintf(stderr, "kavo-bench: %s\n",
                     frames <= 0 || cycles < 2 * kCycleWindow ? "bad frame or cycle count"
                                                              : error.c_str());
        replay::tearDown();
        return 1;
    }

    // What the sound plays goes nowhere, at the pace of a real device.
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    const StartingView startingView = measureStartingView(kStartingViewPairs, kStartingViewFrames);

    std::vector<double> gameCosts;
    std::vector<double> bareCosts;
    gameCosts.reserve(frames);
    bareCosts.reserve(frames);
    {
        replay::BareScene bare;
        replay::startWorld();
        for (int frame = 0; frame < frames; ++frame) {
            replay::applyScriptedKeys(frame);
            const replay::FrameView view = replay::captureView();
            replay::advanceClock();

            auto start = std::chrono::steady_clock::now();
            renderFrame();
            runControls();
            tickFrame();
            glFinish();
            gameCosts.push_back(replay::millisecondsSince(start));

            start = std::chrono::steady_clock::now();
            bare.draw(view);
            glFinish();
            bareCosts.push_back(replay::millisecondsSince(start));
        }
    }
    replay::clearWorld();
    const StageCosts stages = measureStages(frames);
    const replay::CycleFigures cycleFigures = replay::explodeRespawnCycles(cycles, kCycleWindow);
    const bool quiet = replay::messagesShown().empty();
    replay::tearDown();

    const replay::CostSummary game = replay::summarise(gameCosts);
    const replay::CostSummary bareScene = replay::summarise(bareCosts);
    std::printf("frames: %d at %dx%d, dt 1/%d s\n", frames, replay::kSurfaceWidth,
                replay::kSurfaceHeight, replay::kFramesPerSecond);
    printSummary("game frame (render+controls+tick)", game);
    printSummary("bare scene", bareScene);
    printStages(stages);
    std::printf("E and R held, %d explode-respawn cycles: frame median %.3f ms over the second %d, "
                "%.3f ms over the last %d; resident memory %.0f MiB after %d, %.0f MiB after all; "
                "%d effects listed\n",
                cycles, cycleFigures.earlyMedianMs, kCycleWindow, cycleFigures.lateMedianMs,
                kCycleWindow, cycleFigures.earlyResidentMiB, 2 * kCycleWindow,
                cycleFigures.lateResidentMiB, cycleFigures.effectsListed);
    printStartingView(startingView);
    if (!quiet)
        std::printf("warning: the game showed messages during the replay (see above)\n");
    std::printf("game/bare frame cost ratio: %.2f\n", game.median / bareScene.median);
    return quiet ? 0 : 1;
}
