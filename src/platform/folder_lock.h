#pragma once
// Turns between processes over one folder: programs of several users that put working
// copies of the same names in a shared working folder take turns, so one never reads,
// packs or removes the other's copy. The operating system releases the lock when its
// holder dies.
//
// Windows: a handle on the folder opened without sharing (CreateFileW with
// FILE_FLAG_BACKUP_SEMANTICS), retried until the deadline.

#include <memory>
#include <string>

namespace platform {

class FolderLock
{
public:
    virtual ~FolderLock() = default; // ends the turn

    // Waits up to `timeoutMs` for the turn on `folder` (every holder, this process's other
    // threads included, is waited for). Returns nothing when the turn did not come in time.
    // A folder that cannot be opened cannot be shared either: the turn is given at once.
    static std::unique_ptr<FolderLock> Take(const std::string &folder, int timeoutMs);
};

} // namespace platform
