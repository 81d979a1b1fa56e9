#pragma once
// The customer data module: builds the customer record and the users at start-up and
// shows the customer and the logged-in user to the windows through two one-row datasets.

#include "customer/conjuntos_cliente.h"
#include "customer/cliente.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <exception>

class TdmCliente : public QObject
{
    Q_OBJECT
public:
    // The customer data start (users, customer record, administrator guarantee); under the
    // post-install switch the import of the older configuration; then the customer dataset.
    // A failure of the start (a damaged users file) does not stop the module: it is kept
    // for FalhaInicio, so the error box can show it and the administrator can still log in.
    explicit TdmCliente(QObject *AOwner = nullptr, const TCliente::TProcuraCliente &Procura = {});
    // Releases the process-wide customer record, users and logged-in user.
    ~TdmCliente() override;

    static TdmCliente *Instancia();

    TConjuntoCliente *cdsCliente() const { return FCliente; }
    TConjuntoUsuario *cdsUsuario() const { return FUsuario; }
    // Passwords off (0) and on (1), for the user administration.
    const QList<QImage> &imlSenhas() const { return FImlSenhas; }

    // Code and legal name of Cliente into the customer dataset (today's date on the first row).
    void AtualizarDadosCliente();
    // The user dataset's only row becomes the name of UsuarioAtual.
    void AtualizarUsuario();
    // The older per-drive configuration, once after an installation.
    void ImportarConfiguracaoAnterior();

    std::exception_ptr FalhaInicio() const { return FFalhaInicio; }

private:
    TConjuntoCliente *FCliente = nullptr;
    TConjuntoUsuario *FUsuario = nullptr;
    QList<QImage> FImlSenhas;
    std::exception_ptr FFalhaInicio;
};
