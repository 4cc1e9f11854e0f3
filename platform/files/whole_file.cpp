// The new file is made with O_EXCL and O_NOFOLLOW, so that nothing prepared in its name is used;
// rename() replaces the name itself, never what a link there points to.
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Stale new files of a run that died are skipped, never reused.
constexpr int kNewNameAttempts = 16;

// Null when the name is free or holds a regular file.
const char* whatStandsInTheWay(const char* name) {
    struct stat info {};
    if (lstat(name, &info) != 0)
        return errno == ENOENT ? nullptr : std::strerror(errno);
    if (S_ISLNK(info.st_mode))
        return "is a link";
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    return nullptr;
}

int createBeside(const char* name, std::string* newName) {
    for (int attempt = 0; attempt < kNewNameAttempts; ++attempt) {
        *newName =
            std::string(name) + ".new." + std::to_string(getpid()) + "." + std::to_string(attempt);
        const int fd = open(newName->c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const std::string& contents) {
    const char* next = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= std::size_t(written);
    }
    // The rename must not publish a name whose blocks are not yet on the disk.
    return fsync(fd) == 0;
}

} // namespace

bool replaceFile(const char* name, const std::string& contents, std::string* reason) {
    std::string ignored;
    if (!reason)
        reason = &ignored;
    if (!name || !*name) {
        *reason = "no name";
        return false;
    }
    if (const char* obstacle = whatStandsInTheWay(name)) {
        *reason = obstacle;
        return false;
    }
    std::string newName;
    const int fd = createBeside(name, &newName);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    // errno 0 after a failure means a write that took nothing: a full disk, as far as we can tell.
    errno = 0;
    bool done = writeAll(fd, contents);
    int error = done ? 0 : errno;
    if (close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && rename(newName.c_str(), name) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        unlink(newName.c_str());
        *reason = std::strerror(error ? error : ENOSPC);
    }
    return done;
}

} // namespace platform
