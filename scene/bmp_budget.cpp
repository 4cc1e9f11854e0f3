#include "scene/bmp_budget.h"

#include <cstdlib>

namespace {

// An uncompressed file holds every pixel of its picture, so its size is what it costs: such a
// picture is taken up to the largest side. Only run-length data can claim far more than it holds.
// Run-length data that covers a picture with runs holds at least one byte per 128 pixels (a
// 2-byte code draws at most 255). Far emptier pictures are possible with the skip codes, but a
// texture is not mostly nothing: beyond a megapixel, a picture needs a byte per this many pixels.
constexpr std::uint64_t kFreeRunLengthPixels = std::uint64_t(1) << 20;
constexpr std::uint64_t kPixelsPerRunLengthByte = 256;
// Writers may leave a gap before the pixels or bytes after them; more than this is no bitmap.
constexpr std::uint64_t kSlackBytes = 64 * 1024;

std::string size(std::uint64_t width, std::uint64_t rows) {
    return std::to_string(width) + " x " + std::to_string(rows);
}

bool isRunLength(const DibInfoHeader& header) {
    return header.compression == kCompressionRle8 || header.compression == kCompressionRle4;
}

// The most pixel data a picture of this size can need: every row padded to 32 bits uncompressed;
// run-length data at two bytes per pixel (a run of one each) with an end-of-line code per row and
// the end-of-bitmap code.
std::uint64_t largestPixelData(const DibInfoHeader& header, std::uint64_t width,
                               std::uint64_t rows) {
    if (isRunLength(header))
        return 2 * width * rows + 2 * rows + 2;
    return (width * header.bitsPerPixel + 31) / 32 * 4 * rows;
}

// Rows are padded to whole 32-bit words; the last row may lack its padding, as the reader allows.
std::string uncompressedDataShort(const DibLayout& layout, std::uint64_t fileSize,
                                  std::uint64_t width, std::uint64_t rows) {
    const std::uint64_t rowBits = width * layout.header.bitsPerPixel;
    const std::uint64_t needed =
        layout.pixelOffset + (rowBits + 31) / 32 * 4 * (rows - 1) + (rowBits + 7) / 8;
    if (fileSize >= needed)
        return {};
    return "the pixel data of a picture of " + size(width, rows) + " ends early: the file has " +
           std::to_string(fileSize) + " bytes, the picture needs " + std::to_string(needed);
}

std::string runLengthOverBudget(const DibLayout& layout, std::uint64_t fileSize,
                                std::uint64_t pixels) {
    if (pixels <= kFreeRunLengthPixels)
        return {};
    const std::uint64_t data = fileSize > layout.pixelOffset ? fileSize - layout.pixelOffset : 0;
    if (pixels <= data * kPixelsPerRunLengthByte)
        return {};
    return std::to_string(data) + " bytes of run-length data claim " + std::to_string(pixels) +
           " pixels, more than " + std::to_string(kPixelsPerRunLengthByte) + " per byte";
}

} // namespace

std::string pictureOverBudget(const DibLayout& layout, std::uint64_t fileSize,
                              std::int32_t maxSide) {
    const DibInfoHeader& header = layout.header;
    if (header.width <= 0 || header.height == 0)
        return "the header gives a picture of " + std::to_string(header.width) + " x " +
               std::to_string(header.height) + " pixels";
    const std::uint64_t width = std::uint64_t(header.width);
    const std::uint64_t rows = std::uint64_t(std::llabs(std::int64_t(header.height)));
    if (header.height < 0 && isRunLength(header))
        return "run-length data stored top row first";
    if (width > std::uint64_t(maxSide) || rows > std::uint64_t(maxSide))
        return "a picture of " + size(width, rows) + " pixels; the largest side taken is " +
               std::to_string(maxSide);
    // Checked before anything is allocated for the picture.
    std::string why = isRunLength(header) ? runLengthOverBudget(layout, fileSize, width * rows)
                                          : uncompressedDataShort(layout, fileSize, width, rows);
    if (!why.empty())
        return why;
    const std::uint64_t largestFile =
        layout.tableEnd + largestPixelData(header, width, rows) + kSlackBytes;
    if (fileSize > largestFile)
        return "the file has " + std::to_string(fileSize) + " bytes; a picture of " +
               size(width, rows) + " pixels needs at most " + std::to_string(largestFile);
    return {};
}
