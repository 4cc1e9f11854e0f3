// Internal to platform/: what a sound file may cost before the mixer decodes it. The mixer decodes
// a sound whole, into the device's format, before it can be played, and it does so for every
// format it knows (MIDI and tracker modules included) with no limit: a few bytes that claim an
// hour at 1 Hz, or a MIDI file, take gigabytes and minutes. So only WAV files are taken, whose
// header tells exactly what they decode to, and only short ones: the file's size, its chunks and
// its format are judged from the bytes before anything is decoded.
// Depends on: nothing (tests and the fuzz target reach it without a sound device).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A sound file is read whole into memory first; a larger one is refused before it is read.
constexpr std::uint64_t kMaxSoundFileBytes = std::uint64_t(8) << 20;
constexpr unsigned kMaxSoundSeconds = 10;
// What the sound may take decoded, in its own format and in the mixer's buffer for converting it
// to the device's. Ten seconds of stereo at any rate up to 96 kHz fit.
constexpr std::uint64_t kMaxDecodedSoundBytes = std::uint64_t(16) << 20;
// The device's rate, which the mixer converts every sound to.
constexpr unsigned kDeviceSampleRate = 44100;

// Empty when a file of this size may be read; otherwise why not.
std::string soundFileTooLarge(std::uint64_t fileSize);
// Empty when the bytes are a whole WAV file that decodes within the budget; otherwise why not, in
// a few words for the player ("it is a MIDI file, not a WAV file").
std::string soundOverBudget(const std::uint8_t* bytes, std::size_t size);

} // namespace platform
