/*
 * Checks how TVersaoExecutavel reads and orders versions. DeTexto reads up to four dot-separated
 * integers into the fields. In the table, a part that is not a number, is empty or does not fit in
 * 32 bits becomes 0. Parts after the fourth are dropped, missing parts stay 0 and a leading minus
 * is kept. Texto prints all four fields, zeros included. The comparisons look at the fields in
 * order, and the first one that differs decides.
 */
#include "foundation/files/versao_executavel.h"
#include "impressao_teste.h"

#include <gtest/gtest.h>

namespace {
// Builds a version from its four fields in order, to keep the tables short.
TVersaoExecutavel V(int a, int b, int c, int d) { return {a, b, c, d}; }
} // namespace

TEST(VersaoExecutavel, ParsesUpToFourPartsAndZeroesBadOnes)
{
    const struct
    {
        const char *texto;
        TVersaoExecutavel versao;
    } casos[] = {
        {"5.13.2", V(5, 13, 2, 0)},
        {"5.x.1.2.9", V(5, 0, 1, 2)},
        {"1.2.3.4", V(1, 2, 3, 4)},
        {"", V(0, 0, 0, 0)},
        {"7", V(7, 0, 0, 0)},
        {"1..3", V(1, 0, 3, 0)},
        {"2.0.0.99999999999", V(2, 0, 0, 0)}, // beyond 32 bits: not a number here
        {"-1.2", V(-1, 2, 0, 0)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TVersaoExecutavel::DeTexto(QString::fromUtf8(c.texto)), c.versao) << c.texto;
    EXPECT_EQ(V(5, 13, 2, 0).Texto(), "5.13.2.0");
}

TEST(VersaoExecutavel, ComparesFieldByFieldFirstDifferenceDecides)
{
    EXPECT_TRUE(V(1, 2, 3, 4) == V(1, 2, 3, 4));
    EXPECT_FALSE(V(1, 2, 3, 4) > V(1, 2, 3, 4));
    EXPECT_TRUE(V(1, 2, 3, 4) >= V(1, 2, 3, 4));
    const struct
    {
        TVersaoExecutavel maior, menor;
    } casos[] = {
        {V(1, 2, 4, 0), V(1, 2, 3, 9)},
        {V(2, 0, 0, 0), V(1, 99, 99, 99)},
        {V(1, 3, 0, 0), V(1, 2, 9, 9)},
        {V(1, 2, 3, 5), V(1, 2, 3, 4)},
    };
    for (const auto &c : casos) {
        // Every relation is checked in both directions, so that <, > and >= agree with each other
        // for the same pair.
        EXPECT_TRUE(c.maior > c.menor) << c.maior.Texto().toStdString();
        EXPECT_FALSE(c.menor > c.maior);
        EXPECT_TRUE(c.menor < c.maior);
        EXPECT_FALSE(c.maior < c.menor);
        EXPECT_TRUE(c.maior >= c.menor);
        EXPECT_FALSE(c.menor >= c.maior);
        EXPECT_FALSE(c.maior == c.menor);
    }
}
