/*
 * Tests of TdmAplicacao. They cover how BackupFileError turns archive error codes and texts into
 * exceptions, and the shared archive component's settings and its rejection of a file that is not
 * an archive. They also cover the one-shot focus timer, and which actions, menu entries and hint
 * texts the module provides.
 */
#include "foundation/files/erros_arquivo.h"
#include "shell/ui/janela_teste.h"
#include "app/ui/tdm_aplicacao.h"
#include "support/temp_root.h"

#include <QFile>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

TEST(DmAplicacao, ArchiveErrorsBecomeFailuresWithTheComponentsText)
{
    // The cases expect EArquivoBCKInvalido only for code 5 with the invalid-type text, even in
    // upper case and followed by a file name. Code 5 with another text, or code 4 with that text,
    // gives a plain Exception.
    struct Caso
    {
        qint32 codigo;
        QString texto;
        bool invalido;
    } casos[] = {
        {5, QStringLiteral("Tipo de arquivo inválido."), true},
        {5, QStringLiteral("TIPO DE ARQUIVO INVÁLIDO: x.bck"), true},
        {5, QStringLiteral("Falha ao ler o arquivo."), false},
        {4, QStringLiteral("Tipo de arquivo inválido."), false},
    };
    for (const auto &c : casos) {
        try {
            TdmAplicacao::BackupFileError(nullptr, c.codigo, c.texto);
            // Reached only if BackupFileError returns instead of throwing.
            ADD_FAILURE() << "nothing raised";
        } catch (const EArquivoBCKInvalido &e) {
            EXPECT_TRUE(c.invalido) << c.codigo;
            EXPECT_EQ(e.Message(), c.texto);
        } catch (const Exception &e) {
            EXPECT_FALSE(c.invalido) << c.codigo;
            // ClassName checks the exact type, so a subclass reaching this handler still fails the
            // case.
            EXPECT_EQ(e.ClassName(), QStringLiteral("Exception"));
            EXPECT_EQ(e.Message(), c.texto);
        }
    }
}

TEST(DmAplicacao, TheSharedArchiveComponentRaisesInvalidArchiveForAFileThatIsNotOne)
{
    TempRoot raiz;
    TdmAplicacao dm;
    EXPECT_TRUE(dm.BackupFile()->SaveFileID);
    EXPECT_FALSE(dm.BackupFile()->SetArchiveFlag);
    EXPECT_FALSE(dm.BackupFile()->RestoreFullPath);
    EXPECT_EQ(dm.BackupFile()->CompressionLevel, clFastest);
    const QString falso = raiz.Sub(QStringLiteral("falso.bck"));
    QFile arquivo(falso);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // 64 bytes of 'x' give a file with the .bck name but without archive content.
    arquivo.write(QByteArray(64, 'x'));
    arquivo.close();
    QStringList arquivos;
    EXPECT_THROW(dm.BackupFile()->GetArchiveTitle(falso, &arquivos), EArquivoBCKInvalido);
}

TEST(DmAplicacao, FocusTimerFocusesTheControlOnceAfterAHundredMilliseconds)
{
    janela_teste::PrepararAparencia();
    TdmAplicacao dm;
    EXPECT_EQ(RegistroAcoes(), dm.aclPrincipal());
    QWidget janela;
    auto *a = new QLineEdit(&janela);
    auto *b = new QLineEdit(&janela);
    b->move(0, 40);
    ASSERT_TRUE(janela_teste::Exibir(&janela));
    a->setFocus();
    dm.FocarEmSeguida(b);
    EXPECT_EQ(dm.tmrFoco()->interval(), 100);
    // Right after the call, a still has focus: the move waits for the 100 ms timer.
    EXPECT_TRUE(a->hasFocus());
    QTRY_VERIFY_WITH_TIMEOUT(b->hasFocus(), 1000);
    // The timer fires once and is not left running.
    EXPECT_FALSE(dm.tmrFoco()->isActive());

    // A hidden control is not focused.
    a->setFocus();
    // Hiding b after a has focus checks that the timer skips a control that cannot take focus.
    b->hide();
    dm.FocarEmSeguida(b);
    // 250 ms is well past the 100 ms interval, so the timer has had time to fire.
    QTest::qWait(250);
    EXPECT_TRUE(a->hasFocus());
}

TEST(DmAplicacao, OnlyTheActionsWhoseWindowsExistAreThere)
{
    TdmAplicacao dm;
    QAction *info = dm.Acao(QStringLiteral("actPrincipalInformacao"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text(), QStringLiteral("Informação"));
    EXPECT_EQ(info->shortcut(), QKeySequence(Qt::ALT | Qt::Key_I));
    ASSERT_NE(dm.Acao(QStringLiteral("actPrincipalMinimizar")), nullptr);
    EXPECT_NE(dm.Acao(QStringLiteral("actPrincipalCopiaSeguranca")), nullptr);
    // An action name with no window behind it is absent, and Acao returns null.
    EXPECT_EQ(dm.Acao(QStringLiteral("actPrincipalSemJanela")), nullptr);
    EXPECT_TRUE(dm.ppmPrincipal()->actions().contains(info));
    EXPECT_EQ(dm.BalloonHint()->Titulo, QStringLiteral("\"Prezado Cliente\""));
    EXPECT_EQ(dm.FFornecedor, QStringLiteral("Kavelin Dizazuda Rezorodarido"));
}

} // namespace
