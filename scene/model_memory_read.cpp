// The Lib3dsIo over a checked buffer: reads copy from the buffer, seeks are compared with the
// moves the check foresaw, and nothing is ever written. A step off the walk abandons lib3ds's
// reading on the spot with a long jump, the way libpng abandons a broken image: letting lib3ds
// finish on made-up bytes could hand it a half-read node that is its own parent, and it would
// never come back. lib3ds is plain C, so nothing between the jump and its target needs unwinding;
// what lib3ds had allocated for the chunks it was inside is lost, a few hundred bytes for a file
// the check should never have passed.
#include "scene/model_memory_read.h"

#include <lib3ds/file.h>
#include <lib3ds/io.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace {

struct CheckedBuffer {
    CheckedBuffer(const unsigned char* bytes, std::size_t size, const ModelFileMoves& moves)
        : bytes(bytes), size(size), moves(moves) {}

    const unsigned char* bytes;
    std::size_t size;
    const ModelFileMoves& moves;
    long position = 0;
    std::size_t nextMove = 0;
    std::jmp_buf abandon;
};

CheckedBuffer& bufferOf(void* self) {
    return *static_cast<CheckedBuffer*>(self);
}

[[noreturn]] void abandonReading(CheckedBuffer& buffer) {
    std::longjmp(buffer.abandon, 1);
}

long seekChecked(void* self, long offset, Lib3dsIoSeek origin) {
    CheckedBuffer& buffer = bufferOf(self);
    long target = offset;
    if (origin == LIB3DS_SEEK_CUR)
        target = buffer.position + offset;
    else if (origin == LIB3DS_SEEK_END)
        target = long(buffer.size) + offset;
    if (buffer.nextMove >= buffer.moves.size() || long(buffer.moves[buffer.nextMove]) != target)
        abandonReading(buffer);
    ++buffer.nextMove;
    buffer.position = target;
    return 0;
}

long tellChecked(void* self) {
    return bufferOf(self).position;
}

std::size_t readChecked(void* self, void* destination, std::size_t size) {
    CheckedBuffer& buffer = bufferOf(self);
    const std::size_t at = std::size_t(buffer.position);
    // The check keeps lib3ds inside the file; a read past its end means it reads something else.
    if (at > buffer.size || size > buffer.size - at)
        abandonReading(buffer);
    std::memcpy(destination, buffer.bytes + at, size);
    buffer.position += long(size);
    return size;
}

// lib3ds_file_read, abandoned at the first step off the walk. Nothing here lives across the
// jump but the buffer, which the jump does not touch.
bool readAlongWalk(Lib3dsFile* file, Lib3dsIo* io, CheckedBuffer& buffer) {
    if (setjmp(buffer.abandon) != 0)
        return false;
    return lib3ds_file_read(file, io) && buffer.nextMove == buffer.moves.size();
}

} // namespace

Lib3dsFile* readCheckedModel(const unsigned char* bytes, std::size_t size,
                             const ModelFileMoves& moves) {
    if (!bytes)
        return nullptr;
    CheckedBuffer buffer(bytes, size, moves);
    Lib3dsIo* io = lib3ds_io_new(&buffer, nullptr, seekChecked, tellChecked, readChecked, nullptr);
    if (!io)
        return nullptr;
    Lib3dsFile* file = lib3ds_file_new();
    if (file && !readAlongWalk(file, io, buffer)) {
        lib3ds_file_free(file);
        file = nullptr;
    }
    lib3ds_io_free(io);
    return file;
}
