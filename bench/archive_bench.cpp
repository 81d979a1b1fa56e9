// Micro-benchmarks of the archive container: one block through the codec, and whole
// containers written and read in memory with one thread or one per core.
#include "bench_data.h"
#include "foundation/archive/backup_file.h"
#include "foundation/archive/archive_format.h"
#include "foundation/archive/block_codec.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

using namespace arquivo_bck;

namespace {

// Trecho picks the kind of data by parity, so index 0 yields page-like compressible data and index
// 1 random bytes, each kTamanhoBloco long.
std::vector<char> Bloco(bool aleatorio)
{
    std::vector<char> b(kTamanhoBloco);
    bench_dados::Trecho(b.data(), b.size(), aleatorio ? 1 : 0);
    return b;
}

void BM_CompressBlock(benchmark::State &state)
{
    // Arg(0) measures compressible pages and Arg(1) random bytes, so the two runs compare the best
    // and worst input.
    const std::vector<char> entrada = Bloco(state.range(0) != 0);
    std::vector<char> saida(kTamanhoBloco);
    CompressorBloco c(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Comprimir(entrada.data(), int(entrada.size()), saida.data()));
    // Throughput counts input bytes, not compressed ones, so both arguments are measured on the
    // same scale.
    state.SetBytesProcessed(int64_t(state.iterations()) * kTamanhoBloco);
}
BENCHMARK(BM_CompressBlock)->Arg(0)->Arg(1);

void BM_InflateBlock(benchmark::State &state)
{
    const std::vector<char> entrada = Bloco(false);
    std::vector<char> z(kTamanhoBloco), saida(kTamanhoBloco);
    CompressorBloco c(1);
    // Compressed once, outside the timed loop; n is the compressed length that every inflate
    // reads.
    const int n = c.Comprimir(entrada.data(), int(entrada.size()), z.data());
    DescompressorBloco d;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Descomprimir(z.data(), n, saida.data()));
    state.SetBytesProcessed(int64_t(state.iterations()) * kTamanhoBloco);
}
BENCHMARK(BM_InflateBlock);

// 32 MiB of mixed input, packed into memory and unpacked into a folder.
struct Entrada
{
    QTemporaryDir pasta;
    QString arquivo;
    Entrada()
    {
        // The 32 stretches of 1 MiB alternate: even ones are pages and odd ones random, so there
        // are 16 MiB of each.
        arquivo = pasta.path() + QStringLiteral("/entrada.dat");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        std::vector<char> trecho(1 << 20);
        for (int i = 0; i < 32; ++i) {
            bench_dados::Trecho(trecho.data(), trecho.size(), uint64_t(i));
            f.write(trecho.data(), qint64(trecho.size()));
        }
    }
};
// A function-local static, so the 32 MiB file is written once, on first use, and both benchmarks
// share it.
Entrada &EntradaComum()
{
    static Entrada e;
    return e;
}

void BM_Backup(benchmark::State &state)
{
    Entrada &e = EntradaComum();
    for (auto _ : state) {
        TBackupFile b;
        // state.range(0) becomes ThreadCount: Arg(1) runs one thread, and Arg(0) runs the other
        // case the header names.
        b.ThreadCount = int(state.range(0));
        // A fresh buffer each iteration, so every container starts empty and memory does not pile
        // up.
        QBuffer saida;
        saida.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(b.BackupToStream({e.arquivo}, &saida));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 32 * (1 << 20));
}
// Real time, because work done on worker threads would not show in the main thread's CPU time.
BENCHMARK(BM_Backup)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Restore(benchmark::State &state)
{
    Entrada &e = EntradaComum();
    QBuffer container;
    container.open(QIODevice::ReadWrite);
    TBackupFile escritor;
    // The container is written once before the loop, so only the restore is timed.
    escritor.BackupToStream({e.arquivo}, &container);
    for (auto _ : state) {
        TBackupFile b;
        b.ThreadCount = int(state.range(0));
        // The previous restore left the position at the end.
        container.seek(0);
        benchmark::DoNotOptimize(b.RestoreFromStream(&container, e.pasta.path() + QStringLiteral("/saida")));
    }
    // 32 × 1 048 576 = 33 554 432 bytes of unpacked data per iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * 32 * (1 << 20));
}
BENCHMARK(BM_Restore)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
