#pragma once
// The customer data module: shows the customer record and the logged-in user to the
// windows through two one-row datasets. Start-up builds the record and the users
// (TAplicacao::IniciarCliente) just before it creates this module.

#include "customer/conjuntos_cliente.h"
#include "customer/cliente.h"

#include <QImage>
#include <QList>
#include <QObject>

class TdmCliente : public QObject
{
    Q_OBJECT
public:
    // The datasets, the customer's filled from the customer record.
    explicit TdmCliente(QObject *AOwner = nullptr);
    ~TdmCliente() override;

    TConjuntoCliente *cdsCliente() const { return FCliente; }
    TConjuntoUsuario *cdsUsuario() const { return FUsuario; }
    // Passwords off (0) and on (1), for the user administration.
    const QList<QImage> &imlSenhas() const { return FImlSenhas; }

    // Code and legal name of Cliente into the customer dataset (today's date on the first row).
    void AtualizarDadosCliente();
    // The user dataset's only row becomes the name of UsuarioAtual.
    void AtualizarUsuario();

private:
    TConjuntoCliente *FCliente = nullptr;
    TConjuntoUsuario *FUsuario = nullptr;
    QList<QImage> FImlSenhas;
};
