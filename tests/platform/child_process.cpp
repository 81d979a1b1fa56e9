/*
 * Starts a program with its standard input and output on pipes, passing this process's environment
 * plus extra entries, with no signals blocked and every signal at its default action. ReadLine
 * keeps what the pipe delivers in FPending and hands it back one line at a time within a deadline.
 * CloseInput, Kill and Wait act on the same pid and descriptors, and the destructor calls them in
 * that order so the child is killed and reaped. Two free helpers wait for a file to appear and
 * read a text file's lines.
 */
#include "child_process.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &arguments,
                           const std::vector<std::string> &extraEnvironment)
{
    // Both pipes are close-on-exec, so the child keeps only the copies duplicated onto descriptors
    // 0 and 1.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    // On failure FPid stays -1 and both descriptors stay -1, so Started() is false and ReadLine
    // returns empty at once.
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);

    // argv points into store's strings, so store must live until posix_spawn returns; argv[0] is
    // the program path.
    std::vector<std::string> store{program};
    store.insert(store.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (auto &s : store)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char **e = environ; *e; ++e)
        envStore.emplace_back(*e);
    // Extras come after the inherited entries, so a name already set appears twice in the child's
    // environment.
    envStore.insert(envStore.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char *> envp;
    for (auto &s : envStore)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    // Signal handling as a fresh program would have it, whatever this process set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (posix_spawn(&FPid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
        FPid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent keeps only the write end of the input and the read end of the output; dropping
    // out[1] here lets read return 0 once the child's copy closes.
    close(in[0]);
    close(out[1]);
    FInput = in[1];
    FOutput = out[0];
}

ChildProcess::~ChildProcess()
{
    // Input is closed first, then SIGKILL and a blocking reap, so no zombie remains.
    CloseInput();
    if (FPid > 0) {
        Kill(SIGKILL);
        Wait();
    }
    if (FOutput >= 0)
        close(FOutput);
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // A complete line already buffered is returned without polling; e.g. FPending "a\nb" gives
        // "a" and keeps "b".
        const auto newline = FPending.find('\n');
        if (newline != std::string::npos) {
            std::string line = FPending.substr(0, newline);
            FPending.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || FOutput < 0)
            return {};
        pollfd p{FOutput, POLLIN, 0};
        // A time-out (0) or an interrupted poll (-1) loops back to the deadline check.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(FOutput, buffer, sizeof buffer);
        // End of output: bytes after the last newline stay in FPending and are not returned.
        if (n <= 0)
            return {};
        FPending.append(buffer, static_cast<size_t>(n));
    }
}

void ChildProcess::CloseInput()
{
    if (FInput >= 0) {
        close(FInput);
        FInput = -1;
    }
}

void ChildProcess::Kill(int signal)
{
    if (FPid > 0)
        kill(FPid, signal);
}

int ChildProcess::Wait()
{
    if (FPid <= 0)
        return -1;
    int status = 0;
    pid_t r;
    do
        r = waitpid(FPid, &status, 0);
    while (r < 0 && errno == EINTR);
    // FPid is cleared whatever waitpid returned, so later Kill calls and the destructor leave that
    // pid alone.
    FPid = -1;
    return r > 0 ? status : -1;
}

bool WaitForFile(const std::string &path, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    struct stat st{};
    // Polls every 10 ms; a file present at the first check returns true even with a zero limit.
    while (stat(path.c_str(), &st) != 0) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<std::string> ReadLines(const std::string &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
