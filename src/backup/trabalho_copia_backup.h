#pragma once
// The copy worker: for each selected database the server writes a backup file of this run,
// which is checked (size reported by the server, written after the start), then all are
// packed into the archive, which is read back before it replaces the previous one. Every
// file the run created is deleted on every way out.

#include "backup/arquivo_configuracao_backup.h"
#include "backup/contagens_tabelas.h"
#include "backup/progresso_backup.h"
#include "systems/backup_sistema.h"

class TServicoFirebird;

class TTrabalhoCopiaBackup
{
public:
    TTrabalhoCopiaBackup(IBackupSistema &Backup, TServicoFirebird &Servico, TArquivoConfiguracaoBackup &Configuracao);
    // Runs the worker once on the progress and closes it.
    void Executar(IProgressoBackup &Progresso);
    // The archive was written and read back whole.
    bool Sucesso() const { return FSucesso; }
    // Milliseconds of the pause before the second start of a backup whose file could not
    // be opened (tests shorten it).
    int PausaNovaTentativa = 6000;

private:
    struct TArquivoServidor;
    bool CopiarBanco(IProgressoBackup &P, const IBancoDadosPtr &Banco, int Indice, TArquivoServidor &Arquivo);
    bool ExecutarServico(IProgressoBackup &P, const IBancoDadosPtr &Banco, const QString &CaminhoServidor,
                         qint64 &Bytes, TSaidaVerificada &Saida);
    bool VerificarCopia(IProgressoBackup &P, const IBancoDadosPtr &Banco, const TArquivoServidor &Arquivo,
                        const TSaidaVerificada &Saida);
    void IncluirContagens(const QString &Pasta, QStringList &Arquivos, QMap<QString, qint64> &Esperado);
    bool Empacotar(IProgressoBackup &P, const QStringList &Arquivos, const QMap<QString, qint64> &Esperado);
    void Pausar(IProgressoBackup &P, int Milissegundos);
    void Falhar(IProgressoBackup &P, const QString &Texto, ui_hooks::Icone Icone);

    IBackupSistema &FBackup;
    TServicoFirebird &FServico;
    TArquivoConfiguracaoBackup &FConfiguracao;
    bool FSucesso = false;
    // Rows per table of each database as its backup reported them, packed with the files.
    TContagensArquivo FContagens;
};
