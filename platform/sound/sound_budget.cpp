// The sound budget: a WAV file's chunks are walked as the mixer's WAV reader walks them (the first
// "fmt " chunk, then the first "data" chunk after it, every chunk padded to an even length), and
// what it decodes to is worked out from the format and the data's length alone.
#include "platform/sound/sound_budget.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kFloat = 0x0003;
constexpr std::uint16_t kALaw = 0x0006;
constexpr std::uint16_t kMuLaw = 0x0007;
constexpr std::uint16_t kImaAdpcm = 0x0011;
// The format tag is then the first two bytes of the subformat's GUID.
constexpr std::uint16_t kExtensible = 0xFFFE;

constexpr unsigned kMaxChannels = 8;
// The mixer decodes no sample into more than 32 bits, and converts through 32-bit floats.
constexpr std::uint64_t kDecodedSampleBytes = 4;
constexpr std::uint64_t kDeviceChannels = 2;

struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

std::uint16_t le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

bool holdsAt(const std::uint8_t* bytes, std::size_t size, std::size_t offset, const char* text) {
    const std::size_t length = std::strlen(text);
    return size >= offset + length && std::memcmp(bytes + offset, text, length) == 0;
}

std::string mebibytes(std::uint64_t bytes) {
    return std::to_string((bytes + (std::uint64_t(1) << 20) - 1) >> 20) + " MiB";
}

// What the mixer would have decoded in its place, so the player knows why it is silent.
std::string notAWav(const std::uint8_t* bytes, std::size_t size) {
    static const struct {
        std::size_t offset;
        const char* magic;
        const char* kind;
    } kKinds[] = {
        {0, "MThd", "a MIDI file"},
        {8, "RMID", "a MIDI file"},
        {0, "fLaC", "a FLAC file"},
        {0, "OggS", "an Ogg file"},
        {0, "ID3", "an MP3 file"},
        {8, "AIFF", "an AIFF file"},
        {8, "AIFC", "an AIFF file"},
        {0, "Creative Voice File", "a VOC file"},
        {0, "Extended Module:", "a module"},
        {0, "IMPM", "a module"},
        {44, "SCRM", "a module"},
        {1080, "M.K.", "a module"},
    };
    for (const auto& kind : kKinds)
        if (holdsAt(bytes, size, kind.offset, kind.magic))
            return std::string("it is ") + kind.kind + ", not a WAV file";
    return "it is not a WAV file";
}

std::string readFormat(const std::uint8_t* body, std::uint64_t length, WavFormat* format) {
    if (length < 16)
        return "its format chunk is too short";
    format->tag = le16(body);
    format->channels = le16(body + 2);
    format->rate = le32(body + 4);
    format->blockAlign = le16(body + 12);
    format->bits = le16(body + 14);
    if (format->tag == kExtensible) {
        if (length < 40)
            return "its extensible format chunk is too short";
        format->tag = le16(body + 24);
    }
    switch (format->tag) {
    case kPcm:
    case kMsAdpcm:
    case kFloat:
    case kALaw:
    case kMuLaw:
    case kImaAdpcm:
        break;
    default:
        return "its sound is stored in a kind the game does not play (format " +
               std::to_string(format->tag) + "; PCM, float, A-law, mu-law and ADPCM are played)";
    }
    if (format->channels == 0 || format->channels > kMaxChannels)
        return "it has " + std::to_string(format->channels) + " channels; a sound may have 1 to " +
               std::to_string(kMaxChannels);
    if (format->rate == 0)
        return "its sample rate is 0";
    return {};
}

// The most sample frames the data can decode to. ADPCM packs two samples a byte, a few more from
// each block's header.
std::uint64_t framesAtMost(const WavFormat& format, std::uint64_t dataBytes) {
    if (format.tag == kMsAdpcm || format.tag == kImaAdpcm) {
        const std::uint64_t block = std::max<std::uint64_t>(format.blockAlign, 1);
        const std::uint64_t blocks = (dataBytes + block - 1) / block;
        return blocks * (2 * block / format.channels + 2);
    }
    const std::uint64_t sampleBytes = std::max<std::uint64_t>((format.bits + 7u) / 8u, 1);
    return dataBytes / (sampleBytes * format.channels);
}

// What decoding holds at its largest: the samples in their own rate and channels, or the mixer's
// buffer for converting them to the device, which it sizes for 32-bit samples, at least two
// channels, a whole multiple of the rate when it raises it, and twice that for its resampler.
std::uint64_t decodedBytes(const WavFormat& format, std::uint64_t frames) {
    const std::uint64_t own = frames * format.channels * kDecodedSampleBytes;
    const std::uint64_t rateFactor =
        format.rate == kDeviceSampleRate
            ? 1
            : 2 * ((kDeviceSampleRate + std::uint64_t(format.rate) - 1) / format.rate);
    const std::uint64_t converting = frames * rateFactor *
                                     std::max<std::uint64_t>(format.channels, kDeviceChannels) *
                                     kDecodedSampleBytes;
    return std::max(own, converting);
}

std::string judgeSound(const WavFormat& format, std::uint64_t dataBytes) {
    const std::uint64_t frames = framesAtMost(format, dataBytes);
    if (frames == 0)
        return "it holds no sound";
    if (frames > std::uint64_t(kMaxSoundSeconds) * format.rate)
        return "it plays for " + std::to_string((frames + format.rate - 1) / format.rate) +
               " s; a sound may last " + std::to_string(kMaxSoundSeconds) + " s";
    const std::uint64_t decoded = decodedBytes(format, frames);
    if (decoded > kMaxDecodedSoundBytes)
        return "it would take " + mebibytes(decoded) + " decoded; a sound may take " +
               mebibytes(kMaxDecodedSoundBytes);
    return {};
}

} // namespace

std::string soundFileTooLarge(std::uint64_t fileSize) {
    if (fileSize <= kMaxSoundFileBytes)
        return {};
    return "it is " + std::to_string(fileSize) + " bytes; a sound file may have " +
           mebibytes(kMaxSoundFileBytes);
}

std::string soundOverBudget(const std::uint8_t* bytes, std::size_t size) {
    const std::string tooLarge = soundFileTooLarge(size);
    if (!tooLarge.empty())
        return tooLarge;
    if (!holdsAt(bytes, size, 0, "RIFF") || !holdsAt(bytes, size, 8, "WAVE"))
        return notAWav(bytes, size);
    WavFormat format;
    bool haveFormat = false;
    for (std::uint64_t at = 12; at + 8 <= size;) {
        const std::uint8_t* header = bytes + at;
        const std::uint64_t length = le32(header + 4);
        const std::uint64_t body = at + 8;
        const bool whole = length <= size - body;
        if (std::memcmp(header, "data", 4) == 0 && haveFormat) {
            if (!whole)
                return "its sound data runs past the end of the file";
            return judgeSound(format, length);
        }
        if (!whole)
            return "a chunk runs past the end of the file";
        if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            const std::string wrong = readFormat(bytes + body, length, &format);
            if (!wrong.empty())
                return wrong;
            haveFormat = true;
        }
        at = body + length + (length & 1);
    }
    return haveFormat ? "it has no sound data" : "it has no format chunk";
}

} // namespace platform
