#pragma once
// The restore worker. Nothing is replaced before the whole archive was read and each
// database's file found with the size its file list gives, and before the user confirmed
// the list of databases; then each database goes through the stages of TRestauracaoBanco.

#include "backup/arquivo_configuracao_backup.h"
#include "backup/desfecho_restauracao.h"
#include "backup/progresso_backup.h"
#include "backup/restauracao_banco.h"
#include "systems/backup_sistema.h"

#include <QDateTime>
#include <QMap>
#include <vector>

class TServicoFirebird;
class TPastaRestauracao;

class TTrabalhoRestauracaoBackup
{
public:
    TTrabalhoRestauracaoBackup(IBackupSistema &Backup, TServicoFirebird &Restauracao, TServicoFirebird &Copia,
                               TArquivoConfiguracaoBackup &Configuracao);
    // Runs the worker once on the progress and closes it.
    void Executar(IProgressoBackup &Progresso);
    // Every selected database was restored and confirmed by the server.
    bool Sucesso() const { return FSucesso; }
    // Milliseconds of the pause before the second start after a lock time-out.
    int PausaNovaTentativa = 45000;
    // Entries chosen for some databases (lower-case key -> name or stored path in the archive).
    QMap<QString, QString> EntradasEscolhidas;
    // What the last run did to each selected database, in order.
    const TDesfechosRestauracao &Desfechos() const { return FDesfechos; }

private:
    using TEntrada = TEntradaRestauracao;

    bool Extrair(IProgressoBackup &P, TPastaRestauracao &Pasta);
    bool LocalizarEntradas(IProgressoBackup &P, TPastaRestauracao &Pasta, std::vector<TEntrada> &Entradas);
    bool Confirmar(IProgressoBackup &P, const std::vector<TEntrada> &Entradas);
    void Falhar(IProgressoBackup &P, const QString &Texto, ui_hooks::Icone Icone);

    IBackupSistema &FBackup;
    TServicoFirebird &FRestauracao;
    TServicoFirebird &FCopia;
    TArquivoConfiguracaoBackup &FConfiguracao;
    bool FSucesso = false;
    TDesfechosRestauracao FDesfechos;
};
