/*
 * Gives the fuzz targets a private temporary folder, made once per process and removed at exit. It
 * also writes input files with every step checked and counts messages the platform layer raises
 * instead of showing them. Any failure goes through fail, which reports and aborts so the fuzzer
 * records the input.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/messages/message_box.h"

namespace fuzz {
namespace {

// The capture callback raises this count, and messagesSinceLastCall reads it and resets it to
// zero.
int messageCount = 0;

std::string createFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavo-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the buffer itself, so pattern becomes the created folder's
    // name.
    if (!mkdtemp(pattern.data()))
        fail("cannot create a private temporary folder");
    return pattern;
}

void removeFolder() {
    std::error_code ignored;
    // Errors are ignored so that cleanup at exit cannot fail the run.
    std::filesystem::remove_all(privateFolder(), ignored);
}

} // namespace

// Never destroyed: the exit handler that removes the folder runs after static destructors.
const std::string& privateFolder() {
    static const std::string* folder = [] {
        auto* created = new std::string(createFolder());
        // The handler is registered only after the folder exists, so removeFolder's call to
        // privateFolder finds it already made.
        std::atexit(removeFolder);
        return created;
    }();
    return *folder;
}

void writeFile(const std::string& path, const unsigned char* bytes, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        fail("cannot write the input file");
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    // fclose is checked as well, since buffered bytes may fail only when flushed.
    if (std::fclose(file) != 0 || !written)
        fail("cannot write the input file");
}

void captureMessages() {
    platform::setMessageCapture([](const char*, const char*) { ++messageCount; });
}

int messagesSinceLastCall() {
    const int count = messageCount;
    messageCount = 0;
    return count;
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    // abort makes the fuzzer treat this as a crash and keep the input.
    std::abort();
}

} // namespace fuzz
