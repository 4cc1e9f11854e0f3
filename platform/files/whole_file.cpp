// The new file is made with O_EXCL and O_NOFOLLOW, so that nothing prepared in its name is used;
// rename() replaces the name itself, never what a link there points to.
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Writes the contents into a new file beside `name` and hands it to `publish`, which gives it the
// name; whatever fails, the new file goes again and nothing else has changed.
template <typename Publish>
bool writeBesideThenPublish(const char* name, const std::string& contents, std::string* reason,
                            Publish publish) {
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
    if (done && !publish(newName.c_str(), name)) {
        done = false;
        error = errno;
    }
    if (!done) {
        unlink(newName.c_str());
        *reason = std::strerror(error ? error : ENOSPC);
    }
    return done;
}

// The name is taken only when nothing stands in it, a link that leads nowhere included.
bool publishAsNew(const char* newName, const char* name) {
    if (renameat2(AT_FDCWD, newName, AT_FDCWD, name, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that kind of rename: a hard link refuses a taken name just the same.
    if (link(newName, name) != 0)
        return false;
    unlink(newName);
    return true;
}

bool replaceName(const char* newName, const char* name) {
    return rename(newName, name) == 0;
}

bool checkName(const char* name, std::string** reason, std::string* ignored) {
    if (!*reason)
        *reason = ignored;
    if (!name || !*name) {
        **reason = "no name";
        return false;
    }
    return true;
}

} // namespace

bool replaceFile(const char* name, const std::string& contents, std::string* reason) {
    std::string ignored;
    if (!checkName(name, &reason, &ignored))
        return false;
    if (const char* obstacle = whatStandsInTheWay(name)) {
        *reason = obstacle;
        return false;
    }
    return writeBesideThenPublish(name, contents, reason, replaceName);
}

bool createFileWhole(const char* name, const std::string& contents, std::string* reason) {
    std::string ignored;
    if (!checkName(name, &reason, &ignored))
        return false;
    if (writeBesideThenPublish(name, contents, reason, publishAsNew))
        return true;
    // "File exists" says little when what exists is a link to nowhere.
    if (const char* obstacle = whatStandsInTheWay(name))
        *reason = obstacle;
    return false;
}

} // namespace platform
