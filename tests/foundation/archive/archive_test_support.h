/*
 * Builds containers byte by byte (little-endian integers, zlib streams, chunks, entries, headers
 * and the list end) and parses a single-volume container back into a Container tree with its own
 * Cursor, so tests can check what the component writes without using its reader. Analisar reads
 * the header, then entries until a zero name length, then each chunk's blocks until a zero size,
 * then an optional four-byte stamp. It sets ok only when the cursor stops exactly at the last
 * byte. The file helpers read and write whole files, and Texto and Aleatorio give repeatable
 * compressible and incompressible data.
 */
#pragma once
// Helpers of the archive tests: building containers byte by byte and parsing them back,
// independently of the component's own reader.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <ostream>
#include <vector>
#include <zlib.h>

// Readable texts in assertion messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace teste_bck {

// Encodes little-endian through the unsigned value, so a negative raw-block size such as -100 is
// written as 9C FF FF FF.
inline QByteArray Int32(int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(uint32_t(v) >> (8 * i) & 0xFF);
    return b;
}

// Same little-endian layout at eight bytes, used for the header's total.
inline QByteArray Int64(int64_t v)
{
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = char(uint64_t(v) >> (8 * i) & 0xFF);
    return b;
}

// On success compress2 shrinks tamanho from the compressBound estimate to the real length, and the
// buffer is cut to that length; level 0 still yields a valid zlib stream made of stored deflate
// blocks.
inline QByteArray Zlib(const QByteArray &dados, int nivel = 1)
{
    uLongf tamanho = compressBound(uLong(dados.size()));
    QByteArray saida(int(tamanho), '\0');
    compress2(reinterpret_cast<Bytef *>(saida.data()), &tamanho, reinterpret_cast<const Bytef *>(dados.constData()),
              uLong(dados.size()), nivel);
    saida.resize(int(tamanho));
    return saida;
}

// A chunk: marker, the given blocks (compressed when `comprimir`), terminating zero.
inline QByteArray Chunk(const std::vector<QByteArray> &fatias, bool comprimir = true)
{
    // The marker is four bytes: the three letters plus their terminating NUL, kept because the
    // length is given explicitly.
    QByteArray c("EC2", 4);
    for (const QByteArray &f : fatias) {
        if (comprimir) {
            const QByteArray z = Zlib(f);
            c += Int32(int32_t(z.size())) + z;
        } else {
            // Raw blocks are told apart by a negative length: 100 uncompressed bytes are written
            // as Int32(-100) followed by those bytes.
            c += Int32(-int32_t(f.size())) + f;
        }
    }
    return c + Int32(0);
}

// An entry is the name length, the name without a terminator, the 32-bit date value, then its
// chunk.
inline QByteArray Entrada(const QByteArray &nome, int32_t data, const QByteArray &chunk)
{
    return Int32(int32_t(nome.size())) + nome + Int32(data) + chunk;
}

// Header layout: title length and title, an eight-byte total, then the file count.
inline QByteArray Cabecalho(int64_t total, int32_t arquivos, const QByteArray &titulo = {})
{
    return Int32(int32_t(titulo.size())) + titulo + Int64(total) + Int32(arquivos);
}

// The zero name length ends Analisar's entry loop; the four bytes after it are read back as the
// stamp.
inline QByteArray FimV513() { return Int32(0) + Int32(0x050D0000); }

// Parsed form of a single-volume container.
struct Bloco
{
    int32_t tamanho; // as stored: negative for raw blocks
    QByteArray dados; // the slice it holds
};
struct Item
{
    QByteArray nome;
    int32_t data = 0;
    std::vector<Bloco> blocos;
};
struct Container
{
    QByteArray titulo;
    int64_t total = 0;
    int32_t arquivos = 0;
    std::vector<Item> itens;
    bool temCarimbo = false;
    int32_t carimbo = 0;
    bool ok = false;
};

