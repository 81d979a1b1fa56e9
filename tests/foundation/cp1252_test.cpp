/*
 * Encodes text as Windows-1252, one byte per character, with ? for characters outside the code
 * page, and decodes it back; upper-casing touches ASCII letters only and leaves accented ones
 * unchanged.
 */
#include "foundation/text/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsPortugueseAndTheEuroRange)
{
    const QString texto = QStringLiteral("Informação € “aspas” Ção ŠŽ");
    const QByteArray bytes = cp1252::Codificar(texto);
    EXPECT_EQ(bytes.size(), texto.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 0xE7u); // ç
    EXPECT_EQ(cp1252::Decodificar(bytes), texto);
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(cp1252::Codificar(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
}

TEST(Cp1252, UpperCasesOnlyAsciiLetters)
{
    EXPECT_EQ(cp1252::MaiusculasAscii(QStringLiteral("Informação")), QStringLiteral("INFORMAçãO"));
}
