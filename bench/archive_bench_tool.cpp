// Driver of bench/archive_throughput.sh:
//   archive_bench_tool gen FILE MIB       writes the mixed benchmark input
//   archive_bench_tool pack FILE TARGET   stores FILE in the container TARGET
//   archive_bench_tool unpack TARGET DIR  extracts the container into DIR
#include "bench_data.h"
#include "foundation/archive/backup_file.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "uso: %s gen ARQUIVO MIB | pack ARQUIVO ALVO | unpack ALVO PASTA\n", argv[0]);
        return 2;
    }
    const std::string comando = argv[1];
    if (comando == "gen") {
        FILE *f = std::fopen(argv[2], "wb");
        if (!f)
            return 1;
        const long mib = std::atol(argv[3]);
        std::vector<char> trecho(1 << 20);
        for (long i = 0; i < mib; ++i) {
            bench_dados::Trecho(trecho.data(), trecho.size(), uint64_t(i));
            if (std::fwrite(trecho.data(), 1, trecho.size(), f) != trecho.size())
                return 1;
        }
        return std::fclose(f) == 0 ? 0 : 1;
    }
    TBackupFile b;
    b.OnError = [](TBackupFile *, qint32, const QString &texto) { std::fprintf(stderr, "%s\n", qUtf8Printable(texto)); };
    if (const char *threads = std::getenv("KV_ARCHIVE_THREADS"))
        b.ThreadCount = std::atoi(threads);
    if (comando == "pack")
        return b.Backup({QString::fromLocal8Bit(argv[2])}, QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (comando == "unpack")
        return b.Restore(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    return 2;
}
