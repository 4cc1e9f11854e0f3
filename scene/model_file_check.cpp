// The structure check of .3ds files. Every reader of lib3ds 1.3 has its counterpart here: the same
// chunks are handed to a reader of their own, the same fixed data is read in front of their
// sub-chunks, the same unknown chunks are stepped over, in the same order. So the walk meets every
// chunk lib3ds will meet and knows each seek lib3ds will make, and every count lib3ds trusts has
// been seen to fit its chunk. The grammar has a fixed depth, so a hostile file cannot make the
// walk itself recurse deeply.
#include "scene/model_file_check.h"

#include <lib3ds/chunk.h>
#include <lib3ds/node.h>

#include <algorithm>

namespace {

constexpr std::size_t kHeaderSize = 6; // id (2 bytes) and size (4 bytes), size counting the header
// lib3ds reads names into buffers of this many bytes, the terminating zero included.
constexpr std::size_t kNameCapacity = 64;
constexpr std::size_t kKeyframeNameCapacity = 13;
constexpr std::size_t kMorphNameCapacity = 11;
// Fixed data that lib3ds reads in front of the sub-chunks of some chunks, or as their whole
// content.
constexpr std::size_t kCameraPrefix = 32;    // position, target, roll, lens
constexpr std::size_t kLightPrefix = 12;     // position
constexpr std::size_t kSpotlightPrefix = 20; // target, hot spot, fall-off
constexpr std::size_t kFogPrefix = 16;       // four floats (layer fog: three and a flag word)
constexpr std::size_t kGradientPrefix = 4;   // mid-point percentage
constexpr std::size_t kViewportLayoutPrefix = 14;
constexpr std::size_t kViewportData = 49;
constexpr std::size_t kMeshTextureInfo = 84; // 21 floats of mapping parameters
constexpr std::size_t kAutoReflection = 12;
constexpr std::size_t kColourF = 12;
constexpr std::size_t kColour24 = 3;
// A vertical gradient keeps its colours in arrays of three.
constexpr int kGradientColours = 3;
// Track header: flags (2), two unused dwords (8), key count (4).
constexpr std::size_t kTrackHeader = 14;
constexpr std::size_t kKeyHeader = 6; // frame (4) and the flags of the optional spline values (2)
constexpr unsigned kSplineValueFlags = 0x1F; // tension, continuity, bias, ease to, ease from
// lib3ds sorts each mesh, material, camera, light, node and animation key into its list by walking
// the list, so n entries cost it n * n / 2 steps: 8192 nodes take it a quarter of a second, 40000
// take twenty. The squared lengths of all its lists together stay below this.
constexpr std::uint64_t kListWorkBudget = std::uint64_t(8192) * 8192;
constexpr std::size_t kNodeIds = 0x10000;

struct Chunk {
    std::uint16_t id = 0;
    std::size_t start = 0; // the header
    std::size_t data = 0;  // first byte after the header
    std::size_t end = 0;   // one past the last byte
    std::size_t dataSize() const { return end - data; }
};

// The kinds of keyframe node; which of a node's chunks lib3ds reads depends on its kind.
enum class NodeKind { Ambient, Object, Camera, Target, Light, Spot };

NodeKind nodeKind(std::uint16_t tag) {
    switch (tag) {
    case LIB3DS_AMBIENT_NODE_TAG:
        return NodeKind::Ambient;
    case LIB3DS_OBJECT_NODE_TAG:
        return NodeKind::Object;
    case LIB3DS_CAMERA_NODE_TAG:
        return NodeKind::Camera;
    case LIB3DS_TARGET_NODE_TAG:
        return NodeKind::Target;
    case LIB3DS_L_TARGET_NODE_TAG:
        return NodeKind::Spot;
    default:
        return NodeKind::Light; // the light and spotlight tags
    }
}

bool isNodeTag(std::uint16_t id) {
    return id >= LIB3DS_AMBIENT_NODE_TAG && id <= LIB3DS_SPOTLIGHT_NODE_TAG;
}

// What lib3ds reads as the value of each key of a track: a number of bytes, a name, or nothing
// at all because it skips this track in a node of this kind.
constexpr int kTrackSkipped = -2;
constexpr int kMorphName = -1;
int trackValue(std::uint16_t id, NodeKind kind) {
    const bool object = kind == NodeKind::Object;
    switch (id) {
    case LIB3DS_COL_TRACK_TAG:
        return kind == NodeKind::Ambient || kind == NodeKind::Light ? 12 : kTrackSkipped;
    case LIB3DS_POS_TRACK_TAG:
        return kind != NodeKind::Ambient ? 12 : kTrackSkipped;
    case LIB3DS_ROT_TRACK_TAG:
        return object ? 16 : kTrackSkipped; // angle and axis
    case LIB3DS_SCL_TRACK_TAG:
        return object ? 12 : kTrackSkipped;
    case LIB3DS_FOV_TRACK_TAG:
        return kind == NodeKind::Camera ? 4 : kTrackSkipped;
    case LIB3DS_HOT_TRACK_TAG:
    case LIB3DS_FALL_TRACK_TAG:
        return kind == NodeKind::Light ? 4 : kTrackSkipped;
    case LIB3DS_ROLL_TRACK_TAG:
        return kind == NodeKind::Camera || kind == NodeKind::Light ? 4 : kTrackSkipped;
    case LIB3DS_HIDE_TRACK_TAG:
        return object ? 0 : kTrackSkipped; // the key itself toggles
    case LIB3DS_MORPH_TRACK_TAG:
        return object ? kMorphName : kTrackSkipped;
    default:
        return kTrackSkipped;
    }
}

bool isMaterialColour(std::uint16_t id) {
    return id == LIB3DS_MAT_AMBIENT || id == LIB3DS_MAT_DIFFUSE || id == LIB3DS_MAT_SPECULAR;
}

bool isMaterialPercentage(std::uint16_t id) {
    switch (id) {
    case LIB3DS_MAT_SHININESS:
    case LIB3DS_MAT_SHIN2PCT:
    case LIB3DS_MAT_TRANSPARENCY:
    case LIB3DS_MAT_XPFALL:
    case LIB3DS_MAT_SELF_ILPCT:
    case LIB3DS_MAT_REFBLUR:
        return true;
    default:
        return false;
    }
}

bool isMaterialMap(std::uint16_t id) {
    switch (id) {
    case LIB3DS_MAT_TEXMAP:
    case LIB3DS_MAT_TEXMASK:
    case LIB3DS_MAT_TEX2MAP:
    case LIB3DS_MAT_TEX2MASK:
    case LIB3DS_MAT_OPACMAP:
    case LIB3DS_MAT_OPACMASK:
    case LIB3DS_MAT_BUMPMAP:
    case LIB3DS_MAT_BUMPMASK:
    case LIB3DS_MAT_SPECMAP:
    case LIB3DS_MAT_SPECMASK:
    case LIB3DS_MAT_SHINMAP:
    case LIB3DS_MAT_SHINMASK:
    case LIB3DS_MAT_SELFIMAP:
    case LIB3DS_MAT_SELFIMASK:
    case LIB3DS_MAT_REFLMAP:
    case LIB3DS_MAT_REFLMASK:
        return true;
    default:
        return false;
    }
}

// Bytes lib3ds reads from a leaf of a texture map.
std::size_t mapLeafSize(std::uint16_t id) {
    switch (id) {
    case LIB3DS_INT_PERCENTAGE:
    case LIB3DS_MAT_MAP_TILING:
        return 2;
    case LIB3DS_MAT_MAP_TEXBLUR:
    case LIB3DS_MAT_MAP_USCALE:
    case LIB3DS_MAT_MAP_VSCALE:
    case LIB3DS_MAT_MAP_UOFFSET:
    case LIB3DS_MAT_MAP_VOFFSET:
    case LIB3DS_MAT_MAP_ANG:
        return 4;
    case LIB3DS_MAT_MAP_COL1:
    case LIB3DS_MAT_MAP_COL2:
    case LIB3DS_MAT_MAP_RCOL:
    case LIB3DS_MAT_MAP_GCOL:
    case LIB3DS_MAT_MAP_BCOL:
        return kColour24;
    default:
        return 0;
    }
}

// Bytes lib3ds reads from a leaf of a light or a spotlight (0 for flags and unknown chunks).
std::size_t lightLeafSize(std::uint16_t id) {
    switch (id) {
    case LIB3DS_COLOR_F:
        return kColourF;
    case LIB3DS_DL_OUTER_RANGE:
    case LIB3DS_DL_INNER_RANGE:
    case LIB3DS_DL_MULTIPLIER:
    case LIB3DS_DL_EXCLUDE: // read as an attenuation
    case LIB3DS_DL_ATTENUATE:
    case LIB3DS_DL_SPOT_ROLL:
    case LIB3DS_DL_SPOT_ASPECT:
    case LIB3DS_DL_RAY_BIAS:
        return 4;
    case LIB3DS_DL_LOCAL_SHADOW2:
        return 10; // bias, filter, map size
    default:
        return 0;
    }
}

// Bytes lib3ds reads from a view of the default-view chunk.
std::size_t defaultViewSize(std::uint16_t id) {
    switch (id) {
    case LIB3DS_VIEW_TOP:
    case LIB3DS_VIEW_BOTTOM:
    case LIB3DS_VIEW_LEFT:
    case LIB3DS_VIEW_RIGHT:
    case LIB3DS_VIEW_FRONT:
    case LIB3DS_VIEW_BACK:
        return 16; // position and width
    case LIB3DS_VIEW_USER:
        return 28; // and three angles
    case LIB3DS_VIEW_CAMERA:
        return 11; // a camera name of fixed length
    default:
        return 0;
    }
}

// What the walk knows of the keyframe node it is in: the id lib3ds will give it, the parent its
// header names, and whether a morph track of it has brought keys already.
struct NodeReading {
    std::uint16_t id = 0;
    std::uint16_t parent = 0;
    bool morphKeys = false;
};

// What lib3ds holds of the mesh it is reading. It replaces the point list and the face list
// whenever another comes, and computes every face's normal from the points at the end.
struct MeshState {
    std::uint32_t points = 0;
    std::uint32_t pointsUsed = 0; // highest point index of the current faces + 1
};

class ModelFileWalk {
  public:
    ModelFileWalk(const unsigned char* bytes, std::size_t size, ModelFileMoves& moves)
        : bytes_(bytes), size_(size), moves_(moves) {}

