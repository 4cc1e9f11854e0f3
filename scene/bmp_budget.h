// What a bitmap may cost before its pixels are decoded. Any picture the driver takes whose file
// really holds it is inside these limits; a file built to eat memory or time (a few bytes of
// run-length codes that claim a huge picture, a header that claims more pixels than the file has,
// gigabytes of data behind a small header) is outside them, and is refused from its headers and
// its size alone, before its pixel data is read.
// Depends on: bmp_header.h.
#pragma once

#include <cstdint>
#include <string>

#include "scene/bmp_header.h"

// The widest and tallest picture any caller takes; the texture loader lowers it to its driver's
// largest texture.
constexpr std::int32_t kMaxBitmapSide = 16384;

// Empty when the picture's size, encoding and file fit; otherwise why not, in a few words that name
// the numbers. `fileSize` is the whole file's, which may be more than has been read so far.
// Every refusal is a conversion error for the user.
std::string pictureOverBudget(const DibLayout& layout, std::uint64_t fileSize,
                              std::int32_t maxSide);
