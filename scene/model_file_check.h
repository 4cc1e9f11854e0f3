// The check a .3ds file must pass before lib3ds may read it. lib3ds 1.3 trusts every size, count
// and index in a file: a zero-length chunk makes it loop forever, a face index past the points or a
// node that is its own parent makes it crash, two morph tracks with keys in one node make it write
// through a pointer it never set, a short file makes it read garbage, and long lists keep it busy
// for minutes (it sorts every object, node and key into its list one by one). This walk goes
// through the chunk tree exactly as lib3ds's readers do and refuses any file that would make
// lib3ds read outside a chunk, write outside an array or through a stale pointer, loop without
// end, link its nodes into a cycle or build lists too long to sort.
// Depends on: lib3ds's chunk ids only; reads nothing but the given bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The places lib3ds moves to while it reads a file, in order: the start of every chunk it steps
// onto and the end of every chunk it leaves (its only seeks). Reading the checked bytes, lib3ds
// makes exactly these moves; any other move means it reads the file differently from the check.
using ModelFileMoves = std::vector<std::uint32_t>;

// True when lib3ds can read these bytes safely. Says nothing about whether the model is usable
// (that needs the loaded data, see model_loader.h).
bool isSoundModelFile(const unsigned char* bytes, std::size_t size);

// The same check; for a sound file `moves` receives lib3ds's walk through it. For a refused one,
// `reason`, when given, receives a few words on what is wrong with it.
bool checkModelFile(const unsigned char* bytes, std::size_t size, ModelFileMoves& moves,
                    const char** reason = nullptr);
