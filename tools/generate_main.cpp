// kavo-generate: writes the program's data files (three ship models, seven textures, seven sounds)
// into the folder named on the command line. The build runs it into build/data, where the program
// starts.
#include <cstdio>
#include <functional>
#include <string>

#include "tools/bmp_writer.h"
#include "tools/model_writer.h"
#include "tools/ship_shapes.h"
#include "tools/sound_makers.h"
#include "tools/texture_painters.h"
#include "tools/wav_writer.h"

namespace {

// One texture to write: its file name in the output folder and the function that paints it.
struct TextureFile {
    const char* name;
    std::function<Image()> paint;
};

// A plain function pointer is enough here, since each sound maker is a free function taking
// nothing.
struct SoundFile {
    const char* name;
    Waveform (*make)();
};

struct ModelFile {
    const char* name;
    std::function<ShipShape()> build;
};

// Adds a slash only when the folder lacks one. An empty folder gives the bare name, which fopen
// resolves against the current directory.
std::string joinPath(const std::string& folder, const char* name) {
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool writeTextures(const std::string& folder) {
    // Both hull textures come from paintHullTexture, told apart only by their palette. The lambdas
    // fix the palette so that each entry fits std::function<Image()>.
    const TextureFile textures[] = {
        {"ship_tex.bmp", [] { return paintHullTexture(kavoHullPalette()); }},
        {"enemy_tex.bmp", [] { return paintHullTexture(enemyHullPalette()); }},
        {"tzlogo.bmp", paintCrateTexture},
        {"bckgr.bmp", paintStarField},
        {"particle.bmp", paintParticleGlow},
        {"expl.bmp", paintFireball},
        {"reticle.bmp", paintReticle},
    };
    // A failed file is reported and skipped rather than ending the loop, so the other files are
    // still written; ok records that at least one failed.
    bool ok = true;
    for (const TextureFile& texture : textures) {
        const Image image = texture.paint();
        const std::string path = joinPath(folder, texture.name);
        if (!writeBmp(image, path)) {
            std::fprintf(stderr, "kavo-generate: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        std::printf("%-14s %4d x %-4d 24-bit\n", texture.name, image.width(), image.height());
    }
    return ok;
}

bool writeSounds(const std::string& folder) {
    const SoundFile sounds[] = {
        {"engine_hum.wav", makeEngineHum},
        {"gun_shot.wav", makeGunShot},
        {"hit.wav", makeHit},
        {"explosion_small.wav", makeSmallExplosion},
        {"explosion_big.wav", makeBigExplosion},
        {"cargo_release.wav", makeCargoRelease},
        {"enemy_respawn.wav", makeEnemyRespawn},
    };
    bool ok = true;
    for (const SoundFile& sound : sounds) {
        const Waveform waveform = sound.make();
        const std::string path = joinPath(folder, sound.name);
        if (!writeWav(waveform, path)) {
            std::fprintf(stderr, "kavo-generate: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        // The sample count divided by kSoundRate gives the length in seconds. At a rate of 22050,
        // for example, 11025 samples print 0.50 s.
        std::printf("%-19s %5.2f s, 16-bit mono %d Hz\n", sound.name,
                    double(waveform.size()) / kSoundRate, kSoundRate);
    }
    return ok;
}

// Every nozzle and muzzle the shape placed must be a corner of the mesh: the program starts its
// trails and shots there, and a shape that lost one would look wrong in flight.
bool hasEveryHardpoint(const ShipShape& shape) {
    // Every hardpoint is compared with every corner of every triangle, within 1e-5 to allow for
    // float rounding. The cost is hardpoints times three times the number of triangles.
    for (const Vec3& point : shape.hardpoints) {
        bool found = false;
        for (const MeshTriangle& t : shape.mesh.triangles())
            for (const Vec3& corner : t.corner)
                found = found || (corner - point).length() < 1e-5f;
        if (!found)
            return false;
    }
    return true;
}

bool writeModels(const std::string& folder) {
    const ModelFile models[] = {
        {"ship.3ds", buildFighterShape},
        {"transp.3ds", buildTransportShape},
        {"enemy.3ds", buildEnemyShape},
    };
    bool ok = true;
    for (const ModelFile& model : models) {
        const ShipShape shape = model.build();
        const std::string path = joinPath(folder, model.name);
        // The check comes before writing, so a shape missing a hardpoint is not written at all,
        // and any file already at that path stays as it was.
        if (!hasEveryHardpoint(shape)) {
            std::fprintf(stderr, "kavo-generate: %s lacks a nozzle or muzzle\n", model.name);
            ok = false;
            continue;
        }
        if (!writeShipModel(shape, path)) {
            std::fprintf(stderr, "kavo-generate: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        std::printf("%-14s %4zu faces, mesh \"%s\"\n", model.name, shape.mesh.triangles().size(),
                    shape.meshName);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavo-generate <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // All three groups run even when an earlier one failed, so one bad file does not stop the
    // rest. Exit code 1 means some file failed; 2 means wrong usage.
    const bool texturesWritten = writeTextures(folder);
    const bool modelsWritten = writeModels(folder);
    const bool soundsWritten = writeSounds(folder);
    return texturesWritten && modelsWritten && soundsWritten ? 0 : 1;
}
