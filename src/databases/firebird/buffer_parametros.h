#pragma once
// Builds the tagged byte buffers of the client library (attachment, transaction and service parameters).

#include <QByteArray>
#include <QString>

class TBufferParametros
{
public:
    TBufferParametros() = default;
    explicit TBufferParametros(char Versao) { Byte(Versao); }

    TBufferParametros &Byte(char Valor);
    TBufferParametros &Item(char Tag, char Valor); // tag, one byte value
    // Tag, one-byte length, text (attachment parameters and the service attach).
    TBufferParametros &Texto1(char Tag, const QString &Valor);
    // Tag, two-byte length, text (service start parameters).
    TBufferParametros &Texto2(char Tag, const QString &Valor);
    // Tag, four-byte little-endian integer (service parameters).
    TBufferParametros &Inteiro(char Tag, quint32 Valor);
    // Tag, length 4, four-byte little-endian integer (attachment parameters).
    TBufferParametros &Numero(char Tag, quint32 Valor);

    const char *Dados() const { return FDados.constData(); }
    short Tamanho() const { return static_cast<short>(FDados.size()); }

private:
    QByteArray FDados;
};

// Reads an integer of 1 to 4 little-endian bytes from an information answer.
qint64 InteiroInfo(const char *Dados, int Tamanho);
