// One endless loop of a recording played at a changing volume, place between the speakers and
// pitch: the engine hum. The mixer's thread renders it; the game's thread only stores new settings,
// which the next buffer glides to, so a change never clicks and never waits for the mixer.
// Plain code over 16-bit stereo frames, without SDL, so that it can be checked without a device.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

// Left and right gains for a place between the speakers, pan -1 (left) to 1 (right), at equal
// power, so a sound keeps its loudness as it moves across.
void panGains(float pan, float* left, float* right);

class LoopVoice {
  public:
    // Pitch is the playback rate: 2 plays the recording twice as fast, an octave up.
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    // The recording, interleaved stereo frames; kept by the caller while the voice plays.
    void setRecording(const std::int16_t* frames, std::size_t frameCount);
    // From any thread; takes effect in the next buffer rendered.
    void setTarget(float volume, float pan, float pitch);
    // Fills `out` with `frameCount` interleaved stereo frames, continuing where the last call
    // stopped and wrapping round the recording.
    void render(std::int16_t* out, std::size_t frameCount);

  private:
    const std::int16_t* recording = nullptr;
    std::size_t recordingFrames = 0;
    std::atomic<float> targetVolume{0.0f};
    std::atomic<float> targetPan{0.0f};
    std::atomic<float> targetPitch{1.0f};
    // The mixer thread's own state: where it is in the recording and the settings it last used.
    double position = 0.0;
    float leftGain = 0.0f;
    float rightGain = 0.0f;
    float pitch = 1.0f;
};

} // namespace platform
