// Waveform: a mono sound being synthesised, as floats in -1..1 at a fixed sample rate.
#pragma once

#include <cstddef>
#include <vector>

constexpr int kSoundRate = 22050;

struct Waveform {
    std::vector<float> samples;

    explicit Waveform(float seconds)
        : samples(static_cast<std::size_t>(seconds * kSoundRate + 0.5f), 0.0f) {}
    std::size_t size() const { return samples.size(); }
    // Time in seconds of sample i.
    static float timeOf(std::size_t i) { return static_cast<float>(i) / kSoundRate; }
};
