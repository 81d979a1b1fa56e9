// A page asked from a window (the information window's site link): opened by the desktop's
// page opener when there is one; otherwise the user reads, in Portuguese, that no browser
// was found and which address to open, instead of a line on the console.
#include "shell/ui/frm_info.h"
#include "shell/ui/janela_teste.h"

#include "foundation/ui_hooks.h"
#include "network/web/abrir_pagina.h"
#include "support/temp_root.h"

#include <QFile>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Fixture in which each test runs with AbrirPaginaNoNavegador as the info window's page opener. A
// message-box hook records each text instead of showing a dialog, so the tests can check what the
// user would read.
class AberturaPagina : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        DefinirAbridorPaginaInfo(&AbrirPaginaNoNavegador);
        // The hook answers Ok to every box, so a prompt returns at once and no test waits on a
        // user.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
            mensagens << texto;
            return int(ui_hooks::RespostaOk);
        });
    }
    // The hooks and the environment variable are reset so that one test's opener or captured box
    // does not leak into the next test in the same process.
    void TearDown() override
    {
        ui_hooks::DefinirCaixaMensagem({});
        DefinirAbridorPaginaInfo({});
        qunsetenv("KVTRIVENOR_OPENER");
    }
    // Shows a real info window with the site address set and clicks its link 10 pixels inside the
    // label. The window is destroyed on return, so whatever the click starts must outlive it.
    void ClicarSite()
    {
        TfrmInfo info;
        info.EnderecoSite = QStringLiteral("www.kavelin.com.br");
        ASSERT_TRUE(janela_teste::Exibir(&info));
        QTest::mouseClick(info.LinkSite(), Qt::LeftButton, {}, QPoint(10, 10));
    }
    TempRoot raiz;
    QStringList mensagens;
};

TEST_F(AberturaPagina, TheDesktopsOpenerGetsTheAddress)
{
    // The file the fake opener writes its first argument into. It lives under the temporary root,
    // so it goes away with it.
    const QString recebido = raiz.Sub(QStringLiteral("recebido.txt"));
    const QString abridor = raiz.WriteFile(QStringLiteral("abridor.sh"),
                                           "#!/bin/sh\nprintf '%s' \"$1\" > '" + recebido.toUtf8() + "'\n");
    // Owner-execute permission lets the script be started directly as the opener program.
    QFile::setPermissions(abridor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("KVTRIVENOR_OPENER", abridor.toUtf8());
    ClicarSite();
    QFile arquivo(recebido);
    // The opener runs as a separate process, so the test polls for up to 10 seconds for a
    // non-empty file instead of reading it at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arquivo.exists() && arquivo.size() > 0; }, 10000));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("http://www.kavelin.com.br"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
}

TEST_F(AberturaPagina, WithoutABrowserTheUserIsToldWhichAddressToOpen)
{
    // A program name the test expects not to exist, which drives the no-browser path.
    qputenv("KVTRIVENOR_OPENER", "kv-nenhum-navegador-instalado");
    ClicarSite();
    // Exactly one box is expected, and its text uses pairs of CR characters as paragraph breaks.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], QStringLiteral("\"Prezado Cliente\"\r\rNão foi encontrado um navegador de internet neste "
                                           "computador para abrir a página:\r\rwww.kavelin.com.br\r\rCopie o endereço "
                                           "e abra-o em um navegador."));
}

} // namespace
