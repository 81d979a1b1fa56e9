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

// Makes `folder` (mode 0700) or takes the one there when it is a real folder of ours, checked
// on its descriptor; one that lets others in is closed first.
std::string OwnFolder(const std::string &folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st{};
    bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (ours && (st.st_mode & 07777) != 0700)
        ours = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ours ? folder : std::string();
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

std::string PrivateWorkFolder()
{
    // A re-rooted tree keeps everything inside it.
    const std::string runtime = RootOverride().empty() ? RuntimeFolder() : std::string();
    if (!runtime.empty()) {
        std::string folder = OwnFolder(runtime + "/kvtrivenor");
        if (!folder.empty())
            return folder;
    }
    return OwnFolder(KnownFolderPath(KnownFolder::UserTemp) + "/kvtrivenor-" + std::to_string(::geteuid()));
}

} // namespace platform
