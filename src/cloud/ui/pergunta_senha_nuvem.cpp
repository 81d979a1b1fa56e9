/*
 * Builds and runs a modal sign-in window for one cloud system and hands the typed user name and
 * password back through the reference arguments only when the user connects. The window is a
 * TFormPadrao subclass whose key handler turns Enter in the password field into a click on the
 * Conectar button, while every other key goes to the base rule.
 */
#include "cloud/ui/pergunta_senha_nuvem.h"

#include "shell/ui/form_padrao.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Enter in the password field connects, as in any sign-in box; elsewhere it keeps the
// hub's rule (next field).
class TJanelaSenhaNuvem : public TFormPadrao
{
public:
    using TFormPadrao::TFormPadrao;
    QLineEdit *Senha = nullptr;
    QPushButton *Conectar = nullptr;

protected:
    bool TeclaPressionada(QKeyEvent *Evento) override
    {
        const bool enter = Evento->key() == Qt::Key_Return || Evento->key() == Qt::Key_Enter;
        // Only a bare Enter counts: KeypadModifier is masked out so keypad Enter still qualifies,
        // while Shift, Ctrl or Alt sends the key on to the base handler; Senha is tested because
        // it stays null until the function sets it.
        if (enter && !(Evento->modifiers() & ~Qt::KeypadModifier) && Senha && focusWidget() == Senha) {
            Conectar->click();
            return true;
        }
        return TFormPadrao::TeclaPressionada(Evento);
    }
};

} // namespace

bool PerguntarSenhaNuvem(QWidget *Dono, const QString &Sistema, QString &Usuario, QString &Senha)
{
    TJanelaSenhaNuvem janela(Dono);
    janela.setObjectName(QStringLiteral("frmSenhaNuvem"));
    janela.setWindowTitle(QStringLiteral("KVTrivenor - Conexão em Nuvem"));
    auto *layout = new QFormLayout(&janela);
    layout->addRow(new QLabel(QStringLiteral("Informe o usuário e a senha de %1:").arg(Sistema)));
    auto *usuario = new QLineEdit(Usuario);
    usuario->setObjectName(QStringLiteral("edtUsuario"));
    auto *senha = new QLineEdit;
    senha->setObjectName(QStringLiteral("edtSenha"));
    senha->setEchoMode(QLineEdit::Password);
    layout->addRow(QStringLiteral("Usuário"), usuario);
    layout->addRow(QStringLiteral("Senha"), senha);
    auto *botoes = new QDialogButtonBox;
    janela.Senha = senha;
    janela.Conectar = botoes->addButton(QStringLiteral("&Conectar"), QDialogButtonBox::AcceptRole);
    janela.Conectar->setDefault(true);
    botoes->addButton(QStringLiteral("Ca&ncelar"), QDialogButtonBox::RejectRole);
    layout->addRow(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
    (Usuario.isEmpty() ? usuario : senha)->setFocus();
    // On cancel or close, Usuario and Senha keep the values they came in with.
    if (janela.exec() != QDialog::Accepted)
        return false;
    Usuario = usuario->text();
    Senha = senha->text();
    return true;
}
