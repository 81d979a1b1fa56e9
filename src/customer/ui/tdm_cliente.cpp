/*
 * Creates the customer module's two datasets as its children and loads the two password images. It
 * then fills the customer dataset once from the current customer record.
 */
#include "customer/ui/tdm_cliente.h"

#include "customer/usuarios.h"
#include "shell/ui/recursos.h"

TdmCliente::TdmCliente(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("dmCliente"));
    FCliente = new TConjuntoCliente;
    FCliente->setParent(this);
    FCliente->setObjectName(QStringLiteral("cdsCliente"));
    FUsuario = new TConjuntoUsuario;
    FUsuario->setParent(this);
    FUsuario->setObjectName(QStringLiteral("cdsUsuario"));
    // Order matters: index 0 is the password-off image and index 1 is the password-on image.
    FImlSenhas = {ImagemRecurso(QStringLiteral("usuarios/senha_off.png")).toImage(),
                  ImagemRecurso(QStringLiteral("usuarios/senha_on.png")).toImage()};

    AtualizarDadosCliente();
}

TdmCliente::~TdmCliente() = default;

void TdmCliente::AtualizarDadosCliente()
{
    // With no customer record, the dataset is left as it was.
    if (const TClientePtr cliente = Cliente())
        FCliente->AtualizarDadosCliente(*cliente);
}

void TdmCliente::AtualizarUsuario() { FUsuario->AtualizarUsuario(); }
