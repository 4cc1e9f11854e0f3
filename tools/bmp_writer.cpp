/*
 * Encodes an Image as an uncompressed 24-bit BMP held in memory, and can write that buffer to a
 * file. encodeBmp writes the 14-byte file header, then the 40-byte info header, using the
 * little-endian helpers from file_bytes. It then writes the pixel rows in order of increasing y.
 * writeBmp only hands the finished buffer to writeFileBytes.
 */
#include "tools/bmp_writer.h"

#include <algorithm>
#include <cmath>

#include "tools/file_bytes.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// 2835 pixels per metre is 72 dots per inch; readers ignore it, but zero looks like a broken file
// to some image tools.
constexpr std::uint32_t kPixelsPerMetre = 2835;

// Maps a 0..1 channel to 0..255, rounding to the nearest step after clamping: 0.5 gives
// lround(127.5) = 128, 1.3 gives 255 and -0.2 gives 0.
std::uint8_t toByte(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const Image& image) {
    const std::uint32_t width = static_cast<std::uint32_t>(image.width());
    const std::uint32_t height = static_cast<std::uint32_t>(image.height());
    // Each row is padded to a multiple of four bytes. A width of 5 needs 15 bytes, and (15 + 3) &
    // ~3 = 16, so one zero byte follows every row.
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * height;
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // The whole file size: both headers plus the padded pixel data.
    putU32(out, pixelOffset + pixelBytes);
    putU32(out, 0); // reserved
    // The pixel data starts straight after the two headers, at byte 54, since there is no colour
    // table.
    putU32(out, pixelOffset);

    putU32(out, kInfoHeaderSize);
    putU32(out, width);
    putU32(out, height); // positive: bottom row first
    putU16(out, 1);      // planes
    putU16(out, 24);     // bits per pixel
    putU32(out, 0);      // no compression
    putU32(out, pixelBytes);
    putU32(out, kPixelsPerMetre);
    putU32(out, kPixelsPerMetre);
    putU32(out, 0); // no colour table
    putU32(out, 0);

    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const Color& c = image.at(static_cast<int>(x), static_cast<int>(y));
            // BMP stores each pixel as blue, green, red, the reverse of the Color fields' usual
            // order.
            out.push_back(toByte(c.b));
            out.push_back(toByte(c.g));
            out.push_back(toByte(c.r));
        }
        // Fills the row out to rowBytes with zeros; for a width of 4 (12 bytes) the loop does
        // nothing.
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

bool writeBmp(const Image& image, const std::string& path) {
    return writeFileBytes(encodeBmp(image), path);
}
