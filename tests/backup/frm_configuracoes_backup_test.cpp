// The server window: names without "\\", the exact server check, network drives.
#include "backup/ui/frm_configuracoes_backup.h"
#include "databases/model/caminho_rede.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/ui_hooks.h"
#include "foundation/paths.h"
#include "support/temp_root.h"
#include "../shell/ui/janela_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Each case pairs the configured server name with a typed logical path. The expected results trace
// the rule: a leading "\\" on the server name is ignored, and the host in the path must equal the
// name exactly, so "\\srv01" and "\\SRV01X" are refused for SRV01. A local path such as /tmp is
// refused, and a folder beneath the network share folder counts as a network drive.
TEST(FrmConfiguracoesBackup, AcceptsOnlyPathsOfTheServerOrOnANetworkDrive)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    // The folder is created beneath PastaCompartilhamentosRede before the checks, so the last case
    // names a real directory there.
    const QString unidade = caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("OUTRO/fbk"));
    QDir().mkpath(unidade);
    struct Caso
    {
        QString servidor, caminho;
        bool aceito;
    };
    const Caso casos[] = {
        {QStringLiteral("SRV01"), QStringLiteral("\\\\SRV01\\backup"), true},
        {QStringLiteral("\\\\SRV01"), QStringLiteral("\\\\SRV01\\backup"), true},
        {QStringLiteral("SRV01"), QStringLiteral("\\\\srv01\\backup"), false},
        {QStringLiteral("SRV01"), QStringLiteral("\\\\SRV01X\\backup"), false},
        {QStringLiteral("SRV01"), QStringLiteral("/tmp"), false},
        {QStringLiteral("SRV01"), unidade, true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CaminhoLogicoAceito(c.servidor, c.caminho), c.aceito)
            << c.servidor.toStdString() << " " << c.caminho.toStdString();
}

TEST(FrmConfiguracoesBackup, ConfirmStoresTheServerWithoutBackslashesOrRefuses)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    TArquivoConfiguracaoBackup configuracao(raiz.Sub(QStringLiteral("backup.kvi")), nullptr);
    // SRV02 is configured first, so the window opens already showing its physical path D:\FBK.
    configuracao.Servidores().Adicionar(QStringLiteral("SRV02"), nullptr, QStringLiteral("D:\\FBK"), true);
    QStringList caixas;
    // The hook records every message text and answers Ok, so a refusal is counted instead of
    // shown. It is cleared at the end of the test so later tests get no hook.
    ui_hooks::DefinirCaixaMensagem([&](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
        caixas << t;
        return int(ui_hooks::RespostaOk);
    });

    TfrmConfiguracoesBackup janela(nullptr, configuracao);
    // The first server is shown at once.
    EXPECT_EQ(janela.edtCaminhoFisico->text(), QStringLiteral("D:\\FBK"));
    // The server is chosen with backslashes; after a good confirm it must be stored as plain
    // SRV01.
    janela.SelecionarServidor(QStringLiteral("\\\\SRV01"));
    // The host's case differs from SRV01, so the confirm shows exactly one box, leaves the dialog
    // result at 0 and adds no server.
    janela.edtCaminhoLogico->setText(QStringLiteral("\\\\srv01\\backup"));
    janela.btnConfirmarClick();
    EXPECT_EQ(caixas.size(), 1);
    EXPECT_EQ(janela.result(), 0);
    EXPECT_FALSE(configuracao.Servidores().PorNome(QStringLiteral("SRV01")));

    janela.edtCaminhoLogico->setText(QStringLiteral("\\\\SRV01\\backup"));
    janela.edtCaminhoFisico->setText(QStringLiteral("C:\\Backup"));
    janela.btnConfirmarClick();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    const auto servidor = configuracao.Servidores().PorNome(QStringLiteral("SRV01"));
    ASSERT_TRUE(servidor);
    EXPECT_EQ(servidor->Nome(), QStringLiteral("SRV01"));
    EXPECT_EQ(TextoCaminhoRemoto(servidor), QStringLiteral("\\\\SRV01\\backup"));
    ui_hooks::DefinirCaixaMensagem({});
}

// Escape leaves the window as "Retornar" does, from any field, and what was typed is not
// stored; Enter still moves to the next field.
TEST(FrmConfiguracoesBackup, EscapeClosesTheWindowWithoutStoringWhatWasTyped)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    janela_teste::PrepararAparencia();
    TArquivoConfiguracaoBackup configuracao(raiz.Sub(QStringLiteral("backup.kvi")), nullptr);
    configuracao.Servidores().Adicionar(QStringLiteral("SRV02"), nullptr, QStringLiteral("D:\\FBK"), true);
    // The same steps run with focus first on each listed field, since Escape must close the window
    // from either one.
    for (const char *campo : {"cmbServidor", "edtCaminhoFisico"}) {
        SCOPED_TRACE(campo);
        TfrmConfiguracoesBackup janela(nullptr, configuracao);
        ASSERT_TRUE(janela_teste::Exibir(&janela));
        janela.edtCaminhoLogico->setFocus();
        // Return on the logical path field moves the focus on but keeps the window open.
        QTest::keyClick(janela.edtCaminhoLogico, Qt::Key_Return);
        EXPECT_FALSE(janela.edtCaminhoLogico->hasFocus());
        EXPECT_TRUE(janela.isVisible());
        auto *foco = janela.findChild<QWidget *>(QString::fromLatin1(campo));
        ASSERT_NE(foco, nullptr);
        foco->setFocus();
        // This change to the physical path is typed but never confirmed; the check after the loop
        // shows SRV02 still has D:\FBK.
        janela.edtCaminhoFisico->setText(QStringLiteral("E:\\Outro"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(janela.result(), QDialog::Rejected);
    }
    EXPECT_EQ(configuracao.Servidores().PorNome(QStringLiteral("SRV02"))->CaminhoLocal(), QStringLiteral("D:\\FBK"));
}
