// lib3ds reading a .3ds file from bytes in memory, through its own I/O interface, so that it
// parses exactly the bytes the structure check passed and never opens the file a second time.
// lib3ds is held to the walk the check foresaw: at the first seek it makes elsewhere, or a read
// past the end, its reading is abandoned and the file refused, because lib3ds would be reading it
// differently from the check.
// Depends on: model_file_check.h (the foreseen walk), lib3ds.
#pragma once

#include <cstddef>

#include "scene/model_file_check.h"

struct Lib3dsFile;

// The file lib3ds reads from `bytes`, or null when it fails or strays from `moves`. The caller
// owns the result (lib3ds_file_free).
Lib3dsFile* readCheckedModel(const unsigned char* bytes, std::size_t size,
                             const ModelFileMoves& moves);
