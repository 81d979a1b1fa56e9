#include "platform/named_lock.h"

#include "platform/known_folders.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class FileLock final : public NamedLock
{
public:
    explicit FileLock(int fd) : FFd(fd) {}
    ~FileLock() override
    {
        // Closing the only descriptor drops the flock; the file stays so that a
        // concurrent prober never locks an unlinked inode.
        if (FFd >= 0)
            ::close(FFd);
    }

private:
    int FFd;
};

// Every byte outside [A-Za-z0-9._-] becomes %XX, so distinct names keep distinct files.
std::string FileNameFor(const std::string &name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() > 200) {
        // Keep file names under NAME_MAX: a prefix plus a hash of the whole name.
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : name)
            h = (h ^ c) * 1099511628211ull;
        char tail[24];
        std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(h));
        out = out.substr(0, 180) + tail;
    }
    return out + ".lock";
}

// Creates `folder` (and its parents when `parents`) with `mode`: private to the user
// unless said otherwise.
bool MakeFolder(const std::string &folder, bool parents, mode_t mode = 0700)
{
    if (::mkdir(folder.c_str(), mode) == 0) {
        ::chmod(folder.c_str(), mode); // whatever the umask says
        return true;
    }
    if (errno == EEXIST)
        return true;
    if (!parents || errno != ENOENT)
        return false;
    const auto slash = folder.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return false;
    if (!MakeFolder(folder.substr(0, slash), true, mode))
        return false;
    if (::mkdir(folder.c_str(), mode) == 0) {
        ::chmod(folder.c_str(), mode);
        return true;
    }
    return errno == EEXIST;
}

// A shared /tmp folder must really be ours: a directory, not a link, owned by us.
bool OwnedPrivateFolder(const std::string &folder)
{
    struct stat st{};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// The machine folder is trusted only when it is a real directory that neither a third
// user nor a group can write to: otherwise anyone could plant or hold the lock of all.
bool TrustedMachineFolder(const std::string &folder)
{
    struct stat st{};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           (st.st_uid == 0 || st.st_uid == ::geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens (creating when allowed) the machine-wide lock file. A user who may not create or
// write it opens it for reading, which is enough to probe: flock needs no write access.
int OpenMachineLockFile(const std::string &path)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        struct stat st{};
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid())
            ::fchmod(fd, 0644); // readable by every user despite a strict umask
        return fd;
    }
    if (errno != EACCES && errno != EROFS)
        return -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

std::string NamedLock::LockFolder(LockScope scope)
{
    const std::string root = RootOverride();
    if (scope == LockScope::Machine)
        return root.empty() ? std::string("/run/lock/kvtrivenor") : root + "/run/lock";
    if (!root.empty())
        return root + "/run";
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/kvtrivenor";
    return "/tmp/kvtrivenor-locks-" + std::to_string(::geteuid());
}

std::unique_ptr<NamedLock> NamedLock::Probe(const std::string &name, LockScope scope)
{
    const std::string folder = LockFolder(scope);
    const bool inSharedTmp = folder.rfind("/tmp/", 0) == 0 && !std::getenv(kRootEnvironmentVariable);
    int fd = -1;
    if (scope == LockScope::Machine) {
        // Only root (the installer) or a re-rooted tree makes the folder: a user's hub
        // that made it would own it, and no other user could trust it. A missing folder
        // means nobody holds any machine lock.
        const bool mayMake = ::geteuid() == 0 || std::getenv(kRootEnvironmentVariable);
        if (mayMake)
            MakeFolder(folder, true, 0755);
        if (TrustedMachineFolder(folder))
            fd = OpenMachineLockFile(folder + "/" + FileNameFor(name));
    } else if (MakeFolder(folder, !inSharedTmp) && (!inSharedTmp || OwnedPrivateFolder(folder))) {
        const std::string path = folder + "/" + FileNameFor(name);
        do
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        // No lock file can be made: the lock cannot be shared, so nobody else can hold it
        // either. Running unguarded beats refusing to start.
        return std::make_unique<FileLock>(-1);
    }
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return nullptr;
        return std::make_unique<FileLock>(-1); // file system without flock: as above
    }
    return std::make_unique<FileLock>(fd);
}

} // namespace platform
