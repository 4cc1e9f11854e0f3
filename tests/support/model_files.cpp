/*
 * Builds small .3ds files with lib3ds and then edits their raw bytes. A grid mesh and its object
 * node go into a Lib3dsFile, which saveModel writes and frees; readBytes and writeBytes move a
 * file to and from a byte vector. findChunk walks the chunk tree, each chunk being a 2-byte id and
 * a 4-byte little-endian size that includes its own 6-byte header, to locate a chunk a test wants
 * to damage. editKeyframeSection and withoutSubChunks split chunks apart and rejoin them so every
 * enclosing size is recomputed, and TempFolder holds the files and removes them on destruction.
 */
#include "support/model_files.h"

#include <lib3ds/chunk.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/gl_test.h"
#include "support/testdata.h"

void addGridMesh(Lib3dsFile* file, const GridMesh& grid) {
    Lib3dsMesh* mesh = lib3ds_mesh_new(grid.name);
    // One more point than quads in each direction: the default 1 × 1 grid has 2 × 2 = 4 points,
    // and point k and texel k describe the same corner.
    const int across = grid.columns + 1;
    const int down = grid.rows + 1;
    lib3ds_mesh_new_point_list(mesh, Lib3dsDword(across * down));
    lib3ds_mesh_new_texel_list(mesh, Lib3dsDword(across * down));
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const int k = j * across + i;
            const float u = float(i) / float(grid.columns);
            const float v = float(j) / float(grid.rows);
            // u and v run 0..1, so points span centre ± half the size; with width 2 and centre 0,
            // x runs from -1 to 1.
            mesh->pointL[k].pos[0] = grid.centreX + (u - 0.5f) * grid.width;
            mesh->pointL[k].pos[1] = grid.centreY + (v - 0.5f) * grid.height;
            mesh->pointL[k].pos[2] = 0.0f;
            mesh->texelL[k][0] = u;
            mesh->texelL[k][1] = v;
        }
    lib3ds_mesh_new_face_list(mesh, Lib3dsDword(2 * grid.columns * grid.rows));
    int face = 0;
    for (int j = 0; j < grid.rows; ++j)
        for (int i = 0; i < grid.columns; ++i) {
            const Lib3dsWord corner = Lib3dsWord(j * across + i);
            // Corner, its right neighbour, the point above that, then the point above corner. For
            // a 1 × 1 grid (across 2) that is {0, 1, 3, 2}, split into triangles {0, 1, 3} and {0,
            // 3, 2}.
            const Lib3dsWord quad[4] = {corner, Lib3dsWord(corner + 1),
                                        Lib3dsWord(corner + across + 1),
                                        Lib3dsWord(corner + across)};
            const Lib3dsWord triangles[2][3] = {{quad[0], quad[1], quad[2]},
                                                {quad[0], quad[2], quad[3]}};
            for (const auto& triangle : triangles) {
                // Copies the three indices of the triangle into the face's point slots.
                std::memcpy(mesh->faceL[face].points, triangle, sizeof triangle);
                ++face;
            }
        }
    lib3ds_file_insert_mesh(file, mesh);
}

void addObjectNode(Lib3dsFile* file, const char* name, std::uint16_t nodeId) {
    Lib3dsNode* node = lib3ds_node_new_object();
    std::strncpy(node->name, name, sizeof node->name - 1);
    // Without its own id and an explicit "no parent" the node would be its own parent.
    node->node_id = nodeId;
    node->parent_id = LIB3DS_NO_PARENT;
    lib3ds_file_insert_node(file, node);
}

TempFolder::TempFolder() {
    char pattern[] = "/tmp/kavo-models-XXXXXX";
    // On failure folder_ stays empty and the destructor removes nothing.
    if (char* made = mkdtemp(pattern))
        folder_ = made;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

std::string saveModel(Lib3dsFile* file, const std::string& path) {
    // The file is freed whatever saving did, so callers must not use the pointer afterwards.
    lib3ds_file_save(file, path.c_str());
    lib3ds_file_free(file);
    return path;
}

std::string saveGridModel(const GridMesh& grid, const std::string& path) {
    Lib3dsFile* file = lib3ds_file_new();
    addGridMesh(file, grid);
    addObjectNode(file, grid.name, 0);
    return saveModel(file, path);
}

ModelBytes readBytes(const std::string& path) {
    ModelBytes bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        int c;
        // A missing file gives an empty vector.
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(file);
    }
    return bytes;
}

