// The mix's level: one fade at a time, restarted from the present level whenever the target moves.
#include "platform/sound/master_fade.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;

// 0 at the start of a fade, 1 at its end; flat at both ends.
float fadeShare(std::size_t position) {
    return 0.5f - 0.5f * std::cos(kPi * float(position) / float(MasterFade::kFadeFrames));
}

// The fade moves along the square root of the level and squares it back: near silence the level
// changes slowest, so the tail of a fade out (and the start of a fade in) is all but inaudible
// instead of a soft step, whatever the sound's waveform does there.
float levelBetween(float from, float to, float share) {
    const float root = std::sqrt(from) + (std::sqrt(to) - std::sqrt(from)) * share;
    return root * root;
}

} // namespace

void MasterFade::reset() {
    from = to = level = 0.0f;
    position = kFadeFrames;
}

void MasterFade::apply(std::int16_t* frames, std::size_t frameCount, float target) {
    // Written so that a NaN is silence, never a level that poisons every sample after it.
    target = target > 0.0f ? std::min(target, 1.0f) : 0.0f;
    if (target != to) {
        from = level;
        to = target;
        position = 0;
    }
    if (position == kFadeFrames && level == 1.0f)
        return;
    if (position == kFadeFrames && level == 0.0f) {
        std::memset(frames, 0, frameCount * 2 * sizeof *frames);
        return;
    }
    for (std::size_t i = 0; i < frameCount; ++i) {
        if (position < kFadeFrames) {
            ++position;
            // Exactly the target at the end, whatever the rounding on the way.
            level = position == kFadeFrames ? to : levelBetween(from, to, fadeShare(position));
        }
        frames[2 * i] = static_cast<std::int16_t>(float(frames[2 * i]) * level);
        frames[2 * i + 1] = static_cast<std::int16_t>(float(frames[2 * i + 1]) * level);
    }
}

} // namespace platform
