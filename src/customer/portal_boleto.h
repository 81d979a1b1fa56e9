#pragma once
// The office's current bill on the software house's customer portal. The office signs in
// with its customer code and the portal password of kvtrivenor.ini ([Boleto] Portal, the
// sign-in address, and [Boleto] Senha); the portal answers the bill page (HTML) at once.
// The password travels only in the body of a POST, over https (plain http only to this
// machine, for the stand-in site), and is never logged or shown.

#include "foundation/errors.h"
#include "network/http/cliente_http.h"

#include <QString>
#include <cstdint>

struct TAcessoPortalBoleto {
    QString Endereco; // the portal's sign-in address
    int32_t CodigoCliente = 0;
    QString Senha;
};

// The access of this run: [Boleto] Portal and Senha of kvtrivenor.ini and the code of the
// customer record.
TAcessoPortalBoleto AcessoPortalBoletoDaExecucao();

enum class TMotivoFalhaBoleto { SemSenha, SemEndereco, EnderecoInseguro, AcessoRecusado, SemBoleto, PortalForaDoAr };

// Why the bill could not be shown; the message is the Portuguese text for the user.
class EFalhaBoleto : public Exception
{
public:
    EFalhaBoleto(TMotivoFalhaBoleto Motivo, QString Mensagem) : Exception(std::move(Mensagem)), FMotivo(Motivo) {}
    QString ClassName() const override { return QStringLiteral("EFalhaBoleto"); }
    TMotivoFalhaBoleto Motivo() const { return FMotivo; }

private:
    TMotivoFalhaBoleto FMotivo;
};

// Signs in and returns the bill page. Raises EFalhaBoleto for every expected failure and
// ETransferenciaCancelada when Acompanhar cancels.
QString BuscarBoleto(const TAcessoPortalBoleto &Acesso, const TClienteHTTP &Http,
                     const TAcompanhamento &Acompanhar = {});
