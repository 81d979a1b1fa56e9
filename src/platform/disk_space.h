#pragma once
// How much a folder's file system can still take.
//
// Windows: GetDiskFreeSpaceExW (the bytes free to the caller, quotas included).

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The bytes this process may still write in `folder` (what is free to unprivileged users;
// POSIX statvfs f_bavail * f_frsize). Nothing when the folder cannot be asked.
std::optional<uint64_t> FreeBytes(const std::string &folder);

} // namespace platform
