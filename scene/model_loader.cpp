// Loading a ship's .3ds file: read it whole, once; check its structure; hand the checked bytes to
// lib3ds; check the mesh that will be drawn.
#include "scene/model_loader.h"

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/input_file.h"
#include "platform/messages/message_box.h"
#include "scene/model_file_check.h"
#include "scene/model_memory_read.h"

namespace {

// A .3ds mesh has at most 65535 points and faces; no sound ship file comes near this size, and a
// bound keeps a wrong path (a huge file) from being read at all.
constexpr std::uint64_t kMaxModelFileBytes = 64ULL * 1024 * 1024;

// A model that is not loaded leaves its ship invisible without a message; this line on standard
// error is all the player gets to find out which file, and why.
void explainRefusal(const char* fileName, const std::string& why) {
    platform::messageDetail((std::string(fileName) + ": no ship is drawn from it: " + why).c_str());
}

// The whole file, when it is a regular file of a size a model can have. A pipe or a device in its
// place is not waited on, and a huge file is refused by its size before a byte is read.
bool readWholeFile(const char* fileName, std::vector<unsigned char>& bytes) {
    platform::WholeInputFile input = platform::readWholeInputFile(fileName, kMaxModelFileBytes);
    if (input.status != platform::InputFileStatus::Ok)
        explainRefusal(fileName, platform::describeInputFileStatus(input.status));
    else if (input.tooLarge)
        explainRefusal(fileName, "larger than 64 MB, which no model is");
    else if (!input.complete)
        explainRefusal(fileName, "cannot be read to its end");
    else
        bytes = std::move(input.bytes);
    return input.complete;
}

} // namespace

Lib3dsMesh* firstNodeMesh(Lib3dsFile* model) {
    if (!model || !model->nodes)
        return nullptr;
    return lib3ds_file_mesh_by_name(model, model->nodes->name);
}

bool isDrawableMesh(const Lib3dsMesh* mesh) {
    if (!mesh || mesh->points == 0 || !mesh->pointL)
        return false;
    // Drawing reads one texture coordinate per point; any beyond those are never touched.
    if (mesh->texels < mesh->points || !mesh->texelL)
        return false;
    if (mesh->faces > 0 && !mesh->faceL)
        return false;
    for (Lib3dsDword face = 0; face < mesh->faces; ++face)
        for (Lib3dsWord index : mesh->faceL[face].points)
            if (index >= mesh->points)
                return false;
    return true;
}

Lib3dsFile* loadModelFile(const char* fileName) {
    if (!fileName)
        return nullptr;
    std::vector<unsigned char> bytes;
    if (!readWholeFile(fileName, bytes))
        return nullptr;
    ModelFileMoves moves;
    const char* fault = nullptr;
    if (!checkModelFile(bytes.data(), bytes.size(), moves, &fault)) {
        explainRefusal(fileName, std::string("not a .3ds file lib3ds can read safely: ") + fault);
        return nullptr;
    }
    // lib3ds reads the very bytes that were checked: a file replaced on disk in the meantime
    // cannot reach it.
    Lib3dsFile* model = readCheckedModel(bytes.data(), bytes.size(), moves);
    if (!model) {
        explainRefusal(fileName, "lib3ds could not read it");
        return nullptr;
    }
    if (!isDrawableMesh(firstNodeMesh(model))) {
        lib3ds_file_free(model);
        explainRefusal(fileName, "its first keyframe node names no mesh with a texture "
                                 "coordinate for every point");
        return nullptr;
    }
    return model;
}
