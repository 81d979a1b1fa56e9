#pragma once
// Little-endian reading and writing of the container's fields over a QIODevice.
// Reading failures (short data, absurd lengths) throw FalhaFormato so the reader can
// map them to the error code of the place where they happened.

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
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

class EscritorBinario
{
public:
    explicit EscritorBinario(QIODevice *dispositivo = nullptr) : FDispositivo(dispositivo) {}
    void Definir(QIODevice *dispositivo) { FDispositivo = dispositivo; }

    void Int32(int32_t valor);
    void Int64(int64_t valor);
    void Bytes(const char *dados, int64_t tamanho);
    void Bytes(const QByteArray &dados) { Bytes(dados.constData(), dados.size()); }

private:
    QIODevice *FDispositivo;
};

} // namespace arquivo_bck
