/*
 * Shared pieces for the file writers. putU32 is two putU16 calls, low half first, so every integer
 * is appended low byte first. writeFileBytes puts a finished buffer on disk in a single fwrite.
 */
#include "tools/file_bytes.h"

#include <cstdio>

// Only the low 16 bits of value are kept; higher bits are dropped.
void putU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putU16(out, value & 0xffff);
    putU16(out, value >> 16);
}

bool writeFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write. A failing close also counts as failure, since
    // buffered bytes may not have reached the disk.
    return std::fclose(file) == 0 && written;
}
