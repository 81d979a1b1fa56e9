#pragma once
// Named locks between processes (the installer's lock, the hub's single instance).
// The operating system releases a lock when its holder dies, so a crashed hub never
// blocks the next start.

#include <memory>
#include <string>

namespace platform {

class NamedLock
{
public:
    virtual ~NamedLock() = default; // releases the lock

    // Takes the lock called `name`. Returns nothing when another process holds it.
    static std::unique_ptr<NamedLock> Probe(const std::string &name);

    // Where POSIX lock files live: <root>/run when the root variable is set, else the
    // user's runtime folder or /tmp.
    static std::string LockFolder();
};

} // namespace platform
