#pragma once
// A small local channel between two programs of the same user's session: the running hub
// listens, a second hub that finds the instance lock taken asks it through the channel to
// show itself, then ends. POSIX: a Unix socket in a folder "canal" of the session lock
// folder (NamedLock::LockFolder), that folder 0700 and this user's, the socket 0600, and
// every caller's user checked on the connection (SO_PEERCRED).

#include <memory>
#include <string>

namespace platform {

class SessionChannel
{
public:
    ~SessionChannel(); // stops listening and removes the socket

    // Listens on the channel called `name` (letters, digits, '.', '_' and '-'). Nothing
    // when the folder is not this user's alone or the socket cannot be made: the hub then
    // runs without the channel. The session lock folder must exist (the instance lock
    // made it).
    static std::unique_ptr<SessionChannel> Listen(const std::string &name);

    // Sends one request line to the channel `name`. False when nobody listens there.
    static bool Send(const std::string &name, const std::string &request);

    // Readable when a caller is waiting (for the user interface's socket notifier).
    int Descriptor() const { return FFd; }

    // Takes one waiting caller and reads its request (waiting at most a short while for
    // it). Empty when no caller waits, the caller runs as another user or said nothing.
    std::string Accept();

    // Where the socket of `name` lives; empty when the path would not fit a socket address.
    static std::string PathOf(const std::string &name);

private:
    SessionChannel(int fd, std::string path) : FFd(fd), FPath(std::move(path)) {}

    int FFd = -1;
    std::string FPath;
};

} // namespace platform