    // Why the file was refused, in a few words; the walk names the faults it can tell apart.
    const char* reason() const { return reason_; }

    bool run() {
        moves_.clear();
        if (size_ < kHeaderSize)
            return false;
        const Chunk root{word(0), 0, kHeaderSize, dword(2)};
        if (root.end < kHeaderSize || root.end > size_)
            return false;
        if (root.id != LIB3DS_M3DMAGIC && root.id != LIB3DS_MLIBMAGIC && root.id != LIB3DS_CMAGIC)
            return false;
        if (!children(root, root.data, [this](const Chunk& c) { return fileChild(c); }))
            return false;
        leave(root);
        if (!nodeLinksSound())
            return refuse("its keyframe nodes are their own ancestors");
        if (!listWorkWithinBudget())
            return refuse("too many nodes, objects or animation keys");
        return true;
    }

  private:
    const unsigned char* bytes_;
    std::size_t size_;
    ModelFileMoves& moves_;
    // The keyframe nodes read so far: the parent id each names, and where each id is in that
    // list (+1; 0 for ids no node has), made when the first node comes.
    struct NodeLink {
        std::uint16_t id;
        std::uint16_t parent;
    };
    std::vector<NodeLink> nodes_;
    std::vector<std::uint32_t> nodeById_;
    std::uint32_t nodeNumber_ = 0; // lib3ds's count of the nodes in the current keyframe section
    std::uint64_t meshes_ = 0;
    std::uint64_t materials_ = 0;
    std::uint64_t cameras_ = 0;
    std::uint64_t lights_ = 0;
    std::uint64_t keyWork_ = 0; // squared key counts of the sorted tracks
    const char* reason_ = "a chunk that does not fit the file or lib3ds's reading of it";

