#pragma once
// Named locks between processes (the installer's lock, the hub's single instance).
// The operating system releases a lock when its holder dies, so a crashed hub never
// blocks the next start.

#include <memory>
#include <string>

namespace platform {

// Who sees a lock.
enum class LockScope {
    // The user's session: two users' hubs run side by side.
    Session,
    // The whole machine, every user and root: the installer's lock, which an installer
    // running as root holds while any user's hub must see it.
    Machine,
};

class NamedLock
{
public:
    virtual ~NamedLock() = default; // releases the lock

    // Takes the lock called `name` in `scope`. Returns nothing when another process
    // holds it. When no lock file can be made or opened, nobody can hold the lock
    // either and the probe succeeds.
    static std::unique_ptr<NamedLock> Probe(const std::string &name, LockScope scope = LockScope::Session);

    // Where POSIX lock files live. Session: <root>/run when the root variable is set, else
    // the user's runtime folder or a per-user folder under /tmp. Machine: <root>/run/lock
    // when the root variable is set, else /run/lock/kvtrivenor; the folder is made with
    // mode 0755 and the lock files 0644, so every user can open (and so probe) a lock
    // that only its owner, root in practice, can create.
    static std::string LockFolder(LockScope scope = LockScope::Session);
};

} // namespace platform
