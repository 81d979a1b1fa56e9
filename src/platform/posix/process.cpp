#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace platform {

namespace {

// Windows resolves a relative program against the caller's folder, before the child
// changes to its own working folder.
std::string Absolute(const std::string &path)
{
    if (path.empty() || path.front() == '/')
        return path;
    std::string cwd(4096, '\0');
    if (!::getcwd(cwd.data(), cwd.size()))
        return path;
    cwd.resize(cwd.find('\0'));
    return cwd + (cwd.back() == '/' ? "" : "/") + path;
}

// argv for exec: the program's path first, then the arguments; pointers into `store`.
std::vector<char *> ArgumentVector(const std::string &program, const std::vector<std::string> &arguments,
                                   std::vector<std::string> &store)
{
    store.clear();
    store.reserve(arguments.size() + 1);
    store.push_back(program);
    store.insert(store.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    argv.reserve(store.size() + 1);
    for (auto &s : store)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    return argv;
}

uint32_t ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return static_cast<uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return 128u + static_cast<uint32_t>(WTERMSIG(status)); // as the shells report it
    return 1;
}

pid_t WaitFor(pid_t pid, int &status)
{
    pid_t r;
    do
        r = ::waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    return r;
}

// Why a detached start failed: the step and its errno.
struct SpawnFailure
{
    int step = 0; // 0 none, 1 working folder, 2 exec, 3 fork
    int error = 0;
};

// Double fork: the grandchild runs the program in its own session and is adopted by
// init, so it never lingers as our zombie. Its exec failure comes back through a
// close-on-exec pipe (end of file there means the exec succeeded).
SpawnFailure SpawnDetached(const std::string &executable, const std::vector<std::string> &arguments,
                           const std::string &workingFolder)
{
    const std::string program = Absolute(executable);
    std::vector<std::string> store;
    std::vector<char *> argv = ArgumentVector(program, arguments, store);
    const char *folder = workingFolder.empty() ? nullptr : workingFolder.c_str();
    sigset_t empty;
    sigemptyset(&empty);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {3, errno};

    const pid_t middle = ::fork();
    if (middle < 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return {3, e};
    }
    if (middle == 0) {
        // Only async-signal-safe calls from here on: the parent may have other threads.
        ::close(report[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child != 0) {
            if (child < 0) {
                const int failure[2] = {3, errno};
                (void)!::write(report[1], failure, sizeof failure);
            }
            ::_exit(0);
        }
        struct sigaction dfl{};
        dfl.sa_handler = SIG_DFL;
        for (int sig = 1; sig < NSIG; ++sig)
            ::sigaction(sig, &dfl, nullptr); // ignored signals would survive exec
        ::sigprocmask(SIG_SETMASK, &empty, nullptr);
        if (folder && ::chdir(folder) != 0) {
            const int failure[2] = {1, errno};
            (void)!::write(report[1], failure, sizeof failure);
            ::_exit(127);
        }
        // No descriptor of ours leaks into the program (the report pipe closes on exec).
        if (report[1] > 3)
            ::close_range(3, static_cast<unsigned>(report[1]) - 1, 0);
        ::close_range(static_cast<unsigned>(report[1]) + 1, ~0u, 0);
        ::execve(program.c_str(), argv.data(), environ);
        const int failure[2] = {2, errno};
        (void)!::write(report[1], failure, sizeof failure);
        ::_exit(127);
    }

    ::close(report[1]);
    int status = 0;
    WaitFor(middle, status);
    int failure[2] = {0, 0};
    ssize_t n;
    do
        n = ::read(report[0], failure, sizeof failure);
    while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof failure))
        return {failure[0], failure[1]};
    if (n != 0)
        return {3, EIO};
    return {};
}

