/*
 * Reads a bitmap's headers and colour table from raw bytes into a DibLayout, with or without the
 * leading "BM" file header. readDibLayout finds the info header after the file header when there
 * is one, accepts only the core or the 40-byte size, and fills a DibInfoHeader through the
 * matching reader. colorCount then sets how many table entries follow, and readColorTable fills
 * all 256 palette slots. An unknown header size is UnknownFormat; a file cut short inside the
 * header or the table is a ConversionError.
 */
#include "scene/bmp_header.h"

#include <utility>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// The pixel offset sits after "BM", the 32-bit file size and two 16-bit reserved fields: 2 + 4 + 2
// + 2 = 10.
constexpr std::size_t kPixelOffsetField = 10;

std::uint16_t readU16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t readU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::int32_t readS32(const unsigned char* p) {
    return std::int32_t(readU32(p));
}

bool hasFileHeader(const unsigned char* bytes, std::size_t size) {
    return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// The core header's dimensions are unsigned 16-bit, so they are never negative.
void readCoreHeader(const unsigned char* p, DibInfoHeader* header) {
    header->size = kCoreHeaderSize;
    header->width = readU16(p + 4);
    header->height = readU16(p + 6);
    header->planes = readU16(p + 8);
    header->bitsPerPixel = readU16(p + 10);
    header->compression = kCompressionNone;
    // colorCount reads the size and depth set just above, so it must come after them; a core
    // header has no colours-used field, so 8 bits gives 256 entries and 24 bits gives 0.
    std::uint16_t entries = colorCount(*header);
    header->colorsUsed = entries;
    header->colorsImportant = entries;
}

void readInfoHeader(const unsigned char* p, DibInfoHeader* header) {
    header->size = kInfoHeaderSize;
    header->width = readS32(p + 4);
    header->height = readS32(p + 8);
    header->planes = readU16(p + 12);
    header->bitsPerPixel = readU16(p + 14);
    header->compression = readU32(p + 16);
    header->imageSize = readU32(p + 20);
    header->xPelsPerMeter = readS32(p + 24);
    header->yPelsPerMeter = readS32(p + 28);
    header->colorsUsed = readU32(p + 32);
    header->colorsImportant = readU32(p + 36);
}

// Core tables hold blue, green, red; 40-byte headers add a reserved byte to each entry.
void readColorTable(const unsigned char* table, std::size_t entrySize, std::uint16_t entries,
                    DibColor* palette) {
    // A table of more than 256 entries keeps only the first 256 here, but the caller still counts
    // all of its bytes in the table's size.
    std::size_t stored = entries < 256 ? entries : 256;
    for (std::size_t i = 0; i < stored; ++i) {
        const unsigned char* entry = table + i * entrySize;
        palette[i] = DibColor{entry[2], entry[1], entry[0]};
    }
    // An index past the table shows its first colour, as other readers of such files do.
    DibColor fallback = stored > 0 ? palette[0] : DibColor{};
    for (std::size_t i = stored; i < 256; ++i)
        palette[i] = fallback;
}

} // namespace

std::uint16_t colorCount(const DibInfoHeader& header) {
    // Only a 40-byte header's colours-used value overrides the depth's count; the 16-bit cast
    // loses nothing, because readDibLayout refuses larger values before calling it.
    if (header.size == kInfoHeaderSize && header.colorsUsed != 0)
        return std::uint16_t(header.colorsUsed);
    switch (header.bitsPerPixel) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

DibStatus readDibLayout(const unsigned char* bytes, std::size_t size, DibLayout* layout,
                        std::string* why) {
    // The reason is written only when the caller asked for one; the status is returned either way.
    const auto fail = [why](DibStatus status, std::string reason) {
        if (why)
            *why = std::move(reason);
        return status;
    };
    bool fileHeader = hasFileHeader(bytes, size);
    std::size_t headerStart = fileHeader ? kFileHeaderSize : 0;
    // The header's 32-bit size field must be present before it is read to choose the header kind.
    if (!bytesAvailable(size, headerStart, 4))
        return fail(DibStatus::UnknownFormat, "too short to hold a bitmap header");
    const unsigned char* header = bytes + headerStart;
    std::uint32_t headerSize = readU32(header);
    if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize)
        return fail(DibStatus::UnknownFormat,
                    "its info header has " + std::to_string(headerSize) + " bytes");
    if (!bytesAvailable(size, headerStart, headerSize))
        return fail(DibStatus::ConversionError, "the file ends inside its info header");

    // Cleared so that fields a core header lacks, such as the image size and resolutions, read as
    // zero.
    layout->header = DibInfoHeader{};
    if (headerSize == kCoreHeaderSize) {
        readCoreHeader(header, &layout->header);
    } else {
        readInfoHeader(header, &layout->header);
        // The entry count is 16-bit; a larger colours-used value cannot describe a real table.
        if (layout->header.colorsUsed > 0xFFFF)
            return fail(DibStatus::ConversionError, "the header claims " +
                                                        std::to_string(layout->header.colorsUsed) +
                                                        " colours");
    }

    std::uint16_t entries = colorCount(layout->header);
    std::size_t entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
    std::size_t tableStart = headerStart + headerSize;
    // An 8-bit 40-byte header with colours-used 0 gives 256 × 4 = 1024 bytes; a 4-bit core header
    // gives 16 × 3 = 48.
    std::size_t tableSize = entries * entrySize;
    if (!bytesAvailable(size, tableStart, tableSize))
        return fail(DibStatus::ConversionError, "the file ends inside its colour table");
    layout->colorTableEntries = entries;
    layout->tableEnd = tableStart + tableSize;
    readColorTable(bytes + tableStart, entrySize, entries, layout->palette);
    // A zero here means the depth's full table, so it is replaced by the real count for later
    // readers.
    if (layout->header.colorsUsed == 0)
        layout->header.colorsUsed = entries;

    // With a file header its stored offset is taken as given; without one the pixels start right
    // after the table.
    if (fileHeader)
        layout->pixelOffset = readU32(bytes + kPixelOffsetField);
    else
        layout->pixelOffset = tableStart + tableSize;
    return DibStatus::Ok;
}
