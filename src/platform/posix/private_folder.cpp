#include "platform/private_folder.h"

#include "platform/known_folders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool MakeOne(const std::string &path)
{
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    return errno == EEXIST;
}

// The runtime folder the session gave us, when it really is ours alone.
std::string RuntimeFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || *runtime != '/')
        return {};
    struct stat st{};
    if (::lstat(runtime, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    return runtime;
}

} // namespace

bool EnsurePrivateFolder(const std::string &path)
{
    if (path.empty() || path[0] != '/')
        return false;
    // Parents first; those that exist stay as they are (a home folder is not ours to change).
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (!MakeOne(path.substr(0, slash)))
            return false;
    if (!MakeOne(path))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (ours && (st.st_mode & 07777) != 0700)
        ours = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ours;
}

std::string PrivateWorkFolder()
{
    // A re-rooted tree keeps everything inside it.
    const std::string runtime = RootOverride().empty() ? RuntimeFolder() : std::string();
    if (!runtime.empty() && EnsurePrivateFolder(runtime + "/kvtrivenor"))
        return runtime + "/kvtrivenor";
    const std::string folder = KnownFolderPath(KnownFolder::UserTemp) + "/kvtrivenor-" + std::to_string(::geteuid());
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

} // namespace platform
