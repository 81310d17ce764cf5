#pragma once

#include "util/status.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rz {

// Writes bytes to a temporary file beside path and renames it over path, so a crash or a full disk
// leaves either the old file or the new one, never a half-written one. A symbolic link is written
// through: its final target gets the new bytes and the link stays. The file keeps its permission
// bits; a read-only file is refused. On failure the target is untouched and the message names the
// file. Temporary files are named "<file>.<8 hex digits>.rztmp".
Status write_file_atomic(const std::string& path, std::string_view bytes);

// write_file_atomic while holding the file's FileLock, for files that several copies of the
// program may rewrite.
Status write_file_atomic_locked(const std::string& path, std::string_view bytes);

// Reads a whole file. Fails with a message naming the file when it cannot be opened or read (a
// folder or a device error is never an empty file).
Status read_file(const std::string& path, std::string& bytes);

// Reads the first count bytes of a file into bytes. Fails with a message naming the file when it
// cannot be opened or holds fewer bytes; bytes is then left as it was.
Status read_file_head(const std::string& path, size_t count, std::string& bytes);

bool file_exists(const std::string& path);

// The file a path finally names after following symbolic links (path itself when it is none).
// Fails on a loop of links.
Status resolve_link_target(const std::string& path, std::string& target);

// Removes the temporary and lock files of this program in dir that were left by a process killed
// during a save. Files a live writer holds are left alone.
void remove_abandoned_temp_files(const std::string& dir);

} // namespace rz
