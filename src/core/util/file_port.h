#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the operating system provides to the file layer. Everything else in the core is portable
// C++; each system implements these functions in one file of its own (file_port_posix.cpp here),
// chosen in src/core/CMakeLists.txt. Paths are UTF-8 text. Failures give a short reason in
// error (the caller names the file); nothing here throws.
namespace rz::file_port {

// Writes bytes into temp_path, a new file in the folder of target, makes its data durable, gives
// it target's permissions when target exists, renames it over target and makes the rename durable.
// While temp_path exists it is held busy, so remove_if_abandoned in another process leaves it
// alone. On failure temp_path is gone and target is untouched. name_taken is set (and nothing
// written) when temp_path existed already; the caller tries another name.
bool replace_with_new_file(const std::string& target, const std::string& temp_path, std::string_view bytes,
                           bool& name_taken, std::string& error);

// Whether an existing file refuses to be written by this user (no write permission of its owner
// for the owner, no write access for anyone else; the read-only attribute on Windows).
bool is_read_only(const std::string& path);

// An exclusive lock held on a lock file; -1 when none.
struct LockHandle {
    intptr_t value = -1;
};

enum class LockOutcome { acquired, busy, failed };

// Takes an exclusive lock on lock_path without waiting, creating the file when it is missing. The
// lock holds against every other holder, in this process or another; busy when one holds it.
LockOutcome try_lock(const std::string& lock_path, LockHandle& lock, std::string& error);

// Removes lock_path while still holding it, then releases the lock.
void release(LockHandle& lock, const std::string& lock_path);

// Removes a temporary or lock file that no live writer holds (one left by a killed process). A
// file in use is left alone. Returns whether the file was removed.
bool remove_if_abandoned(const std::string& path);

} // namespace rz::file_port
