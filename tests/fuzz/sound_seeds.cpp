// Writes the sound bombs of the hostile-file tests into a folder, as seeds for the sound target.
// Usage: sound-seeds FOLDER
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/sound_bombs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-seeds FOLDER\n");
        return 2;
    }
    for (const sound_bombs::Bomb& bomb : sound_bombs::bombs()) {
        std::ofstream file(std::string(argv[1]) + "/" + bomb.name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bomb.bytes.data()), long(bomb.bytes.size()));
        if (!file) {
            std::fprintf(stderr, "sound-seeds: cannot write %s\n", bomb.name);
            return 1;
        }
    }
    return 0;
}
