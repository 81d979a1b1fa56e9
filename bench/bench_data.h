#pragma once
// Input of the archive benchmarks: database-page-like data (compressible) and random
// bytes, alternating in 1 MiB stretches.

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace bench_dados {

// Fills `n` bytes (a multiple of 4096 preferred) as 4 KiB database pages: a header,
// records of numbers and short texts, and free space filled with zeros.
inline void Paginas(char *destino, size_t n, uint64_t semente)
{
    std::mt19937_64 g(semente);
    static const char *nomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "PEREIRA", "LIMA", "COSTA", "RIBEIRO", "ALMEIDA"};
    for (size_t pagina = 0; pagina < n; pagina += 4096) {
        const size_t tam = std::min<size_t>(4096, n - pagina);
        char *p = destino + pagina;
        std::memset(p, 0, tam);
        std::string conteudo = "PG" + std::to_string(pagina / 4096) + "|";
        const int registros = 20 + int(g() % 30);
        for (int r = 0; r < registros && conteudo.size() < tam - 128; ++r)
            conteudo += std::to_string(100000 + g() % 900000) + ";" + nomes[g() % 8] + ";" + std::to_string(g() % 10000)
                        + "." + std::to_string(g() % 100) + ";2024-0" + std::to_string(1 + g() % 9) + "-1"
                        + std::to_string(g() % 10) + "|";
        std::memcpy(p, conteudo.data(), std::min(conteudo.size(), tam));
    }
}

inline void Aleatorio(char *destino, size_t n, uint64_t semente)
{
    std::mt19937_64 g(semente);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t v = g();
        std::memcpy(destino + i, &v, 8);
    }
    for (; i < n; ++i)
        destino[i] = char(g());
}

// Stretch `indice` of 1 MiB: even ones pages, odd ones random.
inline void Trecho(char *destino, size_t n, uint64_t indice)
{
    if (indice % 2 == 0)
        Paginas(destino, n, indice);
    else
        Aleatorio(destino, n, indice);
}

} // namespace bench_dados
