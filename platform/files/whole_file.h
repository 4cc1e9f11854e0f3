// Writing a file of the player's whole or not at all: the text goes into a new file beside it,
// which then takes the name in one step. A reader never sees half a file, a full disk leaves the
// old file as it was, and a link or a non-file standing in the name is never written through.
// Depends on: the POSIX file calls only.
#pragma once

#include <string>

namespace platform {

// Puts `contents` in place of `name`, which must be missing or a regular file (not a link).
// False with the reason ("is a link", "not a regular file", "No space left on device", ...) when
// nothing was changed.
bool replaceFile(const char* name, const std::string& contents, std::string* reason);

} // namespace platform
