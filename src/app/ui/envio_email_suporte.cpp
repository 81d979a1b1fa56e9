/*
 * Builds the sender's identification from the current customer and logged-in user. It also
 * registers a backup e-mail sender. That sender opens the support e-mail window modally with the
 * given subject and one attachment.
 */
#include "app/ui/envio_email_suporte.h"

#include "backup/motor_backup_firebird.h"
#include "customer/cliente.h"
#include "customer/usuario.h"
#include "customer/usuarios.h"
#include "shell/ui/registro_acoes.h"

#include <QApplication>

namespace {

class TEnvioEmailBackupJanela : public IEnvioEmailBackup
{
public:
    void Enviar(const QString &Assunto, const QString &Anexo) override
    {
        // The window's owner is the active modal window if there is one, otherwise the main
        // window. With neither, it has no parent.
        QWidget *dono = QApplication::activeModalWidget();
        if (!dono && RegistroAcoes())
            dono = RegistroAcoes()->JanelaPrincipal;
        TfrmEMail janela(dono, 1, IdentificacaoEMailAtual());
        janela.SetAssunto(Assunto);
        janela.InserirAnexo(Anexo);
        janela.exec();
    }
};

} // namespace

// A missing customer or user leaves its fields at their defaults.
TIdentificacaoEMail IdentificacaoEMailAtual()
{
    TIdentificacaoEMail identificacao;
    if (const TClientePtr cliente = Cliente()) {
        identificacao.CodigoCliente = QString::number(cliente->CodigoCliente());
        identificacao.Escritorio = cliente->RazaoSocial();
    }
    if (const IUsuarioPtr usuario = UsuarioAtual())
        identificacao.Usuario = usuario->Nome();
    return identificacao;
}

void InstalarEnvioEmailBackup() { DefinirEnvioEmailBackup(std::make_shared<TEnvioEmailBackupJanela>()); }
