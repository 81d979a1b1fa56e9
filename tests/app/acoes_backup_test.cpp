// The backup action as the hub registers it: the tree node "Cópias de Segurança" and the
// menus run it, and it opens the backup window.
#include "app/ui/tdm_aplicacao.h"
#include "backup/ui/frm_backup.h"
#include "customer/usuarios.h"
#include "shell/ui/registro_acoes.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// CAIXA gets an expiry far in the future and a whole-day time window, then becomes the current
// user the action runs for.
TEST(AcoesBackup, TheBackupActionOpensTheBackupWindow)
{
    TempRoot raiz;
    TdmAplicacao dm;
    auto usuarios = std::make_shared<TUsuarios>(raiz.Sub(QStringLiteral("usuarios.kvi")), false);
    usuarios->Adicionar("CAIXA", "y", false, QDate(9999, 12, 31), QTime(0, 0), QTime(23, 59, 59), nullptr, false, true);
    DefinirUsuarioAtual(usuarios->PorNome(QStringLiteral("CAIXA")));

    QString titulo;
    QElapsedTimer relogio;
    relogio.start();
    QTimer espera;
    // Executar blocks inside the backup window's own modal loop, so this 20 ms timer, firing from
    // that loop, records the title and presses Retornar to let Executar return; any other modal
    // still open after 30 s is closed so the test ends instead of hanging.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *janela = qobject_cast<TfrmBackup *>(modal)) {
            titulo = janela->windowTitle();
            janela->btnRetornar->click();
        } else if (modal && relogio.elapsed() > 30000) {
            modal->close();
        }
    });
    espera.start(20);
    EXPECT_TRUE(dm.aclPrincipal()->Executar(QStringLiteral("actPrincipalCopiaSeguranca")));
    EXPECT_EQ(titulo, QStringLiteral("KVTrivenor - Backup / Restauração da Base de Dados"));
    // Nobody stays logged in for the tests that follow.
    DefinirUsuarioAtual(nullptr);
}
