// Opening the program's input files (res.cfg, the models, the bitmaps, the sounds) in a way that
// a name in the player's folder cannot turn against the program: a pipe or a device in a file's
// place is never waited on. (Files it writes: whole_file.h.)
// Depends on: the POSIX file calls only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace platform {

enum class InputFileStatus {
    Ok,
    Missing,    // nothing of that name (a link that leads nowhere included)
    NotRegular, // a folder, a pipe, a device or a socket
    Unreadable, // there, but it cannot be opened for reading (permissions and the like)
};

struct InputFile {
    std::FILE* file = nullptr; // open for binary reading when status is Ok; the caller closes it
    std::uint64_t size = 0;    // the file's size when it was opened
    InputFileStatus status = InputFileStatus::Missing;
};

// Opens `name` (through links) for reading when it is a regular file. What stands in the name is
// examined on the opened file itself, so nothing can be swapped in between the look and the read.
InputFile openInputFile(const char* name);

// An input file read into memory whole.
struct WholeInputFile {
    InputFileStatus status = InputFileStatus::Missing; // of the opening, as openInputFile's
    std::uint64_t size = 0;                            // the file's size when it was opened
    bool tooLarge = false;           // larger than allowed: not a byte of it was read
    bool complete = false;           // every byte of `size` was read
    std::vector<std::uint8_t> bytes; // what was read
};

// Opens `name` as openInputFile does and reads it whole, when its size is at most `largest`: a
// file too large is refused by its size before anything is allocated or read.
WholeInputFile readWholeInputFile(const char* name, std::uint64_t largest);

// A short phrase for a failed open, for messages: "no such file", "not a regular file", ...
const char* describeInputFileStatus(InputFileStatus status);

} // namespace platform
