#include "databases/firebird/propriedades_banco_firebird.h"

namespace {

void Executar(TServicoFirebird &servico, const TBufferParametros &acao)
{
    servico.Iniciar(acao);
    // The action writes no output; reading until its end waits for it and brings any late error.
    servico.LerSaida({});
}

} // namespace

void EncerrarBancoFirebird(TServicoFirebird &Servico, const QString &CaminhoBanco)
{
    TBufferParametros acao;
    acao.Byte(isc_action_svc_properties)
        .Texto2(isc_spb_dbname, CaminhoBanco)
        .Item(isc_spb_prp_shutdown_mode, isc_spb_prp_sm_full)
        .Inteiro(isc_spb_prp_force_shutdown, 0);
    Executar(Servico, acao);
}

void IniciarBancoFirebird(TServicoFirebird &Servico, const QString &CaminhoBanco)
{
    TBufferParametros acao;
    acao.Byte(isc_action_svc_properties)
        .Texto2(isc_spb_dbname, CaminhoBanco)
        .Item(isc_spb_prp_online_mode, isc_spb_prp_sm_normal);
    Executar(Servico, acao);
}
