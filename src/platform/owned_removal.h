#pragma once
// Removing working folders that sit in folders other users can write to (the temporary
// folder, the office's shared data folder). Nothing is removed that the running user does
// not own, and no link is ever followed: a folder swapped for a link while the removal runs
// loses the link, never what it points at.
//
// Windows: the same walk on handles opened with FILE_FLAG_OPEN_REPARSE_POINT, the owner
// taken from the handle's security descriptor.

#include <string>

namespace platform {

enum class RemovalResult {
    Removed,  // gone, with everything below it
    Missing,  // nothing by that name
    NotOwned, // another user's (or not ours to check): left as it is
    Partial,  // ours, but something below stayed (another user's entry, a refused removal)
};

// Removes `path`: a folder with everything below it, or a single file or link (the link
// itself). Only entries owned by the effective user are removed, each checked on the open
// descriptor it is removed through; folders are opened without following links, so a link
// anywhere in the tree is removed as a link. Folders of ours that lack the owner's write or
// search right get them first. The folders above `path` are taken as they are.
RemovalResult RemoveTreeOwned(const std::string &path);

} // namespace platform