bool IsExecutableFile(const std::string &path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program named with a slash is taken as it is; a bare name is looked up in PATH.
std::string FindProgram(const std::string &name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? name : std::string();
    const char *path = std::getenv("PATH");
    std::string folders = (path && *path) ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

// "https:", "mailto:"... A single letter before the colon would be a drive, not a scheme.
bool HasScheme(const std::string &target)
{
    const auto colon = target.find(':');
    if (colon == std::string::npos || colon < 2)
        return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!alpha(target[0]))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = target[i];
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

constexpr uint32_t kShellOk = 42;
constexpr uint32_t kFileNotFound = 2;
constexpr uint32_t kPathNotFound = 3;
constexpr uint32_t kAccessDenied = 5;
constexpr uint32_t kBadFormat = 11;
constexpr uint32_t kNoAssociation = 31;

uint32_t ShellCodeOf(const SpawnFailure &failure)
{
    if (failure.step == 0)
        return kShellOk;
    if (failure.step == 1)
        return kPathNotFound;
    if (failure.step == 2) {
        switch (failure.error) {
        case ENOENT:
            return kFileNotFound;
        case EACCES:
        case EPERM:
            return kAccessDenied;
        case ENOEXEC:
            return kBadFormat;
        }
    }
    return kNoAssociation;
}

} // namespace

std::vector<std::string> SplitParameters(const std::string &parameters)
{
    // The C runtime's rules: 2n backslashes before a quote give n and the quote toggles
    // quoting; 2n+1 give n and a literal quote; "" inside quotes is a literal quote;
    // backslashes elsewhere are literal.
    std::vector<std::string> result;
    const char *p = parameters.c_str();
    bool quoted = false;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == '\0')
            break;
        std::string argument;
        for (;;) {
            bool copy = true;
            size_t slashes = 0;
            while (*p == '\\') {
                ++p;
                ++slashes;
            }
            if (*p == '"') {
                if (slashes % 2 == 0) {
                    if (quoted && p[1] == '"') {
                        ++p;
                    } else {
                        copy = false;
                        quoted = !quoted;
                    }
                }
                slashes /= 2;
            }
            argument.append(slashes, '\\');
            if (*p == '\0' || (!quoted && (*p == ' ' || *p == '\t')))
                break;
            if (copy)
                argument += *p;
            ++p;
        }
        result.push_back(std::move(argument));
    }
    return result;
}

StartResult RunAndWait(const std::string &executable, const std::vector<std::string> &arguments,
                       const std::string &workingFolder)
{
    StartResult result;
    const std::string program = Absolute(executable);
    std::vector<std::string> store;
    std::vector<char *> argv = ArgumentVector(program, arguments, store);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return result;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return result;
    }
    bool ready = true;
    if (!workingFolder.empty())
        ready = posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) == 0;
    ready = ready && posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0; // no inherited handles
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ready = ready && posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
            posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;

    pid_t pid = -1;
    if (ready && posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) == 0) {
        result.started = true;
        int status = 0;
        result.exitCode = WaitFor(pid, status) == pid ? ExitCodeOf(status) : 1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

bool StartDetached(const std::string &executable, const std::vector<std::string> &arguments,
                   const std::string &workingFolder)
{
    return SpawnDetached(executable, arguments, workingFolder).step == 0;
}

uint32_t ShellOpen(const std::string &target, const std::string &parameters, const std::string &workingFolder)
{
    std::string handed = target;
    if (!HasScheme(target)) {
        struct stat st{};
        if (target.empty() || ::stat(target.c_str(), &st) != 0)
            return kFileNotFound;
        if (S_ISREG(st.st_mode) && ::access(target.c_str(), X_OK) == 0)
            return ShellCodeOf(SpawnDetached(target, SplitParameters(parameters), workingFolder));
        // The handler runs in the working folder, and a name starting with '-' must not
        // read as an option: hand it an absolute path.
        handed = Absolute(target);
    }
    const char *chosen = std::getenv("KVTRIVENOR_OPENER");
    const std::string handler = FindProgram((chosen && *chosen) ? chosen : "xdg-open");
    if (handler.empty())
        return kNoAssociation;
    const SpawnFailure failure = SpawnDetached(handler, {handed}, workingFolder);
    return failure.step == 1 ? kPathNotFound : (failure.step == 0 ? kShellOk : kNoAssociation);
}

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

bool ProcessAlive(uint32_t pid)
{
    if (pid == 0)
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace platform
