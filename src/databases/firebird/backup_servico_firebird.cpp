/*
 * Builds the service start buffer for a backup or a restore and hands it to the service manager.
 * It then passes the server's verbose output lines to the caller's callbacks until the action ends
 * or a callback stops it.
 */
#include "databases/firebird/backup_servico_firebird.h"

bool BackupFirebird(TServicoFirebird &Servico, const QString &CaminhoBanco, const QString &CaminhoBackup,
                    const TLinhaSaidaServico &Linha, const TAguardaSaidaServico &Aguarda)
{
    TBufferParametros acao;
    acao.Byte(isc_action_svc_backup)
        .Texto2(isc_spb_dbname, CaminhoBanco)
        .Texto2(isc_spb_bkp_file, CaminhoBackup)
        .Byte(isc_spb_verbose);
    Servico.Iniciar(acao);
    return Servico.LerSaida(Linha, Aguarda);
}

bool RestaurarFirebird(TServicoFirebird &Servico, const QString &CaminhoBackup, const QString &CaminhoBanco,
                       bool Substituir, const TLinhaSaidaServico &Linha, const TAguardaSaidaServico &Aguarda)
{
    TBufferParametros acao;
    acao.Byte(isc_action_svc_restore)
        .Texto2(isc_spb_bkp_file, CaminhoBackup)
        .Texto2(isc_spb_dbname, CaminhoBanco)
        .Byte(isc_spb_verbose)
        .Inteiro(isc_spb_options, Substituir ? (isc_spb_res_replace | isc_spb_res_create) : isc_spb_res_create);
    Servico.Iniciar(acao);
    return Servico.LerSaida(Linha, Aguarda);
}
