// Sound files built to eat memory and time, made here byte by byte (never kept as files): a few
// bytes of WAV header that claim far more sound than the file holds, and the formats the mixer
// would decode without a limit (MIDI, a tracker module, FLAC). The hostile-file tests play each as
// a sound, and the fuzz target starts from them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/little_endian.h"

namespace sound_bombs {

using Bytes = std::vector<std::uint8_t>;

inline void putText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

struct Wav {
    unsigned tag = 1; // PCM
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    unsigned blockAlign = 0;       // 0: channels x bytes a sample
    std::uint32_t dataBytes = 0;   // zeros, as many as the data chunk's header says...
    std::uint32_t heldBytes = ~0u; // ...unless the file is cut short after this many
    bool dataFirst = false;        // a data chunk before the format chunk
};

// A RIFF WAVE file: the format chunk (with the extensible layout's tail for ADPCM block sizes) and
// the data chunk of silence.
inline Bytes wavFile(const Wav& wav) {
    const unsigned blockAlign = wav.blockAlign ? wav.blockAlign : wav.channels * (wav.bits / 8);
    Bytes format;
    appendU16(format, wav.tag);
    appendU16(format, wav.channels);
    appendU32(format, wav.rate);
    appendU32(format, wav.rate * blockAlign);
    appendU16(format, blockAlign);
    appendU16(format, wav.bits);
    Bytes data;
    putText(data, "data");
    appendU32(data, wav.dataBytes);
    data.resize(data.size() + std::min(wav.dataBytes, wav.heldBytes));
    Bytes out;
    putText(out, "RIFF");
    appendU32(out, std::uint32_t(4 + 8 + format.size() + data.size()));
    putText(out, "WAVE");
    if (wav.dataFirst)
        out.insert(out.end(), data.begin(), data.end());
    putText(out, "fmt ");
    appendU32(out, std::uint32_t(format.size()));
    out.insert(out.end(), format.begin(), format.end());
    if (!wav.dataFirst)
        out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Any header, padded with zeros to `size` bytes.
inline Bytes padded(const Bytes& header, std::size_t size) {
    Bytes out = header;
    out.resize(std::max(size, header.size()));
    return out;
}

inline Bytes withMagic(const char* magic, std::size_t at, std::size_t size) {
    Bytes out(size);
    std::copy(magic, magic + std::string(magic).size(), out.begin() + at);
    return out;
}

struct Bomb {
    const char* name;
    Bytes bytes;
    const char* why; // what the refusal must say
};

inline std::vector<Bomb> bombs() {
    Wav oneHertz;
    oneHertz.rate = 1;
    oneHertz.dataBytes = 2000;
    Wav adpcmOneHertz;
    adpcmOneHertz.tag = 0x11;
    adpcmOneHertz.rate = 1;
    adpcmOneHertz.bits = 4;
    adpcmOneHertz.blockAlign = 256;
    adpcmOneHertz.dataBytes = 2048;
    Wav manyChannels; // under 10 s, but eight channels raised to the device's rate
    manyChannels.channels = 8;
    manyChannels.bits = 8;
    manyChannels.dataBytes = 8 * 8000 * 9;
    Wav claimsAnHour;
    claimsAnHour.dataBytes = 3600 * 8000 * 2;
    claimsAnHour.heldBytes = 2000;
    Wav mp3InWav;
    mp3InWav.tag = 0x55;
    mp3InWav.dataBytes = 2000;
    Wav dataBeforeFormat;
    dataBeforeFormat.dataBytes = 2000;
    dataBeforeFormat.dataFirst = true;

    Bytes midi;
    putText(midi, "MThd");
    appendU32(midi, 6);
    appendU16(midi, 0);
    appendU16(midi, 1);
    appendU16(midi, 96);
    putText(midi, "MTrk");
    appendU32(midi, 22);
    midi.resize(44);
    Bytes riffMidi;
    putText(riffMidi, "RIFF");
    appendU32(riffMidi, 48);
    putText(riffMidi, "RMIDdata");
    appendU32(riffMidi, 44);
    riffMidi.insert(riffMidi.end(), midi.begin(), midi.end());

    return {
        {"one-hertz.wav", wavFile(oneHertz), "plays for 1000 s"},
        {"adpcm-one-hertz.wav", wavFile(adpcmOneHertz), "plays for"},
        {"eight-channels.wav", wavFile(manyChannels), "decoded"},
        {"claims-an-hour.wav", wavFile(claimsAnHour), "runs past the end"},
        {"mp3-in-wav.wav", wavFile(mp3InWav), "format 85"},
        {"data-before-format.wav", wavFile(dataBeforeFormat), "no sound data"},
        {"tiny.mid", midi, "MIDI"},
        {"riff.mid", riffMidi, "MIDI"},
        {"module.xm", padded(withMagic("Extended Module: bomb", 0, 60), 2048), "module"},
        {"module.mod", withMagic("M.K.", 1080, 2048), "module"},
        {"hour.flac", withMagic("fLaC", 0, 41 * 1024), "FLAC"},
    };
}

} // namespace sound_bombs
