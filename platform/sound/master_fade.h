// The level of the whole mix, which only ever glides: a stop or a start of the sound (pause, mute,
// the background, quitting) or a change of volume fades over 15 ms instead of jumping, which the
// ear hears as a click. The curve is a raised cosine over the level's square root, so the fade
// itself starts and ends softly and lingers nowhere near silence.
// Plain code over 16-bit stereo frames, run on the mixer's thread, so that it can be checked
// without a device.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class MasterFade {
  public:
    // 15 ms at the mixer's 44100 frames a second.
    static constexpr std::size_t kFadeFrames = 662;

    // Level 0 with no fade under way: a device just opened starts silent and fades in.
    void reset();
    // Scales `frameCount` interleaved stereo frames by the level, which moves towards `target`
    // (0 to 1). A new target starts a whole fade from wherever the level is, also midway.
    void apply(std::int16_t* frames, std::size_t frameCount, float target);
    // The level has reached 0 and stays there: the voices can be held without a click.
    bool silent() const { return level == 0.0f && position == kFadeFrames; }

  private:
    float from = 0.0f;
    float to = 0.0f;
    float level = 0.0f;
    std::size_t position = kFadeFrames; // frames of the current fade done; kFadeFrames: none
};

} // namespace platform
