// Writing a sound as a WAV file: a RIFF header, one "fmt " chunk for 16-bit PCM and the "data"
// chunk, little-endian throughout. The plainest WAV layout, read by SDL_mixer and every player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/waveform.h"

// The complete file's bytes: mono, 16 bits at the waveform's rate; samples are clamped to -1..1.
std::vector<std::uint8_t> encodeWav(const Waveform& sound);
// False when the file could not be written completely.
bool writeWav(const Waveform& sound, const std::string& path);
