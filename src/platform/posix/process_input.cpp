/*
 * Starts a program with a string fed to its standard input, its standard output discarded and its
 * standard error kept on a non-blocking pipe. StartWithInput writes all the input and closes that
 * pipe before returning, so the child sees end of file. The caller then polls with ChildEnded and
 * ReadErrorOutput. ReleaseChild hands a child that is still running to a detached thread, which
 * drains and reaps it. Both ChildEnded and ReleaseChild set pid to -1, which later calls read as
 * nothing left to wait for.
 */
#include "platform/process_input.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace platform {

namespace {

// Leaves fd at -1, so a second call does nothing.
void CloseIf(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Signal deaths follow the shell rule: signal 9 reports 128 + 9 = 137.
uint32_t ExitCode(int status)
{
    if (WIFEXITED(status))
        return static_cast<uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return 128u + static_cast<uint32_t>(WTERMSIG(status));
    return 1;
}

// Writes everything, without letting a child that already ended raise SIGPIPE here.
void WriteAll(int fd, const std::string &data)
{
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // With SIGPIPE blocked on this thread, a write to a pipe whose reader is gone fails with EPIPE
    // instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // EPIPE or any other error stops the loop; input not yet written is dropped.
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // A SIGPIPE raised by the write above is pending on this thread: take it away.
    timespec zero{};
    while (sigtimedwait(&pipeSignal, nullptr, &zero) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

} // namespace

ChildWithInput StartWithInput(const std::string &program, const std::vector<std::string> &arguments,
                              const std::string &input)
{
    ChildWithInput child;
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    // If the first pipe2 fails, all four ends are still -1; if the second fails, only the first
    // pair needs closing.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
        child.error = errno;
        CloseIf(toChild[0]);
        CloseIf(toChild[1]);
        return child;
    }
    std::vector<std::string> store;
    store.push_back(program);
    store.insert(store.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &s : store)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // In the child, standard input is the first pipe's read end and standard error is the second
    // pipe's write end; every descriptor from 3 up is then closed.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here on success and failure alike, so end of file on the error
    // pipe comes only from the child.
    CloseIf(toChild[0]);
    CloseIf(fromChild[1]);
    if (rc != 0) {
        child.error = rc;
        CloseIf(toChild[1]);
        CloseIf(fromChild[0]);
        return child;
    }
    child.started = true;
    child.pid = pid;
    WriteAll(toChild[1], input);
    CloseIf(toChild[1]);
    ::fcntl(fromChild[0], F_SETFL, ::fcntl(fromChild[0], F_GETFL) | O_NONBLOCK);
    // The read end was made non-blocking above, so ReadErrorOutput returns once the pipe is empty
    // instead of waiting.
    child.errorOutput = fromChild[0];
    return child;
}

bool ChildEnded(ChildWithInput &child, uint32_t &exitCode)
{
    if (child.pid <= 0)
        return true;
    int status = 0;
    pid_t r;
    do
        r = ::waitpid(child.pid, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0)
        return false;
    // A waitpid error other than EINTR counts as exit code 1.
    exitCode = r == child.pid ? ExitCode(status) : 1;
    child.pid = -1;
    return true;
}

void ReadErrorOutput(ChildWithInput &child, std::string &text)
{
    if (child.errorOutput < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(child.errorOutput, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Stops at EAGAIN (empty for now) or 0 (closed); the descriptor stays open either way.
        return;
    }
}

void ReleaseChild(ChildWithInput &child)
{
    const int pid = child.pid;
    const int fd = child.errorOutput;
    // The fields are cleared before the thread starts, so the caller's object no longer refers to
    // either the descriptor or the process.
    child.pid = -1;
    child.errorOutput = -1;
    if (pid <= 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    // Only descriptors and a process id travel to the reaper: it touches no shared state.
    std::thread([pid, fd] {
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            // Back in blocking mode, the drain ends only at end of file, so a child writing much
            // to standard error never stalls on a full pipe.
            char buffer[4096];
            while (true) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0 || (n < 0 && errno == EINTR))
                    continue;
                break;
            }
            ::close(fd);
        }
        int status = 0;
        // Reaps the child so it does not remain a zombie.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace platform
