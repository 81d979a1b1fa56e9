#pragma once
// Folders of one user alone (mode 0700): the user's own working files, out of other users'
// reach, and where a person's own secrets are kept.

#include <string>

namespace platform {

// Creates `path` and its missing parents (new parents 0700 too); an existing folder is
// accepted only when it is a real folder (not a link) owned by this user, checked on its
// descriptor, and is closed to 0700 when it was looser. False when the folder cannot be had
// that way.
bool EnsurePrivateFolder(const std::string &path);

// POSIX: "kvtrivenor" in the user's runtime folder (XDG_RUNTIME_DIR, taken only when it is a
// real folder of ours that no one else may write to), else "kvtrivenor-<uid>" in the user's
// temporary folder (KnownFolder::UserTemp), which is also the only choice in a tree re-rooted
// by KVTRIVENOR_ROOT; made as EnsurePrivateFolder makes it. Returns an empty string when no
// such folder can be had (someone else holds the name): the caller then works in the
// temporary folder itself.
// Windows: the user's temporary folder, which is already the user's own.
std::string PrivateWorkFolder();

} // namespace platform
