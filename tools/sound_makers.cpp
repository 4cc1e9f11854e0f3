// The program's sounds, made from sines, noise and envelopes.
#include "tools/sound_makers.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/noise.h"
#include "tools/sound_synth.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

// Harmonic n of a whole-number base frequency at sample i: the angle is reduced exactly in
// integers first, so a loop of whole seconds ends where it began.
float harmonic(int baseHz, int n, std::size_t i) {
    const std::uint64_t turns = static_cast<std::uint64_t>(baseHz) * n * i % kSoundRate;
    return std::sin(kTwoPi * static_cast<float>(turns) / kSoundRate);
}

// Low-passed noise that wraps round: the filter runs over the buffer twice and keeps the second
// pass, which starts from where the first ended.
std::vector<float> loopedRumble(std::size_t count, float cutoffHz, std::uint32_t seed) {
    std::vector<float> rumble(count);
    LowPass first(cutoffHz);
    LowPass second(cutoffHz);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < count; ++i)
            rumble[i] = second.low(first.low(whiteNoise(i, seed)));
    return rumble;
}

struct Blast {
    float seconds;
    float brightHz; // the flash's colour
    float darkHz;   // what the rumble settles to
    float decay;    // time constant of the rumble
    float thumpHz;  // the pressure wave's pitch
    float peak;
    std::uint32_t seed;
};

// Filtered noise that darkens as it dies away, a falling thump under it and crackle in it.
Waveform makeBlast(const Blast& blast) {
    Waveform sound(blast.seconds);
    LowPass first(blast.brightHz);
    LowPass second(blast.brightHz);
    Oscillator thump;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float t = Waveform::timeOf(i);
        const float cutoff = glide(t, blast.brightHz, blast.darkHz, blast.seconds * 0.6f);
        first.setCutoff(cutoff);
        second.setCutoff(cutoff);
        const float rumble = second.low(first.low(whiteNoise(i, blast.seed)));
        const float body = 3.0f * rumble * strike(t, 0.004f, blast.decay);
        const float pressure = thump.sine(glide(t, blast.thumpHz, 0.5f * blast.thumpHz, 0.3f)) *
                               strike(t, 0.002f, 0.18f);
        // Sparse pops: a burst of noise in some 5 ms stretches, fewer as the blast dies.
        const bool popping = hashUnit(static_cast<int>(i / 110), 1, blast.seed) > 0.8f;
        const float crackle =
            popping ? 0.15f * whiteNoise(i, blast.seed + 1) * strike(t, 0.01f, 0.5f * blast.decay)
                    : 0.0f;
        sound.samples[i] = body + 0.7f * pressure + crackle;
    }
    saturate(sound, 4.0f);
    fadeOut(sound, 0.25f);
    normalizePeak(sound, blast.peak);
    return sound;
}

} // namespace

Waveform makeEngineHum() {
    constexpr int kBaseHz = 70;
    Waveform sound(1.0f);
    const std::vector<float> rumble = loopedRumble(sound.size(), 350.0f, 11);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // A buzzing turbine: falling harmonics of the base, one of them a beat apart (71 Hz
        // against 70 gives the slow throb), a faint whine high above, rumble underneath.
        float tone = 0.0f;
        for (int n = 1; n <= 14; ++n)
            tone += harmonic(kBaseHz, n, i) / std::pow(float(n), 1.2f);
        const float throb = 0.35f * harmonic(71, 1, i);
        const float whine = 0.05f * harmonic(kBaseHz, 16, i);
        const float wobble = 1.0f + 0.12f * harmonic(8, 1, i);
        sound.samples[i] = wobble * (tone + throb + whine) + 6.0f * rumble[i];
    }
    normalizePeak(sound, 0.8f);
    return sound;
}

