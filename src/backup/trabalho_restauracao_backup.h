#pragma once
// The restore worker. Nothing is replaced before the whole archive was read and each
// database's file found with the size its file list gives, and before the user confirmed
// the list of databases. Each file is first restored into a database of its own (a file cut
// short restores without error, into part of the data), then the database is copied aside
// by the server (its previous content stays restorable); the restore counts only when the server reported no error and
// reached its final line; a restore that failed after the server may have changed the
// database offers to put the previous content back.

#include "backup/arquivo_configuracao_backup.h"
#include "backup/progresso_backup.h"
#include "systems/backup_sistema.h"

#include <QDateTime>
#include <QMap>
#include <vector>

class TServicoFirebird;
class TSaidaVerificada;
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

private:
    struct TEntrada
    {
        IBancoDadosPtr Banco;
        QString Local;    // the extracted file on this machine
        QString Nome;     // its name in the archive
        QDateTime Data;   // its date in the archive
    };
    enum class TResultado { Restaurado, Interrompido };

    bool Extrair(IProgressoBackup &P, TPastaRestauracao &Pasta);
    bool LocalizarEntradas(IProgressoBackup &P, TPastaRestauracao &Pasta, std::vector<TEntrada> &Entradas);
    TResultado RestaurarBanco(IProgressoBackup &P, const TEntrada &Entrada);
    bool RestaurarServico(IProgressoBackup &P, const IBancoDadosPtr &Banco, const QString &Origem,
                          const QString &Destino, bool &Tocado, QString &Motivo, TSaidaVerificada *Saida = nullptr);
    void Falhar(IProgressoBackup &P, const QString &Texto, ui_hooks::Icone Icone);
    void Pausar(IProgressoBackup &P, int Milissegundos);

    IBackupSistema &FBackup;
    TServicoFirebird &FRestauracao;
    TServicoFirebird &FCopia;
    TArquivoConfiguracaoBackup &FConfiguracao;
    bool FSucesso = false;
};
