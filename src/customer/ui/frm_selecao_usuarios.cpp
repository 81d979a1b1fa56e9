/*
 * Builds the fixed-size dialog where users are ticked for import into a new configuration, and
 * checks the choice. Confirmar walks the ticked entries of the list and accepts at the first one
 * that is either the trade-name entry or the name of an administrator in the user list; otherwise
 * it warns without accepting. Retornar rejects with no check.
 */
#include "customer/ui/frm_selecao_usuarios.h"

#include "customer/usuarios.h"
#include "themes/exibir_mensagem.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelecaoUsuarios::TfrmSelecaoUsuarios(const QString &NomeFantasia, QWidget *parent)
    : TFormPadrao(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FNomeFantasia(NomeFantasia)
{
    setObjectName(QStringLiteral("frmSelecaoUsuarios"));
    setWindowTitle(QStringLiteral("KVTrivenor - Seleção de Usuários"));
    auto *rotulo = new QLabel(QStringLiteral("Selecione os Usuários para serem importados para a nova configuração:"), this);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    rotulo->setWordWrap(true);
    FUsuarios = new QListWidget(this);
    FUsuarios->setObjectName(QStringLiteral("chkUsuarios"));
    auto *confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    auto *retornar = new QPushButton(QStringLiteral("&Retornar"), this);
    retornar->setObjectName(QStringLiteral("btnRetornar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(confirmar);
    botoes->addWidget(retornar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(FUsuarios, 1);
    layout->addLayout(botoes);
    setFixedSize(431, 185);
    // Routed through Confirmar rather than straight to accept, so the administrator check always
    // runs first.
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(retornar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSelecaoUsuarios::~TfrmSelecaoUsuarios() = default;

void TfrmSelecaoUsuarios::Confirmar()
{
    for (int i = 0; i < FUsuarios->count(); ++i) {
        const QListWidgetItem *item = FUsuarios->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // The trade-name entry is matched by exact text and accepted with no user lookup, since it
        // stands for an administrator still to be created.
        if (item->text() == FNomeFantasia) {
            accept();
            return;
        }
        // When Usuarios() gives null, the lookup is skipped and only the trade-name entry can
        // pass. For example, with "ANA" (not an administrator) and "JOSE" (administrator) both
        // ticked, ANA fails and JOSE accepts.
        const TUsuariosPtr usuarios = Usuarios();
        if (const IUsuarioPtr usuario = usuarios ? usuarios->PorNome(item->text()) : nullptr;
            usuario && usuario->Administrador()) {
            accept();
            return;
        }
    }
    // Reached when no ticked entry qualifies, which includes an empty list or nothing ticked.
    ExibirMensagem(QStringLiteral("\"Prezado Cliente\"\r\rSelecione pelo menos um usuário que tenha privilégios de "
                                  "Administrador!"),
                   MB_ICONWARNING);
}
