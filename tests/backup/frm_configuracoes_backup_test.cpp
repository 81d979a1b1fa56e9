// The server window: names without "\\", the exact server check, network drives.
#include "backup/ui/frm_configuracoes_backup.h"
#include "databases/model/caminho_rede.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/ui_hooks.h"
#include "foundation/paths.h"
#include "support/temp_root.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(FrmConfiguracoesBackup, AcceptsOnlyPathsOfTheServerOrOnANetworkDrive)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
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
    configuracao.Servidores().Adicionar(QStringLiteral("SRV02"), nullptr, QStringLiteral("D:\\FBK"), true);
    QStringList caixas;
    ui_hooks::DefinirCaixaMensagem([&](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
        caixas << t;
        return int(ui_hooks::RespostaOk);
    });

    TfrmConfiguracoesBackup janela(nullptr, configuracao);
    // The first server is shown at once.
    EXPECT_EQ(janela.edtCaminhoFisico->text(), QStringLiteral("D:\\FBK"));
    janela.SelecionarServidor(QStringLiteral("\\\\SRV01"));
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
