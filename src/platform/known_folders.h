#pragma once
// The well-known folders of the machine. On POSIX: program files under /opt, common
// application data under /var/lib; the environment variable KVTRIVENOR_ROOT re-roots
// all of them (tests and the demo never touch real system folders).
// The user's own configuration folder follows the desktop's rule (XDG_CONFIG_HOME, else
// ~/.config); re-rooted it is <root>/home/<uid>/.config, one per user as on a machine.

#include <string>

namespace platform {

inline constexpr const char *kRootEnvironmentVariable = "KVTRIVENOR_ROOT";

enum class KnownFolder {
    ProgramFiles,    // <root>/opt
    ProgramFilesX86, // <root>/opt/x86
    CommonAppData,   // <root>/var/lib
    UserTemp,        // <root>/tmp, else TMPDIR or /tmp
    UserConfig,      // <root>/home/<uid>/.config, else XDG_CONFIG_HOME or ~/.config
};

// UTF-8 path without a trailing separator.
std::string KnownFolderPath(KnownFolder folder);

// The folder KVTRIVENOR_ROOT names, without trailing slashes; empty when it is not set.
std::string RootOverride();

// Full path of the running executable, and its folder.
std::string OwnExecutablePath();
std::string OwnExecutableFolder();

} // namespace platform
