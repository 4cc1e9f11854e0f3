// The HUD's notices: placed on the overlay's plane 100 units in front of the eye, in its units.
#include "game/hud_notices.h"

#include <GL/gl.h>

#include <cstdint>

#include "app/main_loop.h"
#include "app/pause.h"
#include "game/overlay.h"
#include "platform/clock/clock.h"

namespace {

constexpr std::uint32_t kVolumeNoticeMs = 2000;
// Below the right-hand status lines (y 38, 35 and 32), in their column.
constexpr float kVolumeLineX = 30.0f;
constexpr float kVolumeLineY = 29.0f;
constexpr const char* kPausedWord = "Paused";

std::string volumeLine;
std::uint32_t volumeShownAt = 0;
bool volumeShown = false;

// World units on the HUD's plane per pixel of the picture.
float hudUnitsPerPixel() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[3] > 0 ? kHudPlaneHeight / float(viewport[3]) : 0.0f;
}

void drawPausedWord() {
    float width = 0.0f;
    float ascent = 0.0f;
    measureTextLine(kPausedWord, &width, &ascent);
    const float unitsPerPixel = hudUnitsPerPixel();
    drawTextLine(-0.5f * width * unitsPerPixel, -0.5f * ascent * unitsPerPixel, kPausedWord);
}

} // namespace

std::string volumeNoticeText(int percent, bool muted) {
    return muted ? "Sound off" : "Volume: " + std::to_string(percent) + "%";
}

void showVolumeNotice(int percent, bool muted) {
    volumeLine = volumeNoticeText(percent, muted);
    volumeShownAt = platform::clock().timeGetTime();
    volumeShown = true;
}

bool volumeNoticeShowing() {
    // Unsigned difference: right across the wrap of the millisecond count.
    if (volumeShown && platform::clock().timeGetTime() - volumeShownAt >= kVolumeNoticeMs)
        volumeShown = false;
    return volumeShown;
}

void drawHudNotices() {
    const bool volume = volumeNoticeShowing();
    if (!gamePaused && !volume)
        return;
    const float white[3] = {1.0f, 1.0f, 1.0f};
    beginHudPlane(overlay ? overlay->color : white);
    if (gamePaused)
        drawPausedWord();
    if (volume)
        drawTextLine(kVolumeLineX, kVolumeLineY, volumeLine.c_str());
    endHudPlane();
}
