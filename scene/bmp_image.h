// Reading Windows bitmaps: any 1, 4, 8, 16, 24 or 32-bit file with a 12- or 40-byte info header
// (with or without the file header; RLE4 and RLE8 included) is converted to tightly packed 24-bit
// RGB rows, bottom row first. Every failure shows exactly one message (caption "Error"), and a line
// on standard error names the file and says what is wrong with it.
// The headers and the colour table are read by scene/bmp_header.h (which has `colorCount`); what a
// picture may cost is scene/bmp_budget.h's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/bmp_budget.h"

struct RgbImage {
    std::int32_t width = 0;
    // Always positive: a bitmap stored top row first is turned over into the same bottom-up rows.
    std::int32_t height = 0;
    unsigned char* data = nullptr; // width * height * 3 bytes, R G B, bottom row first
};

// Returns a new image (free `data` with delete[], then the record with delete), or null after a
// failure has been reported. Pictures with a side over `maxSide`, or beyond the budget, are
// refused as a conversion error before the file's pixel data is read.
RgbImage* loadDibImage(const char* fileName, std::int32_t maxSide = kMaxBitmapSide);
// The same, from bytes already in memory; `name` fills the messages.
RgbImage* decodeDibImage(const unsigned char* bytes, std::size_t size, const char* name,
                         std::int32_t maxSide = kMaxBitmapSide);
void freeRgbImage(RgbImage* image);
