#pragma once
// Containers built byte by byte, for names and damage the writer never produces.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

inline void AnexarInt32(QByteArray &b, qint32 v)
{
    char buf[4];
    qToLittleEndian(v, buf);
    b.append(buf, 4);
}

// One entry named `nome` holding `dados` as one raw block, in format v5_13.
inline QByteArray ContainerBruto(const QByteArray &nome, const QByteArray &dados)
{
    QByteArray b;
    AnexarInt32(b, 0);                    // title length
    AnexarInt32(b, qint32(dados.size())); // total size, low half
    AnexarInt32(b, 0);                    // total size, high half
    AnexarInt32(b, 1);                    // file count
    AnexarInt32(b, qint32(nome.size()));
    b += nome;
    AnexarInt32(b, (45 << 25) | (1 << 21) | (2 << 16)); // 02/01/2025 00:00:00
    b += QByteArray("EC2\0", 4);
    if (!dados.isEmpty()) {
        AnexarInt32(b, -qint32(dados.size()));
        b += dados;
    }
    AnexarInt32(b, 0); // end of chunk
    AnexarInt32(b, 0); // end of list
    AnexarInt32(b, 0x050D0000);
    return b;
}

inline void GravarBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline QByteArray LerBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