Waveform makeGunShot() {
    Waveform sound(0.35f);
    Oscillator tone;
    LowPass hiss(4000.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float t = Waveform::timeOf(i);
        const float zap = tone.buzz(glide(t, 1700.0f, 220.0f, 0.16f)) * strike(t, 0.002f, 0.07f);
        const float click = hiss.high(whiteNoise(i, 7)) * strike(t, 0.0005f, 0.008f);
        sound.samples[i] = 0.8f * zap + 0.5f * click;
    }
    fadeOut(sound, 0.03f);
    normalizePeak(sound, 0.9f);
    return sound;
}

Waveform makeHit() {
    struct Partial {
        float hz, decay, level;
    };
    // Inharmonic, as a struck plate rings.
    const Partial partials[] = {
        {587.0f, 0.09f, 1.0f},   {1213.0f, 0.07f, 0.7f},  {1871.0f, 0.05f, 0.5f},
        {2749.0f, 0.035f, 0.4f}, {3517.0f, 0.025f, 0.3f},
    };
    Waveform sound(0.4f);
    LowPass dull(2500.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float t = Waveform::timeOf(i);
        float ring = 0.0f;
        for (const Partial& p : partials)
            ring += p.level * std::sin(kTwoPi * p.hz * t) * strike(t, 0.0005f, p.decay);
        const float impact = dull.low(whiteNoise(i, 23)) * strike(t, 0.0005f, 0.012f);
        const float thunk = std::sin(kTwoPi * 160.0f * t) * strike(t, 0.001f, 0.05f);
        sound.samples[i] = 0.5f * ring + 2.0f * impact + 0.6f * thunk;
    }
    fadeOut(sound, 0.05f);
    normalizePeak(sound, 0.9f);
    return sound;
}

Waveform makeSmallExplosion() {
    return makeBlast({1.3f, 4000.0f, 400.0f, 0.25f, 90.0f, 0.85f, 31});
}

Waveform makeBigExplosion() {
    return makeBlast({2.8f, 2500.0f, 150.0f, 0.7f, 55.0f, 0.98f, 37});
}

Waveform makeCargoRelease() {
    Waveform sound(0.8f);
    LowPass air(1500.0f);
    LowPass airTop(6000.0f);
    LowPass dull(1800.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float t = Waveform::timeOf(i);
        const float clunk = std::sin(kTwoPi * 120.0f * t) * strike(t, 0.001f, 0.06f) +
                            0.5f * std::sin(kTwoPi * 310.0f * t) * strike(t, 0.001f, 0.03f) +
                            dull.low(whiteNoise(i, 41)) * 2.0f * strike(t, 0.0005f, 0.01f);
        const float latch =
            t < 0.09f ? 0.0f : whiteNoise(i, 43) * strike(t - 0.09f, 0.0005f, 0.008f);
        const float hiss = airTop.low(air.high(whiteNoise(i, 47))) * swell(t, 0.05f, 0.08f) *
                           (t < 0.13f ? 1.0f : std::exp(-(t - 0.13f) / 0.25f));
        sound.samples[i] = clunk + 0.6f * latch + 0.9f * hiss;
    }
    fadeOut(sound, 0.1f);
    normalizePeak(sound, 0.8f);
    return sound;
}

Waveform makeEnemyRespawn() {
    Waveform sound(1.3f);
    Oscillator root;
    Oscillator fifth;
    Oscillator octave;
    LowPass shimmerFilter(3000.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float t = Waveform::timeOf(i);
        const float vibrato = 1.0f + 0.02f * std::sin(kTwoPi * 6.0f * t);
        const float hz = glide(t, 110.0f, 880.0f, 1.0f) * vibrato;
        const float tone =
            root.sine(hz) + 0.5f * fifth.sine(1.5f * hz) + 0.25f * octave.sine(2.01f * hz);
        const float envelope = swell(t, 0.0f, 0.35f) * (1.0f - swell(t, 0.95f, 0.3f));
        const float shimmer = shimmerFilter.high(whiteNoise(i, 53)) * swell(t, 0.2f, 0.8f);
        sound.samples[i] = envelope * (0.6f * tone + 0.15f * shimmer);
    }
    normalizePeak(sound, 0.8f);
    return sound;
}
