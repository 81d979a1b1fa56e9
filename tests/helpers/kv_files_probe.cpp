// Test helper: records how it was started, then ends with a chosen exit code.
//   kv_files_probe OUTPUT EXIT [ARGUMENTS...]
// OUTPUT gets the working folder, the open descriptors above 2 and one argument per line
// (written beside it and renamed, so a reader never sees half of it). EXIT is a number,
// or "kill" to end by SIGKILL.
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
    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd))
        return 101;
    std::string descritores;
    if (DIR *d = opendir("/proc/self/fd")) {
        while (dirent *e = readdir(d)) {
            const int fd = std::atoi(e->d_name);
            if (e->d_name[0] != '.' && fd > 2 && fd != dirfd(d))
                descritores += std::string(descritores.empty() ? "" : " ") + e->d_name;
        }
        closedir(d);
    }
    const std::string saida = argv[1];
    const std::string temporario = saida + ".part";
    FILE *f = std::fopen(temporario.c_str(), "w");
    if (!f)
        return 102;
    std::fprintf(f, "%s\n%s\n", cwd, descritores.c_str());
    for (int i = 3; i < argc; ++i)
        std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    if (std::rename(temporario.c_str(), saida.c_str()) != 0)
        return 103;
    if (std::strcmp(argv[2], "kill") == 0)
        kill(getpid(), SIGKILL);
    return std::atoi(argv[2]);
}
