/*
 * Appends tags, lengths and values to one byte array that the client library reads as a parameter
 * buffer. Each method returns the builder, so calls chain. InteiroInfo reads integers back from
 * answers in the same little-endian order.
 */
#include "databases/firebird/buffer_parametros.h"

#include "foundation/errors.h"

TBufferParametros &TBufferParametros::Byte(char Valor)
{
    FDados.append(Valor);
    return *this;
}

TBufferParametros &TBufferParametros::Item(char Tag, char Valor)
{
    FDados.append(Tag);
    FDados.append(Valor);
    return *this;
}

TBufferParametros &TBufferParametros::Texto1(char Tag, const QString &Valor)
{
    const QByteArray bytes = Valor.toUtf8();
    // The one-byte length field caps the text at 255 bytes. The check is on the UTF-8 bytes, so
    // accented text reaches the limit with fewer characters.
    if (bytes.size() > 255)
        throw EArgumentOutOfRangeException(QStringLiteral("Parâmetro longo demais: ") + Valor);
    FDados.append(Tag);
    FDados.append(static_cast<char>(bytes.size()));
    FDados.append(bytes);
    return *this;
}

TBufferParametros &TBufferParametros::Texto2(char Tag, const QString &Valor)
{
    const QByteArray bytes = Valor.toUtf8();
    if (bytes.size() > 65535)
        throw EArgumentOutOfRangeException(QStringLiteral("Parâmetro longo demais: ") + Valor);
    FDados.append(Tag);
    // The length goes low byte first: 300 bytes gives 0x2C, then 0x01.
    FDados.append(static_cast<char>(bytes.size() & 0xFF));
    FDados.append(static_cast<char>((bytes.size() >> 8) & 0xFF));
    FDados.append(bytes);
    return *this;
}

TBufferParametros &TBufferParametros::Inteiro(char Tag, quint32 Valor)
{
    FDados.append(Tag);
    for (int i = 0; i < 4; ++i)
        FDados.append(static_cast<char>((Valor >> (8 * i)) & 0xFF));
    return *this;
}

TBufferParametros &TBufferParametros::Numero(char Tag, quint32 Valor)
{
    FDados.append(Tag);
    FDados.append(static_cast<char>(4));
    for (int i = 0; i < 4; ++i)
        FDados.append(static_cast<char>((Valor >> (8 * i)) & 0xFF));
    return *this;
}

qint64 InteiroInfo(const char *Dados, int Tamanho)
{
    quint64 valor = 0;
    // Bytes beyond the eighth are ignored; a two-byte answer of 0x10 0x00 gives 16.
    for (int i = 0; i < Tamanho && i < 8; ++i)
        valor |= static_cast<quint64>(static_cast<unsigned char>(Dados[i])) << (8 * i);
    return static_cast<qint64>(valor);
}
