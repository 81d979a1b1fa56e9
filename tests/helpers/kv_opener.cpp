// Stand-in for the desktop's opener (xdg-open): records its working folder and
// arguments in the file named by KV_OPENER_REPORT (through a rename, so a reader
// never sees half of it) and exits 0.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    const char *report = std::getenv("KV_OPENER_REPORT");
    if (!report || !*report)
        return 100;
    const std::string temporary = std::string(report) + ".tmp";
    FILE *f = std::fopen(temporary.c_str(), "w");
    if (!f)
        return 101;
    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd))
        cwd[0] = '\0';
    std::fprintf(f, "cwd=%s\n", cwd);
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "arg=%s\n", argv[i]);
    std::fclose(f);
    std::rename(temporary.c_str(), report);
    return 0;
}
