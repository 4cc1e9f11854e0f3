// The generator's file writers' shared pieces: little-endian integers appended to a byte buffer,
// and a whole buffer written to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void putU16(std::vector<std::uint8_t>& out, std::uint32_t value);
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value);
// False when the file could not be written completely.
bool writeFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& path);
