// The network data module: transfers on the user-interface thread follow the open progress
// window (its gauge and its Cancel), with byte counts that fit the gauge.
#include "foundation/files/pastas_aplicacao.h"
#include "network/ui/tdm_rede.h"
#include "shell/ui/frm_progresso.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(EscalaProgresso, CabeNoMedidorMantendoAProporcao)
{
    EXPECT_EQ(EscalaProgresso(0, 0), std::make_pair(0, 0));
    EXPECT_EQ(EscalaProgresso(37, 100), std::make_pair(37, 100));
    const qint64 gib = qint64(1) << 30;
    for (const auto &[feito, total] : {std::pair{3 * gib, 6 * gib}, std::pair{gib, 5 * gib}, std::pair{7 * gib, 0LL}}) {
        const auto [posicao, maximo] = EscalaProgresso(feito, total);
        EXPECT_GT(posicao, 0);
        if (total > 0) {
            EXPECT_NEAR(double(posicao) / maximo, double(feito) / total, 1e-6);
        }
    }
}

class ProgressoRede : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        ASSERT_TRUE(FSite.Ativo());
        FSite.Publicar(QStringLiteral("/grande.bin"), QByteArray(3 * 1024 * 1024, 'g'));
    }
    // Runs the download as the work of a progress window; true when it failed.
    bool BaixarNaJanela(TfrmProgresso::TCancelar cancelar, bool cancelarAntes, int &maximo, int &posicao)
    {
        bool falhou = false;
        TfrmProgresso janela(nullptr, [&](TfrmProgresso *p) {
            p->Cancelado = cancelarAntes;
            try {
                ClienteHTTPRede()->Baixar(FSite.Endereco(QStringLiteral("/grande.bin")), Alvo());
            } catch (const ETransferenciaCancelada &) {
                falhou = true;
            }
            maximo = p->Max();
            posicao = p->Posicao();
            p->close();
        }, cancelar, 1, 0, 100, QStringLiteral("Baixando..."));
        janela.exec();
        return falhou;
    }
    QString Alvo() const { return FPasta.filePath(QStringLiteral("grande.bin")); }
    TempRoot FRaiz;
    TServidorSite FSite;
    QTemporaryDir FPasta;
};

TEST_F(ProgressoRede, DownloadSegueAJanelaAbertaECancela)
{
    TdmRede dm;
    int maximo = 0, posicao = 0;
    EXPECT_FALSE(BaixarNaJanela({}, false, maximo, posicao));
    EXPECT_EQ(maximo, 3 * 1024 * 1024);
    EXPECT_EQ(posicao, maximo);

    EXPECT_TRUE(BaixarNaJanela([] {}, true, maximo, posicao)) << "Cancel stops the transfer";
    QFile baixado(Alvo());
    EXPECT_EQ(baixado.size(), 3 * 1024 * 1024) << "the earlier complete file stays";
}

} // namespace
