/*
 * POSIX versions of directory listing, Windows-style wildcard matching, an archive flag and
 * setting modification times. ListDirectory maps stat results onto FileEntry attributes, and
 * MatchesMask adds the Windows special cases on top of MatchFrom. The archive flag is emulated:
 * ClearArchiveAttribute stores the current modification time and size in an extended attribute,
 * and ArchiveAttribute reports a change whenever that record is missing or differs.
 */
#include "platform/file_system.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

// Extended attribute holding the modification time recorded when the archive
// attribute was cleared.
constexpr const char *kArchivedAt = "user.kvtrivenor.archived";

// Matches without case from positions n and m: '?' takes one character and '*' any run. After a
// mismatch the last star takes one more character; for example, a*c against abdc fails at d, and
// the star then absorbs b and d.
bool MatchFrom(const std::string &name, size_t n, const std::string &mask, size_t m)
{
    // Iterative wildcard match with single backtracking point: linear in practice.
    size_t starMask = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' ||
                                std::tolower(static_cast<unsigned char>(mask[m])) ==
                                    std::tolower(static_cast<unsigned char>(name[n])))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match the empty remainder.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

} // namespace

bool ListDirectory(const std::string &folder, std::vector<FileEntry> &entries)
{
    entries.clear();
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    const int dfd = dirfd(dir);
    while (dirent *e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        // A broken symbolic link fails the first stat, so the link itself is described; entries
        // failing both calls are left out.
        if (fstatat(dfd, e->d_name, &st, 0) != 0 && fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        FileEntry entry;
        entry.name = name;
        entry.directory = S_ISDIR(st.st_mode);
        // Names beginning with a dot count as hidden, and no entry is marked system.
        entry.hidden = name[0] == '.';
        entry.system = false;
        // readOnly reflects only the owner's write bit.
        entry.readOnly = (st.st_mode & S_IWUSR) == 0;
        entry.size = entry.directory ? 0 : static_cast<int64_t>(st.st_size);
        entry.modifiedUnix = static_cast<int64_t>(st.st_mtim.tv_sec);
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    return true;
}

bool MatchesMask(const std::string &name, const std::string &mask)
{
    // As on Windows, "*.*" selects every name, with or without an extension,
    // and a mask ending in ".*" also matches the name without a dot.
    if (mask == "*.*" || mask == "*")
        return true;
    if (MatchFrom(name, 0, mask, 0))
        return true;
    // For example, readme.* matches README by retrying with readme.
    if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos)
        return MatchFrom(name, 0, mask.substr(0, mask.size() - 2), 0);
    return false;
}

bool ArchiveAttribute(const std::string &path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return false;
    char buffer[64] = {};
    const ssize_t n = getxattr(path.c_str(), kArchivedAt, buffer, sizeof(buffer) - 1);
    // A missing record, or one that can't be read into the buffer, counts as changed.
    if (n <= 0)
        return true;
    const std::string recorded(buffer, static_cast<size_t>(n));
    // The record is seconds.nanoseconds:size, so any edit that changes the time or the size makes
    // it differ.
    const std::string current = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
                                std::to_string(st.st_size);
    return recorded != current;
}

void ClearArchiveAttribute(const std::string &path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return;
    const std::string current = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
                                std::to_string(st.st_size);
    // File systems without user attributes keep every file marked as changed.
    setxattr(path.c_str(), kArchivedAt, current.data(), current.size(), 0);
}

bool SetModifiedTime(const std::string &path, int64_t modifiedUnix)
{
    struct timespec times[2];
    // UTIME_OMIT leaves the access time as it is; the new modification time has whole seconds.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(modifiedUnix);
    times[1].tv_nsec = 0;
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace platform
