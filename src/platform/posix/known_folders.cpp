/*
 * Maps Windows-style known folders onto POSIX locations, all moved under the directory named by
 * kRootEnvironmentVariable when it is set. The executable helpers find the running program through
 * /proc/self/exe.
 */
#include "platform/known_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace platform {

std::string RootOverride()
{
    const char *root = std::getenv(kRootEnvironmentVariable);
    if (!root || !*root)
        return {};
    std::string r(root);
    // Trailing slashes are dropped, but at least one character is kept: "/srv/" becomes "/srv".
    while (r.size() > 1 && r.back() == '/')
        r.pop_back();
    return r;
}

std::string KnownFolderPath(KnownFolder folder)
{
    const std::string root = RootOverride();
    switch (folder) {
    case KnownFolder::ProgramFiles:
        return root + "/opt";
    case KnownFolder::ProgramFilesX86:
        return root + "/opt/x86";
    case KnownFolder::CommonAppData:
        return root + "/var/lib";
    case KnownFolder::UserTemp: {
        if (!root.empty())
            return root + "/tmp";
        const char *tmp = std::getenv("TMPDIR");
        return (tmp && *tmp) ? std::string(tmp) : std::string("/tmp");
    }
    case KnownFolder::UserConfig: {
        if (!root.empty())
            return root + "/home/" + std::to_string(::geteuid()) + "/.config";
        // Only an absolute XDG_CONFIG_HOME counts (the desktop's rule); HOME may be missing
        // in a service's environment, the account's home is then asked for.
        const char *xdg = std::getenv("XDG_CONFIG_HOME");
        if (xdg && xdg[0] == '/')
            return xdg;
        const char *home = std::getenv("HOME");
        if (home && home[0] == '/')
            return std::string(home) + "/.config";
        const passwd *conta = ::getpwuid(::geteuid());
        return (conta && conta->pw_dir) ? std::string(conta->pw_dir) + "/.config" : std::string();
    }
    }
    return {};
}

std::string OwnExecutablePath()
{
    std::string buffer(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    // readlink adds no terminator; the length it returns sets the string size.
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

std::string OwnExecutableFolder()
{
    const std::string exe = OwnExecutablePath();
    const auto slash = exe.find_last_of('/');
    // A program in / gives "/", not an empty string; a path without a slash, including the empty
    // one from a failed readlink, gives ".".
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash == 0 ? 1 : slash);
}

} // namespace platform