    bool refuse(const char* reason) {
        reason_ = reason;
        return false;
    }

    std::uint16_t word(std::size_t at) const {
        return std::uint16_t(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::uint32_t dword(std::size_t at) const {
        return std::uint32_t(word(at)) | std::uint32_t(word(at + 2)) << 16;
    }

    static bool needs(const Chunk& c, std::size_t bytes) { return c.dataSize() >= bytes; }

    // A zero-terminated name starting at `at`, inside [at, end) and within `capacity` bytes;
    // moves `at` past the zero.
    bool skipName(std::size_t& at, std::size_t end, std::size_t capacity) const {
        for (std::size_t i = 0; i < capacity && at + i < end; ++i)
            if (bytes_[at + i] == 0) {
                at += i + 1;
                return true;
            }
        return false;
    }

    bool nameLeaf(const Chunk& c) const {
        std::size_t at = c.data;
        return skipName(at, c.end, kNameCapacity);
    }

    // A 16-bit count, then count elements of `elementSize` bytes, inside the chunk.
    bool countedArray(const Chunk& c, std::size_t elementSize, std::uint32_t* count) const {
        if (!needs(c, 2))
            return false;
        *count = word(c.data);
        return std::size_t(*count) * elementSize <= c.dataSize() - 2;
    }

    // lib3ds's loop over the sub-chunks of `parent` from `first`: it seeks to each one's start and
    // steps on by its size, so each needs a whole header, a size no shorter than that header (a
    // zero size would hold lib3ds in place for ever) and an end inside the parent. A chunk of id 0
    // ends the loop, whatever follows.
    template <typename Visit> bool children(const Chunk& parent, std::size_t first, Visit visit) {
        for (std::size_t at = first; at < parent.end;) {
            moves_.push_back(std::uint32_t(at));
            if (parent.end - at < kHeaderSize)
                return false;
            if (word(at) == 0)
                return true; // lib3ds takes chunk id 0 for the end of the list
            const std::uint32_t size = dword(at + 2);
            if (size < kHeaderSize || size > parent.end - at)
                return false;
            const Chunk child{word(at), at, at + kHeaderSize, at + size};
            if (!visit(child))
                return false;
            at = child.end;
        }
        return true;
    }

    // lib3ds hands a chunk to the reader of its kind by stepping back onto the chunk's header.
    void stepBack(const Chunk& c) { moves_.push_back(std::uint32_t(c.start)); }
    // A reader that has walked the sub-chunks moves to the chunk's end.
    void leave(const Chunk& c) { moves_.push_back(std::uint32_t(c.end)); }

    // The common reader: step back onto the chunk, walk its sub-chunks from `first`, leave it.
    template <typename Visit> bool handOverFrom(const Chunk& c, std::size_t first, Visit visit) {
        stepBack(c);
        if (!children(c, first, visit))
            return false;
        leave(c);
        return true;
    }
    // The same, with `prefix` bytes of fixed data in front of the sub-chunks.
    template <typename Visit> bool handOver(const Chunk& c, std::size_t prefix, Visit visit) {
        return needs(c, prefix) && handOverFrom(c, c.data + prefix, visit);
    }

    bool fileChild(const Chunk& c) {
        switch (c.id) {
        case LIB3DS_M3D_VERSION:
            return needs(c, 4);
        case LIB3DS_MDATA:
            return handOver(c, 0, [this](const Chunk& child) { return sceneChild(child); });
        case LIB3DS_KFDATA:
            nodeNumber_ = 0; // each keyframe section numbers its nodes from 0
            return handOver(c, 0, [this](const Chunk& child) { return keyframeChild(child); });
        default:
            return true; // lib3ds steps over chunks it does not know
        }
    }

    bool sceneChild(const Chunk& c) {
        switch (c.id) {
        case LIB3DS_MESH_VERSION:
        case LIB3DS_MASTER_SCALE:
            return needs(c, 4);
        case LIB3DS_O_CONSTS:
            return needs(c, 12);
        case LIB3DS_SHADOW_MAP_SIZE:
        case LIB3DS_SHADOW_SAMPLES:
            stepBack(c);
            return needs(c, 2);
        case LIB3DS_LO_SHADOW_BIAS:
        case LIB3DS_HI_SHADOW_BIAS:
        case LIB3DS_SHADOW_RANGE:
        case LIB3DS_SHADOW_FILTER:
        case LIB3DS_RAY_BIAS:
            stepBack(c);
            return needs(c, 4);
        case LIB3DS_VIEWPORT_LAYOUT:
        case LIB3DS_DEFAULT_VIEW:
            return viewport(c);
        case LIB3DS_AMBIENT_LIGHT:
            return ambientLight(c);
        case LIB3DS_BIT_MAP:
        case LIB3DS_SOLID_BGND:
        case LIB3DS_V_GRADIENT:
        case LIB3DS_USE_BIT_MAP:
        case LIB3DS_USE_SOLID_BGND:
        case LIB3DS_USE_V_GRADIENT:
            stepBack(c);
            return background(c);
        case LIB3DS_FOG:
        case LIB3DS_LAYER_FOG:
        case LIB3DS_DISTANCE_CUE:
        case LIB3DS_USE_FOG:
        case LIB3DS_USE_LAYER_FOG:
        case LIB3DS_USE_DISTANCE_CUE:
            stepBack(c);
            return atmosphere(c);
        case LIB3DS_MAT_ENTRY:
            ++materials_;
            return handOver(c, 0, [this](const Chunk& child) { return materialChild(child); });
        case LIB3DS_NAMED_OBJECT:
            return namedObject(c);
        default:
            return true;
        }
    }

    // A linear colour, once read, wins over the gamma-corrected one, which lib3ds then skips.
    bool ambientLight(const Chunk& c) {
        bool haveLinear = false;
        return handOver(c, 0, [&](const Chunk& child) {
            if (child.id == LIB3DS_LIN_COLOR_F)
                haveLinear = true;
            else if (child.id != LIB3DS_COLOR_F || haveLinear)
                return true;
            return needs(child, kColourF);
        });
    }

    // The background reader steps back once more for the chunks that hold sub-chunks.
    bool background(const Chunk& c) {
        switch (c.id) {
        case LIB3DS_BIT_MAP:
            return nameLeaf(c);
        case LIB3DS_SOLID_BGND:
            return handOver(c, 0, [](const Chunk& child) {
                const bool colour = child.id == LIB3DS_LIN_COLOR_F || child.id == LIB3DS_COLOR_F;
                return !colour || needs(child, kColourF);
            });
        case LIB3DS_V_GRADIENT:
            return gradient(c);
        default:
            return true; // the flags that switch a background on
        }
    }

    bool gradient(const Chunk& c) {
        int colours = 0;
        int linearColours = 0;
        return handOver(c, kGradientPrefix, [&](const Chunk& child) {
            if (child.id == LIB3DS_COLOR_F)
                return ++colours <= kGradientColours && needs(child, kColourF);
            if (child.id == LIB3DS_LIN_COLOR_F)
                return ++linearColours <= kGradientColours && needs(child, kColourF);
            return true;
        });
    }

    // The atmosphere reader, like the background reader, steps back once more for containers.
    bool atmosphere(const Chunk& c) {
        switch (c.id) {
        case LIB3DS_FOG:
            return handOver(c, kFogPrefix, [](const Chunk& child) {
                return child.id != LIB3DS_LIN_COLOR_F || needs(child, kColourF);
            });
        case LIB3DS_LAYER_FOG:
            return handOver(c, kFogPrefix, [](const Chunk& child) {
                const bool colour = child.id == LIB3DS_LIN_COLOR_F || child.id == LIB3DS_COLOR_F;
                return !colour || needs(child, kColourF);
            });
        case LIB3DS_DISTANCE_CUE:
            return handOver(c, kFogPrefix, [](const Chunk&) { return true; });
        default:
            return true; // the flags that switch an atmosphere on
        }
    }

    bool viewport(const Chunk& c) {
        if (c.id == LIB3DS_VIEWPORT_LAYOUT)
            return handOver(c, kViewportLayoutPrefix, [](const Chunk& child) {
                if (child.id == LIB3DS_VIEWPORT_SIZE)
                    return needs(child, 8);
                return child.id != LIB3DS_VIEWPORT_DATA_3 || needs(child, kViewportData);
            });
        return handOver(c, 0,
                        [](const Chunk& child) { return needs(child, defaultViewSize(child.id)); });
    }

    bool materialChild(const Chunk& c) {
        if (isMaterialColour(c.id))
            return materialColour(c);
        if (isMaterialPercentage(c.id))
            return handOver(c, 0, [](const Chunk& child) {
                return child.id != LIB3DS_INT_PERCENTAGE || needs(child, 2);
            });
        if (isMaterialMap(c.id))
            return handOver(c, 0, [this](const Chunk& child) {
                return child.id == LIB3DS_MAT_MAPNAME ? nameLeaf(child)
                                                      : needs(child, mapLeafSize(child.id));
            });
        switch (c.id) {
        case LIB3DS_MAT_NAME:
            return nameLeaf(c);
        case LIB3DS_MAT_SHADING:
            return needs(c, 2);
        case LIB3DS_MAT_WIRE_SIZE:
            return needs(c, 4);
        case LIB3DS_MAT_ACUBIC:
            return needs(c, kAutoReflection);
        default:
            return true;
        }
    }

    bool materialColour(const Chunk& c) {
        bool haveLinear = false;
        return handOver(c, 0, [&](const Chunk& child) {
            switch (child.id) {
            case LIB3DS_LIN_COLOR_24:
                haveLinear = true;
                return needs(child, kColour24);
            case LIB3DS_COLOR_24:
                return haveLinear || needs(child, kColour24);
            case LIB3DS_LIN_COLOR_F:
                haveLinear = true;
                return needs(child, kColourF);
            case LIB3DS_COLOR_F:
                return haveLinear || needs(child, kColourF);
            default:
                return true;
            }
        });
    }

    bool namedObject(const Chunk& c) {
        std::size_t first = c.data;
        if (!skipName(first, c.end, kNameCapacity))
            return false;
        return handOverFrom(c, first, [this](const Chunk& child) {
            switch (child.id) {
            case LIB3DS_N_TRI_OBJECT:
                return mesh(child);
            case LIB3DS_N_CAMERA:
                ++cameras_;
                return handOver(child, kCameraPrefix, [](const Chunk& leaf) {
                    return leaf.id != LIB3DS_CAM_RANGES || needs(leaf, 8);
                });
            case LIB3DS_N_DIRECT_LIGHT:
                return light(child);
            default:
                return true; // object flags
            }
        });
    }

    bool light(const Chunk& c) {
        ++lights_;
        return handOver(c, kLightPrefix, [this](const Chunk& child) {
            if (child.id == LIB3DS_DL_SPOTLIGHT)
                return handOver(child, kSpotlightPrefix, [this](const Chunk& leaf) {
                    return leaf.id == LIB3DS_DL_SPOT_PROJECTOR
                               ? nameLeaf(leaf)
                               : needs(leaf, lightLeafSize(leaf.id));
                });
            return needs(child, lightLeafSize(child.id));
        });
    }

    bool mesh(const Chunk& c) {
        ++meshes_;
        MeshState state;
        return handOver(c, 0, [&](const Chunk& child) {
            std::uint32_t count = 0;
            switch (child.id) {
            case LIB3DS_MESH_MATRIX:
                return needs(child, 48);
            case LIB3DS_MESH_COLOR:
                return needs(child, 1);
            case LIB3DS_POINT_ARRAY:
                if (!countedArray(child, 12, &count))
                    return false;
                state.points = count;
                // The faces read so far must still find their points.
                return state.pointsUsed <= state.points;
            case LIB3DS_POINT_FLAG_ARRAY:
                return countedArray(child, 2, &count);
            case LIB3DS_TEX_VERTS:
                return countedArray(child, 8, &count);
            case LIB3DS_MESH_TEXTURE_INFO:
                return needs(child, kMeshTextureInfo);
            case LIB3DS_FACE_ARRAY:
                return faceArray(child, state);
            default:
                return true;
            }
        });
    }

    // Faces (three point indices and a flag word each), then material groups and smoothing groups
    // that refer to the faces by index; lib3ds reads no sub-chunks of an empty face list. Faces
    // must use points already read, so that the mesh is sound after every one of its chunks.
    bool faceArray(const Chunk& c, MeshState& state) {
        stepBack(c);
        std::uint32_t faces = 0;
        if (!countedArray(c, 8, &faces))
            return false;
        state.pointsUsed = 0;
        for (std::uint32_t face = 0; face < faces; ++face)
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const std::uint32_t index = word(c.data + 2 + face * 8 + corner * 2);
                if (index >= state.points)
                    return refuse("a face uses a point the mesh does not have");
                state.pointsUsed = std::max(state.pointsUsed, index + 1);
            }
        const std::size_t first = c.data + 2 + std::size_t(faces) * 8;
        if (faces > 0 &&
            !children(c, first, [&](const Chunk& child) { return faceGroup(child, faces); }))
            return false;
        leave(c);
        return true;
    }

    bool faceGroup(const Chunk& c, std::uint32_t faces) const {
        switch (c.id) {
        case LIB3DS_MSH_MAT_GROUP: {
            std::size_t at = c.data;
            if (!skipName(at, c.end, kNameCapacity) || c.end - at < 2)
                return false;
            const std::uint32_t count = word(at);
            at += 2;
            if (std::size_t(count) * 2 > c.end - at)
                return false;
            for (std::uint32_t i = 0; i < count; ++i)
                if (word(at + i * 2) >= faces)
                    return false; // lib3ds would write the material name past its faces
            return true;
        }
        case LIB3DS_SMOOTH_GROUP:
            return needs(c, std::size_t(faces) * 4); // one group mask per face
        case LIB3DS_MSH_BOXMAP: {
            std::size_t at = c.data;
            for (int side = 0; side < 6; ++side)
                if (!skipName(at, c.end, kNameCapacity))
                    return false;
            return true;
        }
        default:
            return true;
        }
    }

    bool keyframeChild(const Chunk& c) {
        if (isNodeTag(c.id))
            return node(c);
        switch (c.id) {
        case LIB3DS_KFHDR: {
            std::size_t at = c.data + 2; // revision
            return needs(c, 2) && skipName(at, c.end, kKeyframeNameCapacity) &&
                   c.end - at >= 4; // frame count
        }
        case LIB3DS_KFSEG:
            return needs(c, 8);
        case LIB3DS_KFCURTIME:
            return needs(c, 4);
        case LIB3DS_VIEWPORT_LAYOUT:
        case LIB3DS_DEFAULT_VIEW:
            return viewport(c);
        default:
            return true;
        }
    }

    // A keyframe node. lib3ds numbers the nodes of a keyframe section in the order they come and
    // takes that number as the id of a node without an id chunk; a node without a header names
    // parent 0.
    bool node(const Chunk& c) {
        const NodeKind kind = nodeKind(c.id);
        NodeReading node;
        node.id = std::uint16_t(nodeNumber_++);
        const bool sound =
            handOver(c, 0, [&](const Chunk& child) { return nodeChild(child, kind, node); });
        return sound && addNode(node.id, node.parent);
    }

    bool nodeChild(const Chunk& c, NodeKind kind, NodeReading& node) {
        const bool object = kind == NodeKind::Object;
        switch (c.id) {
        case LIB3DS_NODE_ID:
            if (!needs(c, 2))
                return false;
            node.id = word(c.data);
            return true;
        case LIB3DS_NODE_HDR: {
            std::size_t at = c.data;
            if (!skipName(at, c.end, kNameCapacity) || c.end - at < 6)
                return false;
            node.parent = word(at + 4); // after the two flag words
            return true;
        }
        case LIB3DS_PIVOT:
            return !object || needs(c, 12);
        case LIB3DS_INSTANCE_NAME:
            return !object || nameLeaf(c);
        case LIB3DS_BOUNDBOX:
            return !object || needs(c, 24);
        case LIB3DS_MORPH_SMOOTH:
            return !object || needs(c, 4);
        default: {
            const int value = trackValue(c.id, kind);
            return value == kTrackSkipped || track(c, value, node);
        }
        }
    }

    // Two nodes of one id would leave it to chance which one lib3ds links the children under.
    bool addNode(std::uint16_t id, std::uint16_t parent) {
        if (nodeById_.empty())
            nodeById_.assign(kNodeIds, 0);
        if (nodeById_[id] != 0)
            return refuse("two keyframe nodes have the same id");
        nodes_.push_back({id, parent});
        nodeById_[id] = std::uint32_t(nodes_.size());
        return true;
    }

    // lib3ds links each node under the node whose id its header names; a node that comes before
    // its parent is relinked under it when the parent arrives. A chain of parents that comes back
    // to where it started (a node that is its own parent is the shortest) keeps that relinking
    // going for ever. A parent id that no node has leaves the node at the top: harmless.
    bool nodeLinksSound() const {
        enum : std::uint8_t { Unseen, OnChain, Sound };
        std::vector<std::uint8_t> state(nodes_.size(), Unseen);
        // The node a node's header names as its parent, as an index into `nodes_`, or -1.
        const auto parentOf = [&](std::size_t node) {
            const std::uint16_t parent = nodes_[node].parent;
            return parent == LIB3DS_NO_PARENT ? -1L : long(nodeById_[parent]) - 1;
        };
        for (std::size_t start = 0; start < nodes_.size(); ++start) {
            long at = long(start);
            for (; at >= 0 && state[std::size_t(at)] != Sound; at = parentOf(std::size_t(at))) {
                if (state[std::size_t(at)] == OnChain)
                    return false;
                state[std::size_t(at)] = OnChain;
            }
            for (at = long(start); at >= 0 && state[std::size_t(at)] == OnChain;
                 at = parentOf(std::size_t(at)))
                state[std::size_t(at)] = Sound;
        }
        return true;
    }

    // An animation track: every key must lie inside the chunk, as lib3ds reads as many as the
    // count says.
    bool track(const Chunk& c, int value, NodeReading& node) {
        if (!needs(c, kTrackHeader))
            return false;
        const std::int32_t keys = std::int32_t(dword(c.data + 10));
        if (keys < 0)
            return false;
        std::size_t at = c.data + kTrackHeader;
        for (std::int32_t key = 0; key < keys; ++key)
            if (!skipKey(at, c.end, value))
                return false;
        if (value == kMorphName)
            return morphTrack(keys, node);
        // Every other track is sorted by frame as it is read.
        keyWork_ += std::uint64_t(keys) * std::uint64_t(keys);
        if (keyWork_ > kListWorkBudget)
            return refuse("too many animation keys");
        return true;
    }

    // lib3ds appends morph keys through a pointer to the last key that it sets only inside its
    // loop over one track's keys. A node's second track with keys therefore links its first key
    // through a pointer that was never set, and lib3ds writes to a random address. (Its readers of
    // every other track sort each key into the list from its head and are sound.)
    bool morphTrack(std::int32_t keys, NodeReading& node) {
        if (keys == 0)
            return true;
        if (node.morphKeys)
            return refuse("a second morph track with keys in one node, which lib3ds cannot read");
        node.morphKeys = true;
        return true;
    }

    bool skipKey(std::size_t& at, std::size_t end, int value) const {
        if (end - at < kKeyHeader)
            return false;
        const unsigned splineFlags = word(at + 4) & kSplineValueFlags;
        at += kKeyHeader;
        for (unsigned bit = 1; bit <= kSplineValueFlags; bit <<= 1)
            if (splineFlags & bit) {
                if (end - at < 4)
                    return false;
                at += 4;
            }
        if (value == kMorphName)
            return skipName(at, end, kMorphNameCapacity);
        if (end - at < std::size_t(value))
            return false;
        at += std::size_t(value);
        return true;
    }

    bool listWorkWithinBudget() const {
        std::uint64_t work = keyWork_;
        for (std::uint64_t entries :
             {std::uint64_t(nodes_.size()), meshes_, materials_, cameras_, lights_})
            work += entries * entries;
        return work <= kListWorkBudget;
    }
};

} // namespace

bool checkModelFile(const unsigned char* bytes, std::size_t size, ModelFileMoves& moves,
                    const char** reason) {
    moves.clear();
    if (reason)
        *reason = nullptr;
    if (!bytes) {
        if (reason)
            *reason = "no bytes at all";
        return false;
    }
    ModelFileWalk walk(bytes, size, moves);
    const bool sound = walk.run();
    if (!sound) {
        moves.clear();
        if (reason)
            *reason = walk.reason();
    }
    return sound;
}

bool isSoundModelFile(const unsigned char* bytes, std::size_t size) {
    ModelFileMoves moves;
    return checkModelFile(bytes, size, moves);
}
