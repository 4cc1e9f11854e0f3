/*
 * Implements the synthesis building blocks. Noise comes from a seeded hash of the sample index.
 * The filter and oscillator keep state from one call to the next. glide, strike and swell are pure
 * functions of time. The three Waveform passes run over a finished buffer: saturate uses
 * normalizePeak internally, and fadeOut scales the tail.
 */
#include "tools/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/noise.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

} // namespace

float whiteNoise(std::size_t i, std::uint32_t seed) {
    return 2.0f * hashUnit(static_cast<int>(i), 0, seed) - 1.0f;
}

void LowPass::setCutoff(float cutoffHz) {
    // The one-pole coefficient is 1 - exp(-2π·fc/rate); at 350 Hz and 22050 Hz this gives about
    // 0.095, so low() moves about 9.5% of the way toward each new input.
    weight = 1.0f - std::exp(-kTwoPi * cutoffHz / kSoundRate);
}

float Oscillator::advance(float frequencyHz) {
    const float now = phase;
    phase += frequencyHz / kSoundRate;
    // Wrapping to 0..1 keeps the phase small, so float precision does not decay over long sounds;
    // the phase from before the step is returned, so the first sample is at phase 0.
    phase -= std::floor(phase);
    return now;
}

float Oscillator::sine(float frequencyHz) {
    return std::sin(kTwoPi * advance(frequencyHz));
}

float Oscillator::buzz(float frequencyHz) {
    const float angle = kTwoPi * advance(frequencyHz);
    return std::sin(angle) + std::sin(3.0f * angle) / 3.0f + std::sin(5.0f * angle) / 5.0f;
}

float glide(float t, float from, float to, float seconds) {
    const float share = std::clamp(t / seconds, 0.0f, 1.0f);
    // The sweep is exponential in share: glide(0.08, 1700, 220, 0.16) has share 0.5 and gives
    // 1700·√(220/1700) ≈ 612 Hz; `from` must be nonzero.
    return from * std::pow(to / from, share);
}

float strike(float t, float attack, float decay) {
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

float swell(float t, float start, float seconds) {
    const float share = std::clamp((t - start) / seconds, 0.0f, 1.0f);
    // Smoothstep, 3s²−2s³, which starts and ends with zero slope.
    return share * share * (3.0f - 2.0f * share);
}

void normalizePeak(Waveform& sound, float peak) {
    float loudest = 0.0f;
    for (float sample : sound.samples)
        loudest = std::max(loudest, std::fabs(sample));
    // Guards against dividing by zero on an all-silent buffer.
    if (loudest <= 0.0f)
        return;
    for (float& sample : sound.samples)
        sample *= peak / loudest;
}

void saturate(Waveform& sound, float drive) {
    normalizePeak(sound, 1.0f);
    const float scale = 1.0f / std::tanh(drive);
    for (float& sample : sound.samples)
        sample = scale * std::tanh(drive * sample);
}

void fadeOut(Waveform& sound, float seconds) {
    const std::size_t count =
        std::min(sound.size(), static_cast<std::size_t>(seconds * kSoundRate));
    const std::size_t first = sound.size() - count;
    for (std::size_t i = first; i < sound.size(); ++i)
        sound.samples[i] *= static_cast<float>(sound.size() - i) / static_cast<float>(count);
}
