/*
 * Checks how platform text maps to platform values and back: names match in any case, whole
 * numbers from 0 to 255 pass through as their value, and any other text reads as 0.
 */
#include "common/plataforma.h"

#include <gtest/gtest.h>

TEST(Plataforma, TextIsReadByNameInAnyCaseElseAsANonNegativeByte)
{
    const struct
    {
        const char *texto;
        int valor;
    } casos[] = {
        {"WINDOWS", 2}, {"windows", 2}, {"Xp Basic", 4}, {"nuvem", 5}, {"COMERCIAL", 100}, {"Financeiro", 99},
        {"7", 7},       {"-3", 0},      {"abc", 0},      {"", 0},      {"2x", 0},          {"256", 0},
        {"255", 255},
    };
    // "-3", "2x" and "256" each give 0, the same as unknown text.
    for (const auto &caso : casos)
        EXPECT_EQ(static_cast<int>(StrToPlataforma(QString::fromUtf8(caso.texto))), caso.valor) << caso.texto;
}

TEST(Plataforma, NamedValuesRoundTripAndOthersHaveNoText)
{
    for (TPlataforma p : {ptDesconhecida, ptDOS, ptWindows, ptWeb, ptXPBasic, ptNuvem, ptFinanceiro, ptComercial})
        EXPECT_EQ(StrToPlataforma(PlataformaToStr(p)), p);
    EXPECT_EQ(PlataformaToStr(ptWindows), QStringLiteral("Windows"));
    EXPECT_EQ(PlataformaToStr(ptXPBasic), QStringLiteral("XP Basic"));
    // Value 7 has no name, so its text is empty.
    EXPECT_EQ(PlataformaToStr(static_cast<TPlataforma>(7)), QString());
}
