/*
 * Finds the outside test-data folder: a non-empty KAVO_TESTDATA wins, otherwise the shared folder
 * beside the project, with the ".." resolved.
 */
#include "support/testdata.h"

#include <cstdlib>
#include <filesystem>

std::string testdataFolder() {
    const char* chosen = std::getenv("KAVO_TESTDATA");
    // An empty variable counts as unset.
    if (chosen && *chosen)
        return chosen;
    const std::filesystem::path beside =
        std::filesystem::path(KAVO_PROJECT_DIR) / "../shared/testdata";
    return beside.lexically_normal().string();
}

bool haveTestdata() {
    std::error_code error;
    return std::filesystem::is_directory(testdataFolder(), error);
}

std::string testdataPath(const std::string& relative) {
    return testdataFolder() + "/" + relative;
}
