/*
 * Converts between QString and Windows-1252 bytes one UTF-16 unit at a time. Decoding never fails;
 * encoding writes '?' for anything the code page cannot hold. MaiusculasAscii changes only a-z,
 * leaving accented letters as they are.
 */
#include "foundation/text/cp1252.h"

#include <array>

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined,
// which map to the C1 control of the same value, as Windows does.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t ParaUnicode(unsigned char b)
{
    // Only bytes 0x80..0x9F differ from Latin-1; every other byte is its own code point.
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t c = kFaixa80[b - 0x80];
        return c ? c : char16_t(b);
    }
    return char16_t(b);
}

} // namespace

namespace cp1252 {

QByteArray Codificar(const QString &texto)
{
    QByteArray saida;
    saida.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        // In these ranges the code point equals the byte value.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            saida.append(char(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i) {
            // A zero entry matches the C1 control equal to its own byte, so those five bytes
            // survive a decode and re-encode unchanged.
            if (kFaixa80[i] == u || (kFaixa80[i] == 0 && u == char16_t(0x80 + i))) {
                b = char(0x80 + i);
                break;
            }
        }
        saida.append(b);
    }
    return saida;
}

QString Decodificar(const QByteArray &bytes)
{
    QString saida;
    saida.reserve(bytes.size());
    for (const char c : bytes)
        saida.append(QChar(ParaUnicode(static_cast<unsigned char>(c))));
    return saida;
}

QString MaiusculasAscii(const QString &texto)
{
    QString saida = texto;
    for (QChar &ch : saida)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - 32);
    return saida;
}

} // namespace cp1252
