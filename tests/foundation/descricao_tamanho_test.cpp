/*
 * Checks how a byte count is described: below 1 MiB in bytes, below 1 GiB in kilobytes, and in
 * megabytes above that, always rounded up, with dots between thousands. It also checks how name
 * and extension come out of a stored Windows-style path.
 */
#include "foundation/files/arquivo_virtual.h"

#include "impressao_teste.h"

#include <gtest/gtest.h>

TEST(DescricaoTamanho, UnitBoundariesRoundUpWithBrazilianSeparators)
{
    const struct
    {
        qint64 bytes;
        const char *texto;
    } casos[] = {
        {0, "0 B"},
        {524288, "524.288 B"},
        {1048575, "1.048.575 B"},
        {1048576, "1.024 KB"},
        {1048577, "1.025 KB"},
        {1073741823, "1.048.576 KB"},
        {1073741824, "1.024 MB"},
        {1073741825, "1.025 MB"},
        {2147483648LL, "2.048 MB"},
        {5000000000000LL, "4.768.372 MB"},
    };
    // For example, 1048577 bytes is 1024.001 KB, rounded up to 1.025 KB, and 5000000000000 bytes
    // is about 4768371.6 MB, shown as 4.768.372 MB.
    for (const auto &c : casos)
        EXPECT_EQ(TArquivoVirtual::DescricaoTamanho(c.bytes), QString::fromUtf8(c.texto)) << c.bytes;
}

TEST(ArquivoVirtual, NameAndExtensionOfAStoredWindowsPath)
{
    const QDateTime data(QDate(2024, 3, 1), QTime(10, 20));
    const TArquivoVirtual arquivo(QStringLiteral("z:\\var\\lib\\backup\\dados.fdb.gbk"), data, 1048577);
    EXPECT_EQ(arquivo.Nome(), "dados.fdb.gbk");
    EXPECT_EQ(arquivo.Extensao(), ".gbk");
    EXPECT_EQ(arquivo.Data(), data);
    EXPECT_EQ(arquivo.DescricaoTamanho(), "1.025 KB");
    EXPECT_EQ(TArquivoVirtual(QStringLiteral("c:\\semextensao"), data, 0).Extensao(), "");
    EXPECT_EQ(TArquivoVirtual(QStringLiteral("pasta/arquivo.txt"), data, 0).Nome(), "arquivo.txt");
}
