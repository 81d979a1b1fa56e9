#include "platform/owned_removal.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Deeper trees than any working folder holds: stop there instead of running out of
// descriptors.
constexpr int kMaxDepth = 128;

class Descriptor
{
public:
    explicit Descriptor(int fd) : FFd(fd) {}
    ~Descriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

int OpenAt(int parent, const char *name, int flags)
{
    int fd;
    do
        fd = ::openat(parent, name, flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Whether `name` in `parent` is still the entry described by `st`: the last look before
// unlinking, so an entry swapped in meanwhile is left alone.
bool StillSame(int parent, const char *name, const struct stat &st)
{
    struct stat now{};
    return ::fstatat(parent, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
           now.st_ino == st.st_ino;
}

RemovalResult RemoveEntry(int parent, const char *name, int depth);

// Removes everything in the folder open as `folder`; true when nothing is left.
bool EmptyFolder(int folder, int depth)
{
    const int listing = ::dup(folder); // the stream owns this one
    if (listing < 0)
        return false;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    bool empty = true;
    for (const std::string &name : names) {
        const RemovalResult result = RemoveEntry(folder, name.c_str(), depth + 1);
        empty = empty && (result == RemovalResult::Removed || result == RemovalResult::Missing);
    }
    return empty;
}

RemovalResult RemoveEntry(int parent, const char *name, int depth)
{
    // A path descriptor of the entry itself: a link stays a link, and the owner and type are
    // read from what will really be worked on, not from a name that may change meanwhile.
    const Descriptor entry(OpenAt(parent, name, O_PATH | O_NOFOLLOW));
    if (entry.Get() < 0)
        return errno == ENOENT ? RemovalResult::Missing : RemovalResult::Partial;
    struct stat st{};
    if (::fstat(entry.Get(), &st) != 0)
        return RemovalResult::Partial;
    if (st.st_uid != ::geteuid())
        return RemovalResult::NotOwned;
    if (!S_ISDIR(st.st_mode)) {
        if (!StillSame(parent, name, st))
            return RemovalResult::Partial;
        return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT ? RemovalResult::Removed : RemovalResult::Partial;
    }
    if (depth > kMaxDepth)
        return RemovalResult::Partial;
    if ((st.st_mode & S_IRWXU) != S_IRWXU) {
        // Our own folder made read-only: open it up to empty it. The path names the open
        // descriptor's inode, never a link's target.
        const std::string self = "/proc/self/fd/" + std::to_string(entry.Get());
        ::chmod(self.c_str(), (st.st_mode & 07777) | S_IRWXU);
    }
    bool empty;
    {
        const Descriptor folder(OpenAt(entry.Get(), ".", O_RDONLY | O_DIRECTORY));
        if (folder.Get() < 0)
            return RemovalResult::Partial;
        empty = EmptyFolder(folder.Get(), depth);
    }
    if (!empty || !StillSame(parent, name, st))
        return RemovalResult::Partial;
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT ? RemovalResult::Removed
                                                                          : RemovalResult::Partial;
}

} // namespace

RemovalResult RemoveTreeOwned(const std::string &path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const auto slash = p.find_last_of('/');
    const std::string parentPath = slash == std::string::npos ? std::string(".") : p.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || name == "/")
        return RemovalResult::Partial;
    // The folder above is the caller's choice and may itself be reached through a link.
    const Descriptor parent(OpenAt(AT_FDCWD, parentPath.c_str(), O_RDONLY | O_DIRECTORY));
    if (parent.Get() < 0)
        return errno == ENOENT ? RemovalResult::Missing : RemovalResult::Partial;
    return RemoveEntry(parent.Get(), name.c_str(), 0);
}

} // namespace platform
