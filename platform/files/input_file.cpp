// Input files on POSIX. Opening with O_NONBLOCK makes a pipe open at once instead of waiting for a
// writer; the kind of file is then read from the open descriptor (fstat), and anything but a
// regular file is closed again unread.
#include "platform/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

InputFile openInputFile(const char* name) {
    InputFile result;
    if (!name || !*name)
        return result;
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT || errno == ENOTDIR ? InputFileStatus::Missing
                                                            : InputFileStatus::Unreadable;
        return result;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        result.status = InputFileStatus::NotRegular;
        return result;
    }
    // Reads of a regular file never block anyway; the flag goes so that stdio sees a plain file.
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    result.file = fdopen(fd, "rb");
    if (!result.file) {
        close(fd);
        result.status = InputFileStatus::Unreadable;
        return result;
    }
    result.size = std::uint64_t(info.st_size);
    result.status = InputFileStatus::Ok;
    return result;
}

WholeInputFile readWholeInputFile(const char* name, std::uint64_t largest) {
    WholeInputFile whole;
    const InputFile input = openInputFile(name);
    whole.status = input.status;
    whole.size = input.size;
    if (!input.file)
        return whole;
    whole.tooLarge = input.size > largest;
    if (!whole.tooLarge) {
        whole.bytes.resize(std::size_t(input.size));
        whole.bytes.resize(std::fread(whole.bytes.data(), 1, whole.bytes.size(), input.file));
        whole.complete = whole.bytes.size() == input.size;
    }
    std::fclose(input.file);
    return whole;
}

const char* describeInputFileStatus(InputFileStatus status) {
    switch (status) {
    case InputFileStatus::Ok:
        return "readable";
    case InputFileStatus::Missing:
        return "no such file";
    case InputFileStatus::NotRegular:
        return "not a regular file";
    case InputFileStatus::Unreadable:
        return "cannot be opened for reading";
    }
    return "cannot be opened";
}

} // namespace platform
