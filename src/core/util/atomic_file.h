#pragma once

#include "util/status.h"

#include <string>
#include <string_view>

namespace rz {

// Writes bytes to a temporary file beside path and renames it over path, so a crash or a full disk
// leaves either the old file or the new one, never a half-written one. On failure the target is
// untouched and the message names the file.
Status write_file_atomic(const std::string& path, std::string_view bytes);

// Reads a whole file. Fails with a message when the file cannot be opened or read.
Status read_file(const std::string& path, std::string& bytes);

bool file_exists(const std::string& path);

} // namespace rz
