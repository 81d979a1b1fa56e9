#pragma once
// File listing, attributes and times. Paths are UTF-8 native paths.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FileEntry
{
    std::string name;       // the entry's name inside its folder ("." and ".." are never listed)
    bool directory = false;
    bool hidden = false;    // POSIX: name begins with a dot
    bool system = false;    // POSIX: never
    bool readOnly = false;  // no write permission for the owner
    int64_t size = 0;
    int64_t modifiedUnix = 0; // last-write time, seconds since the Unix epoch (UTC)
};

// Lists a folder in the order the file system returns its entries.
// Returns false when the folder cannot be listed.
bool ListDirectory(const std::string &folder, std::vector<FileEntry> &entries);

// Windows wildcard match of a file name ('*' and '?', "*.*" matches every name,
// letter case ignored).
bool MatchesMask(const std::string &name, const std::string &mask);

// The archive attribute. POSIX has none: a file counts as "changed since it was last
// archived" unless ClearArchiveAttribute recorded its current modification time
// (in an extended attribute) and the file has not been written since.
bool ArchiveAttribute(const std::string &path);
void ClearArchiveAttribute(const std::string &path);

// Sets the last-write time (seconds since the Unix epoch, UTC). Returns false on failure.
bool SetModifiedTime(const std::string &path, int64_t modifiedUnix);

} // namespace platform
