#include "cloud/ui/pergunta_senha_nuvem.h"

#include "shell/ui/form_padrao.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool PerguntarSenhaNuvem(QWidget *Dono, const QString &Sistema, QString &Usuario, QString &Senha)
{
    TFormPadrao janela(Dono);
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
    botoes->addButton(QStringLiteral("&Conectar"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Ca&ncelar"), QDialogButtonBox::RejectRole);
    layout->addRow(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
    (Usuario.isEmpty() ? usuario : senha)->setFocus();
    if (janela.exec() != QDialog::Accepted)
        return false;
    Usuario = usuario->text();
    Senha = senha->text();
    return true;
}