void writeBytes(const std::string& path, const ModelBytes& bytes) {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

std::uint16_t readU16(const ModelBytes& bytes, std::size_t at) {
    // Low byte first: bytes 0x34 then 0x12 give 0x1234. at() throws past the end, so reading a
    // truncated file fails the test instead of reading beyond it.
    return std::uint16_t(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::uint32_t readU32(const ModelBytes& bytes, std::size_t at) {
    // Two 16-bit halves, the low half at the lower offset.
    return std::uint32_t(readU16(bytes, at)) | std::uint32_t(readU16(bytes, at + 2)) << 16;
}

void writeU16(ModelBytes& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = value & 0xFF;
    bytes.at(at + 1) = value >> 8;
}

void writeU32(ModelBytes& bytes, std::size_t at, std::uint32_t value) {
    writeU16(bytes, at, std::uint16_t(value & 0xFFFF));
    writeU16(bytes, at + 2, std::uint16_t(value >> 16));
}

namespace {

// Where the sub-chunks of a container start: past the object's name, or past the faces.
std::size_t firstChildOffset(const ModelBytes& bytes, std::size_t chunk) {
    const std::uint16_t id = readU16(bytes, chunk);
    // Past the 6-byte header: id and size.
    std::size_t at = chunk + 6;
    // A named object's data begins with a zero-terminated name, and its children start after the
    // terminator.
    if (id == LIB3DS_NAMED_OBJECT) {
        while (at < bytes.size() && bytes[at] != 0)
            ++at;
        return at + 1;
    }
    // A face array holds a 2-byte count and 8 bytes per face before its children: 10 faces put the
    // first child 6 + 2 + 80 = 88 bytes in.
    if (id == LIB3DS_FACE_ARRAY)
        return at + 2 + std::size_t(readU16(bytes, at)) * 8;
    return at;
}

} // namespace

std::size_t findChunk(const ModelBytes& bytes, std::initializer_list<std::uint16_t> path,
                      int occurrence) {
    std::size_t chunk = 0;
    auto wanted = path.begin();
    // The first id must match the root chunk at offset 0; fewer than 6 bytes cannot hold even its
    // header.
    if (bytes.size() < 6 || readU16(bytes, 0) != *wanted)
        return kNoChunk;
    for (++wanted; wanted != path.end(); ++wanted) {
        const bool last = wanted + 1 == path.end();
        // The size counts the parent's own header, so end is one past its last byte.
        const std::size_t end = chunk + readU32(bytes, chunk + 2);
        std::size_t at = firstChildOffset(bytes, chunk);
        // Only the last level honours occurrence; every earlier level takes its first match.
        int skip = last ? occurrence : 0;
        std::size_t found = kNoChunk;
        while (at + 6 <= end && found == kNoChunk) {
            const std::uint32_t size = readU32(bytes, at + 2);
            // A size under 6 cannot cover a header and would not move the scan forward, so the
            // scan stops.
            if (size < 6)
                break;
            // skip counts matches down: with occurrence 2, the first two matches bring skip to 0
            // and the third is taken.
            if (readU16(bytes, at) == *wanted && skip-- == 0)
                found = at;
            at += size;
        }
        if (found == kNoChunk)
            return kNoChunk;
        chunk = found;
    }
    return chunk;
}

namespace {

// The whole chunks in [begin, end), as copies.
ChunkList splitChunks(const ModelBytes& bytes, std::size_t begin, std::size_t end) {
    ChunkList chunks;
    // Stops at a chunk that is too small or runs past end, so bytes that do not form a whole chunk
    // are dropped from the copy.
    for (std::size_t at = begin; at + 6 <= end;) {
        const std::uint32_t size = readU32(bytes, at + 2);
        if (size < 6 || size > end - at)
            break;
        chunks.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at + size));
        at += size;
    }
    return chunks;
}

ModelBytes joinChunks(std::uint16_t id, const ChunkList& chunks) {
    // Six zero bytes reserve the header, filled in after the children are appended so the size
    // counts them: two 10-byte children give size 26.
    ModelBytes bytes(6);
    for (const ModelBytes& chunk : chunks)
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    writeU16(bytes, 0, id);
    writeU32(bytes, 2, std::uint32_t(bytes.size()));
    return bytes;
}

} // namespace

ModelBytes editKeyframeSection(const ModelBytes& bytes,
                               const std::function<void(ChunkList&)>& edit) {
    // The root's sections, from after its header up to its recorded size.
    ChunkList sections = splitChunks(bytes, 6, readU32(bytes, 2));
    for (ModelBytes& section : sections)
        if (readU16(section, 0) == LIB3DS_KFDATA) {
            ChunkList chunks = splitChunks(section, 6, section.size());
            edit(chunks);
            section = joinChunks(LIB3DS_KFDATA, chunks);
        }
    return joinChunks(readU16(bytes, 0), sections);
}

ModelBytes withoutSubChunks(const ModelBytes& node, std::uint16_t id) {
    ChunkList chunks = splitChunks(node, 6, node.size());
    // Only direct children with that id are removed; chunks nested inside them are not looked at.
    chunks.erase(std::remove_if(chunks.begin(), chunks.end(),
                                [&](const ModelBytes& chunk) { return readU16(chunk, 0) == id; }),
                 chunks.end());
    return joinChunks(readU16(node, 0), chunks);
}

std::string outsideModelPath(const std::string& name) {
    return testdataPath("3ds/" + name);
}
