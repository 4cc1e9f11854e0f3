// The building blocks the sound makers synthesise with: deterministic noise, a one-pole filter,
// a phase-keeping oscillator, pitch sweeps and envelopes. Everything is a function of the sample
// index and a seed, so the generated files are the same on every build.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/waveform.h"

// White noise in -1..1 for sample i.
float whiteNoise(std::size_t i, std::uint32_t seed);

// One-pole low-pass filter; the high-pass is what the low-pass leaves out.
class LowPass {
  public:
    explicit LowPass(float cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(float cutoffHz);
    float low(float x) { return state += weight * (x - state); }
    float high(float x) { return x - low(x); }

  private:
    float weight = 1.0f;
    float state = 0.0f;
};

// A sine whose frequency may change from sample to sample without a jump in the wave.
class Oscillator {
  public:
    float sine(float frequencyHz);
    // Odd harmonics give a hollow, buzzing tone.
    float buzz(float frequencyHz);

  private:
    float phase = 0.0f; // in turns, 0..1
    float advance(float frequencyHz);
};

// A frequency gliding from `from` to `to` over `seconds` on a musical (exponential) scale, held
// at `to` afterwards.
float glide(float t, float from, float to, float seconds);
// Linear rise over `attack` seconds, then exponential fall with time constant `decay`.
float strike(float t, float attack, float decay);
// 0 before `start`, rising to 1 over `seconds`, smoothly.
float swell(float t, float start, float seconds);

// Scales the sound so that its loudest sample is `peak`; a silent sound stays silent.
void normalizePeak(Waveform& sound, float peak);
// Soft clipping that thickens a sound, much as a loud bang overdrives the ear: the sound is first
// scaled to a peak of 1, then bent through tanh(drive x); the result keeps a peak of 1.
void saturate(Waveform& sound, float drive);
// Fades the last `seconds` to silence, so the sound never ends in a click.
void fadeOut(Waveform& sound, float seconds);
