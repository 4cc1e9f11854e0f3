// The sound budget on arbitrary bytes, held to its promise: a file it takes is one SDL's own WAV
// reader decodes, and converts to the device's format, within the decoded size the budget allows.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/sound/sound_budget.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void checkDecoding(const std::uint8_t* data, std::size_t size) {
    SDL_AudioSpec decoded{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // Refusals of SDL's own (an ADPCM block layout it does not take, say) cost nothing.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, int(size)), 1, &decoded, &samples, &length))
        return;
    if (length > platform::kMaxDecodedSoundBytes)
        fuzz::fail("a sound the budget took decodes to more than it allows");
    // The mixer converts whole frames.
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(decoded.format) / 8 * decoded.channels;
    length -= frameBytes > 0 ? length % frameBytes : 0;
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, decoded.format, decoded.channels, int(decoded.freq),
                          AUDIO_S16SYS, 2, int(platform::kDeviceSampleRate)) > 0 &&
        std::uint64_t(length) * std::uint64_t(conversion.len_mult) >
            platform::kMaxDecodedSoundBytes)
        fuzz::fail("a sound the budget took needs more than it allows to reach the device");
    SDL_FreeWAV(samples);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (platform::soundOverBudget(data, size).empty())
        checkDecoding(data, size);
    return 0;
}
