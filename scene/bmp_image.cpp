#include "scene/bmp_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "platform/files/input_file.h"
#include "platform/messages/message_box.h"
#include "scene/bmp_convert.h"
#include "scene/bmp_header.h"

namespace {

// The most a file header, an info header and the largest colour table (65535 entries) take: all
// that is read of a file before its size is judged against its header.
constexpr std::size_t kLargestHead = 14 + 40 + 4 * 0xFFFF;

// What went wrong, for the message box, and why, for the line on standard error.
struct Failure {
    DibStatus status = DibStatus::Ok;
    std::string why;
};

Failure failure(DibStatus status, std::string why) {
    return Failure{status, std::move(why)};
}

const char* messageOf(DibStatus status) {
    switch (status) {
    case DibStatus::OutOfMemory:
        return "Out of memory.";
    case DibStatus::UnknownFormat:
        return "Unknown DIB file format.";
    case DibStatus::ConversionError:
        return "Image file conversion error.";
    case DibStatus::Ok:
        break;
    }
    return "";
}

// Image programs write the newer 108- and 124-byte headers unless told otherwise.
std::string headerAdvice(const std::string& name) {
    return "; only BMPs with the 40-byte header are read: save it with ImageMagick as BMP3:" +
           name + ", or from GIMP with \"Do not write colour space information\"";
}

void report(const char* fileName, const Failure& failed) {
    platform::messageBox("Error", messageOf(failed.status));
    const std::string name = fileName ? fileName : "bitmap";
    std::string detail = name + ": " + failed.why;
    if (failed.status == DibStatus::UnknownFormat)
        detail += headerAdvice(name);
    platform::messageDetail(detail.c_str());
}

void reportOpenFailure(const char* fileName, const char* why) {
    char text[256];
    std::snprintf(text, sizeof text, "Failed to open DIB file %s.\n", fileName ? fileName : "");
    platform::messageBox("Error", text);
    platform::messageDetail((std::string(fileName ? fileName : "") + ": " + why).c_str());
}

bool supportedEncoding(const DibInfoHeader& header) {
    switch (header.compression) {
    case kCompressionNone:
        switch (header.bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
        }
    case kCompressionRle8:
        return header.bitsPerPixel == 8;
    case kCompressionRle4:
        return header.bitsPerPixel == 4;
    default:
        return false; // bit fields and embedded JPEG or PNG data among them
    }
}

// Everything that can be judged before the pixel data is read: the headers, the encoding, and
// whether the picture and the file's size fit the budget. `available` bytes of a file of
// `fileSize` bytes are at hand.
Failure screen(const unsigned char* bytes, std::size_t available, std::uint64_t fileSize,
               std::int32_t maxSide, DibLayout* layout) {
    Failure result;
    result.status = readDibLayout(bytes, available, layout, &result.why);
    if (result.status != DibStatus::Ok)
        return result;
    const DibInfoHeader& header = layout->header;
    if (header.planes != 1)
        return failure(DibStatus::ConversionError,
                       std::to_string(header.planes) + " colour planes (1 is read)");
    if (!supportedEncoding(header))
        return failure(DibStatus::ConversionError,
                       "compression " + std::to_string(header.compression) + " at " +
                           std::to_string(header.bitsPerPixel) +
                           " bits per pixel is not read (uncompressed 1, 4, 8, 16, 24 or 32 "
                           "bits, or run-length 4 or 8 bits)");
    std::string why = pictureOverBudget(*layout, fileSize, maxSide);
    if (!why.empty())
        return failure(DibStatus::ConversionError, std::move(why));
    return result;
}

DibStatus convertPixels(const unsigned char* bytes, std::size_t size, const DibLayout& layout,
                        unsigned char* rgb) {
    if (layout.header.compression == kCompressionNone)
        return convertUncompressedPixels(bytes, size, layout, rgb);
    return convertRunLengthPixels(bytes, size, layout, rgb);
}

Failure decode(const unsigned char* bytes, std::size_t size, std::int32_t maxSide,
               RgbImage** result) {
    DibLayout layout;
    Failure screened = screen(bytes, size, size, maxSide, &layout);
    if (screened.status != DibStatus::Ok)
        return screened;

    std::int32_t width = layout.header.width;
    std::int32_t rows = std::abs(layout.header.height);
    const std::string picture = std::to_string(width) + " x " + std::to_string(rows);
    unsigned char* rgb = new (std::nothrow) unsigned char[std::size_t(width) * rows * 3];
    if (!rgb)
        return failure(DibStatus::OutOfMemory, "no memory for a picture of " + picture);
    if (convertPixels(bytes, size, layout, rgb) != DibStatus::Ok) {
        delete[] rgb;
        return failure(DibStatus::ConversionError,
                       "the pixel data of a picture of " + picture + " ends early");
    }
    RgbImage* image = new (std::nothrow) RgbImage;
    if (!image) {
        delete[] rgb;
        return failure(DibStatus::OutOfMemory, "no memory for a picture of " + picture);
    }
    image->width = width;
    image->height = rows;
    image->data = rgb;
    *result = image;
    return Failure{};
}

bool readFully(std::FILE* file, unsigned char* into, std::size_t count) {
    return std::fread(into, 1, count, file) == count;
}

// A bitmap file, read only as far as its header allows: the headers first, and the rest only when
// the file's size fits the picture they describe. Null after a failure has been reported.
RgbImage* loadFrom(const platform::InputFile& input, const char* fileName, std::int32_t maxSide) {
    const std::uint64_t fileSize = input.size;
    const std::size_t head = fileSize < kLargestHead ? std::size_t(fileSize) : kLargestHead;
    unsigned char* bytes = new (std::nothrow) unsigned char[head];
    if (!bytes || !readFully(input.file, bytes, head)) {
        delete[] bytes;
        reportOpenFailure(fileName, "cannot be read");
        return nullptr;
    }
    DibLayout layout;
    const Failure screened = screen(bytes, head, fileSize, maxSide, &layout);
    if (screened.status != DibStatus::Ok) {
        delete[] bytes;
        report(fileName, screened);
        return nullptr;
    }
    // The budget has bounded the file's size, so the whole of it fits in memory.
    if (fileSize > head) {
        unsigned char* whole = new (std::nothrow) unsigned char[std::size_t(fileSize)];
        if (whole) {
            std::memcpy(whole, bytes, head);
            if (!readFully(input.file, whole + head, std::size_t(fileSize) - head)) {
                delete[] whole;
                delete[] bytes;
                reportOpenFailure(fileName, "cannot be read to its end");
                return nullptr;
            }
        }
        delete[] bytes;
        bytes = whole;
        if (!bytes) {
            report(fileName,
                   failure(DibStatus::OutOfMemory,
                           "no memory for a file of " + std::to_string(fileSize) + " bytes"));
            return nullptr;
        }
    }
    RgbImage* image = decodeDibImage(bytes, std::size_t(fileSize), fileName, maxSide);
    delete[] bytes;
    return image;
}

} // namespace

RgbImage* decodeDibImage(const unsigned char* bytes, std::size_t size, const char* name,
                         std::int32_t maxSide) {
    RgbImage* image = nullptr;
    const Failure failed = bytes ? decode(bytes, size, maxSide, &image)
                                 : failure(DibStatus::UnknownFormat, "no bytes at all");
    if (failed.status != DibStatus::Ok)
        report(name, failed);
    return image;
}

// Folders, pipes and devices are no bitmaps (a pipe would even keep the game waiting for a writer),
// and neither is an empty file: each counts as a file that cannot be opened.
RgbImage* loadDibImage(const char* fileName, std::int32_t maxSide) {
    const platform::InputFile input = platform::openInputFile(fileName);
    if (!input.file) {
        reportOpenFailure(fileName, platform::describeInputFileStatus(input.status));
        return nullptr;
    }
    RgbImage* image = nullptr;
    if (input.size == 0)
        reportOpenFailure(fileName, "the file is empty");
    else
        image = loadFrom(input, fileName, maxSide);
    std::fclose(input.file);
    return image;
}

void freeRgbImage(RgbImage* image) {
    if (!image)
        return;
    delete[] image->data;
    delete image;
}
