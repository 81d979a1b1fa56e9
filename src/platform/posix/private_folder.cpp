#include "platform/private_folder.h"

#include <cerrno>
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
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace platform
