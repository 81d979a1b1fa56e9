#pragma once
// A folder for the running user's own working files, out of other users' reach.

#include <string>

namespace platform {

// POSIX: "kvtrivenor" in the user's runtime folder (XDG_RUNTIME_DIR, taken only when it is a
// real folder of ours that no one else may write to), else "kvtrivenor-<uid>" in the user's
// temporary folder (KnownFolder::UserTemp), which is also the only choice in a tree re-rooted
// by KVTRIVENOR_ROOT. The folder is made with mode 0700 and must be a
// real folder (not a link) owned by the effective user; one of ours whose mode lets others in
// is closed to 0700. Returns an empty string when no such folder can be had (someone else
// holds the name): the caller then works in the temporary folder itself.
// Windows: the user's temporary folder, which is already the user's own.
std::string PrivateWorkFolder();

} // namespace platform
