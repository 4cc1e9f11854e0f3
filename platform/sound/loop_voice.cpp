// The engine hum's loop: a resampler with linear interpolation that reads the recording at the
// pitch's rate, mixed down to one signal and placed between the speakers.
#include "platform/sound/loop_voice.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kQuarterTurn = 1.5707963f;

float clampTo(float value, float low, float high) {
    // NaN lands on `low`: a broken setting is silence, not noise.
    if (!(value >= low))
        return low;
    return std::min(value, high);
}

std::int16_t toSample(float value) {
    return static_cast<std::int16_t>(std::lround(clampTo(value, -32768.0f, 32767.0f)));
}

} // namespace

void panGains(float pan, float* left, float* right) {
    const float angle = (clampTo(pan, -1.0f, 1.0f) + 1.0f) * 0.5f * kQuarterTurn;
    *left = std::cos(angle);
    *right = std::sin(angle);
}

void LoopVoice::setRecording(const std::int16_t* frames, std::size_t frameCount) {
    recording = frames;
    recordingFrames = frameCount;
    position = 0.0;
}

void LoopVoice::setTarget(float volume, float pan, float newPitch) {
    targetVolume.store(clampTo(volume, 0.0f, 1.0f), std::memory_order_relaxed);
    targetPan.store(clampTo(pan, -1.0f, 1.0f), std::memory_order_relaxed);
    targetPitch.store(clampTo(newPitch, kMinPitch, kMaxPitch), std::memory_order_relaxed);
}

void LoopVoice::render(std::int16_t* out, std::size_t frameCount) {
    if (frameCount == 0)
        return;
    const float volume = targetVolume.load(std::memory_order_relaxed);
    float endLeft = 0.0f;
    float endRight = 0.0f;
    panGains(targetPan.load(std::memory_order_relaxed), &endLeft, &endRight);
    endLeft *= volume;
    endRight *= volume;
    const float endPitch = targetPitch.load(std::memory_order_relaxed);

    if (!recording || recordingFrames == 0) {
        std::fill(out, out + 2 * frameCount, std::int16_t(0));
        return;
    }
    // Every setting glides from where the last buffer ended to its new value across this buffer.
    const float step = 1.0f / static_cast<float>(frameCount);
    const double length = static_cast<double>(recordingFrames);
    for (std::size_t i = 0; i < frameCount; ++i) {
        const float t = static_cast<float>(i + 1) * step;
        const float left = leftGain + (endLeft - leftGain) * t;
        const float right = rightGain + (endRight - rightGain) * t;
        const float rate = pitch + (endPitch - pitch) * t;

        const std::size_t here = static_cast<std::size_t>(position);
        const std::size_t next = here + 1 < recordingFrames ? here + 1 : 0;
        const float fraction = static_cast<float>(position - static_cast<double>(here));
        const float a = 0.5f * (float(recording[2 * here]) + float(recording[2 * here + 1]));
        const float b = 0.5f * (float(recording[2 * next]) + float(recording[2 * next + 1]));
        const float sample = a + (b - a) * fraction;
        out[2 * i] = toSample(sample * left);
        out[2 * i + 1] = toSample(sample * right);

        position += static_cast<double>(rate);
        while (position >= length)
            position -= length;
    }
    leftGain = endLeft;
    rightGain = endRight;
    pitch = endPitch;
}

} // namespace platform
