/*
 * Takes an exclusive flock on a folder, polling until a deadline. The returned FolderLock owns the
 * open descriptor and releases the lock by closing it on destruction. An object holding -1 stands
 * for a lock that couldn't be made, because the folder won't open or flock fails for another
 * reason. nullptr means another holder kept the lock past the timeout.
 */
#include "platform/folder_lock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

class FlockFolder final : public FolderLock
{
public:
    explicit FlockFolder(int fd) : FFd(fd) {}
    ~FlockFolder() override
    {
        if (FFd >= 0)
            ::close(FFd);
    }

private:
    int FFd;
};

} // namespace

std::unique_ptr<FolderLock> FolderLock::Take(const std::string &folder, int timeoutMs)
{
    int fd;
    do
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return std::make_unique<FlockFolder>(-1);
    // Polled rather than blocking, so a holder that hangs costs a deadline, not the program.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return std::make_unique<FlockFolder>(fd);
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return std::make_unique<FlockFolder>(-1); // a file system without flock
        }
        // With timeoutMs of zero or less, a busy lock fails after a single try.
        if (std::chrono::steady_clock::now() >= limite) {
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace platform
