// Stand-in program for the process tests.
//   kv_exit_code REPORT CODE [ARG...]
// Writes what it was started with to REPORT (written to REPORT.tmp, then renamed, so a
// reader never sees half of it) and exits with CODE. CODE "kill" ends it by SIGKILL.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 100;
    const std::string report = argv[1];
    const std::string temporary = report + ".tmp";
    FILE *f = std::fopen(temporary.c_str(), "w");
    if (!f)
        return 101;
    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd))
        cwd[0] = '\0';
    std::fprintf(f, "cwd=%s\n", cwd);
    std::fprintf(f, "pid=%d\nppid=%d\nsid=%d\n", getpid(), getppid(), getsid(0));
    // Descriptors beyond the standard three (the listing's own and the report's excepted).
    std::string fds;
    if (DIR *d = opendir("/proc/self/fd")) {
        const int own = dirfd(d), out = fileno(f);
        while (dirent *e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            const int fd = std::atoi(e->d_name);
            if (fd > 2 && fd != own && fd != out)
                fds += std::string(fds.empty() ? "" : ",") + e->d_name;
        }
        closedir(d);
    }
    std::fprintf(f, "fds=%s\n", fds.c_str());
    for (int i = 3; i < argc; ++i)
        std::fprintf(f, "arg=%s\n", argv[i]);
    std::fclose(f);
    std::rename(temporary.c_str(), report.c_str());
    if (std::strcmp(argv[2], "kill") == 0)
        std::raise(SIGKILL);
    return std::atoi(argv[2]);
}
