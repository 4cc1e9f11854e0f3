/*
 * Builds the whole WAV file in memory: a 44-byte header followed by each sample as a 16-bit
 * integer. writeWav only hands these bytes to writeFileBytes.
 */
#include "tools/wav_writer.h"

#include <algorithm>
#include <cmath>

#include "tools/file_bytes.h"

namespace {

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Waveform& sound) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.size()) * kBytesPerSample;

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after these first 8 bytes, which is the 36 remaining header
    // bytes plus the data.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, kChannels);
    putU32(out, kSoundRate);
    // Byte rate: 22050 × 1 × 2 = 44100.
    putU32(out, kSoundRate * kChannels * kBytesPerSample);
    putU16(out, kChannels * kBytesPerSample);
    putU16(out, 8 * kBytesPerSample);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float sample : sound.samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        // For example, 0.5 becomes lround(16383.5) = 16384; clamping keeps the result in
        // -32767..32767, and the cast to uint16 keeps the two's-complement bits.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        putU16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

bool writeWav(const Waveform& sound, const std::string& path) {
    return writeFileBytes(encodeWav(sound), path);
}
