// Test files assembled byte by byte: numbers written the way the file formats we read store them,
// least significant byte first.
#pragma once

#include <cstdint>
#include <vector>

inline void appendU16(std::vector<unsigned char>& bytes, unsigned value) {
    bytes.push_back(value & 0xFF);
    bytes.push_back(value >> 8 & 0xFF);
}

inline void appendU32(std::vector<unsigned char>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(value >> shift & 0xFF);
}