class Cursor
{
public:
    explicit Cursor(const QByteArray &b) : FB(b) {}
    // True when n more bytes remain after the current position.
    bool Tem(int n) const { return FPos + n <= FB.size(); }
    // Builds the value from the highest byte down, so bytes 01 02 03 04 give 0x04030201, the
    // inverse of Int32.
    int32_t I32()
    {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | uint8_t(FB[FPos + i]);
        FPos += 4;
        return int32_t(v);
    }
    int64_t I64()
    {
        uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = v << 8 | uint8_t(FB[FPos + i]);
        FPos += 8;
        return int64_t(v);
    }
    // Near the end, mid returns fewer than n bytes but the position still advances by n, so a
    // short read leaves Pos past Tamanho and Analisar's ok false.
    QByteArray Bytes(int n)
    {
        const QByteArray r = FB.mid(FPos, n);
        FPos += n;
        return r;
    }
    int Pos() const { return FPos; }
    int Tamanho() const { return int(FB.size()); }

private:
    // Holds a reference, so the array passed in must outlive the Cursor, as it does inside
    // Analisar.
    const QByteArray &FB;
    int FPos = 0;
};

// Inflates into a fixed 16384-byte buffer; a larger or damaged stream returns a marker text
// instead of throwing, so any comparison with the expected slice fails.
inline QByteArray Inflar(const QByteArray &z)
{
    QByteArray saida(16384, '\0');
    uLongf tamanho = 16384;
    if (uncompress(reinterpret_cast<Bytef *>(saida.data()), &tamanho, reinterpret_cast<const Bytef *>(z.constData()),
                   uLong(z.size()))
        != Z_OK)
        return "<inflate falhou>";
    saida.resize(int(tamanho));
    return saida;
}

// `largura8` = TotalSize is 8 bytes wide (every version but 5.10).
inline Container Analisar(const QByteArray &bytes, bool largura8 = true)
{
    Container c;
    Cursor k(bytes);
    c.titulo = k.Bytes(k.I32());
    // In 5.10 containers the total is only four bytes wide, which moves every later field four
    // bytes earlier.
    c.total = largura8 ? k.I64() : k.I32();
    c.arquivos = k.I32();
    for (;;) {
        const int32_t n = k.I32();
        if (n == 0)
            break;
        Item it;
        it.nome = k.Bytes(n);
        it.data = k.I32();
        // A wrong marker ends the parse early with ok still false, and the current entry is not
        // added.
        if (k.Bytes(4) != QByteArray("EC2", 4))
            return c;
        for (;;) {
            const int32_t b = k.I32();
            if (b == 0)
                break;
            // A positive size is a zlib stream inflated to its slice; a negative one means -b raw
            // bytes copied as they are. tamanho keeps the stored sign.
            Bloco bl{b, b > 0 ? Inflar(k.Bytes(b)) : k.Bytes(-b)};
            it.blocos.push_back(bl);
        }
        c.itens.push_back(it);
    }
    // Any four bytes left after the list are taken as the stamp; an unstamped container ends right
    // after the zero name length.
    if (k.Tem(4)) {
        c.temCarimbo = true;
        c.carimbo = k.I32();
    }
    // Fails both on leftover bytes, such as one extra byte after the stamp, and on an overrun
    // caused by a block cut short.
    c.ok = k.Pos() == k.Tamanho();
    return c;
}

inline QByteArray Conteudo(const Item &it)
{
    QByteArray r;
    for (const Bloco &b : it.blocos)
        r += b.dados;
    return r;
}

// A missing or unreadable file reads as an empty array rather than failing.
inline QByteArray LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void GravarArquivo(const QString &caminho, const QByteArray &dados)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(dados);
}

// The same seed gives the same bytes on every run; only the low byte of each 32-bit draw is kept.
inline QByteArray Aleatorio(int n, quint32 semente = 7)
{
    QRandomGenerator g(semente);
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(g.generate() & 0xFF);
    return b;
}

// Compressible text-like data.
inline QByteArray Texto(int n)
{
    QByteArray b;
    int i = 0;
    // Appends numbered lines until n bytes are reached, then cuts the last line, so Texto(n) is
    // exactly n bytes long and is a prefix of Texto(m) for any m > n.
    while (b.size() < n) {
        b += "registro " + QByteArray::number(i) + ";cliente;valor=" + QByteArray::number(i * 37 % 1000) + "\n";
        ++i;
    }
    b.truncate(n);
    return b;
}

// The stored name of a native absolute path.
inline QByteArray NomeArmazenado(const QString &caminho)
{
    // Adds the drive prefix, turns slashes into backslashes and lowercases the whole name, e.g.
    // /tmp/A.txt becomes z:\tmp\a.txt.
    return ("z:" + QString(caminho).replace('/', '\\')).toLower().toLatin1();
}

} // namespace teste_bck
