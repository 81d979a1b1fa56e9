#pragma once
// Little-endian reading and writing of the container's fields over a QIODevice.
// Reading failures (short data, absurd lengths) throw FalhaFormato so the reader can
// map them to the error code of the place where they happened.

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace arquivo_bck {

struct FalhaFormato : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A data chunk that does not begin with "EC2" and a zero byte.
struct MarcaInvalida : FalhaFormato
{
    MarcaInvalida() : FalhaFormato("marca de bloco inválida") {}
};

// A file without a version stamp whose layout is not a container's either: no container.
struct ContainerInvalido : FalhaFormato
{
    ContainerInvalido() : FalhaFormato("sem carimbo e sem a estrutura de um arquivo de cópia") {}
};

struct FalhaEscrita : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class LeitorBinario
{
public:
    explicit LeitorBinario(QIODevice *dispositivo = nullptr) : FDispositivo(dispositivo) {}
    void Definir(QIODevice *dispositivo) { FDispositivo = dispositivo; }
    QIODevice *Dispositivo() const { return FDispositivo; }

    int32_t Int32();
    int64_t Int64();
    void Bytes(char *destino, int64_t tamanho);
    // A length-prefixed text body: the length must fit what is left and the cap.
    QByteArray Texto(int32_t tamanho, int32_t maximo);
    void Pular(int64_t tamanho);
    // Bytes left between the current position and the end of the device.
    int64_t Restante() const;

private:
    QIODevice *FDispositivo;
};

// Writes through a buffer of `tamanhoBuffer` bytes (0: straight to the device), so many
// small fields and blocks make few large writes. Descarregar hands the buffer to the
// device; the destructor does too, quietly, so what was written before a failure or a
// stop still reaches it.
class EscritorBinario
{
public:
    explicit EscritorBinario(QIODevice *dispositivo = nullptr, int64_t tamanhoBuffer = 0);
    ~EscritorBinario();
    EscritorBinario(const EscritorBinario &) = delete;
    EscritorBinario &operator=(const EscritorBinario &) = delete;

    void Int32(int32_t valor);
    void Int64(int64_t valor);
    void Bytes(const char *dados, int64_t tamanho);
    void Bytes(const QByteArray &dados) { Bytes(dados.constData(), dados.size()); }
    void Descarregar();

private:
    void Gravar(const char *dados, int64_t tamanho);

    QIODevice *FDispositivo;
    int64_t FCapacidade;
    std::unique_ptr<char[]> FBuffer;
    int64_t FUsado = 0;
};

// Hands out consecutive slices of a device that it reads ahead in pieces of up to
// `tamanhoBuffer` bytes: a few large reads instead of one per block.
class LeitorFatias
{
public:
    LeitorFatias(QIODevice &dispositivo, int64_t tamanhoBuffer);
    // Up to `tamanho` bytes; fewer only at the end of the device, -1 on a read failure.
    int64_t Ler(char *destino, int64_t tamanho);

private:
    QIODevice &FDispositivo;
    int64_t FCapacidade;
    std::unique_ptr<char[]> FBuffer;
    int64_t FInicio = 0;
    int64_t FFim = 0;
};

// Size of those buffers: big enough to make system calls rare, small enough to stay in cache.
inline constexpr int64_t kTamanhoBufferES = 256 * 1024;

} // namespace arquivo_bck
