#pragma once
// "backup.kvi" in the hub's data folder: the per-backup archives and the per-server
// folders. One instance per run, created with the backup engine after the catalogue and
// loaded on demand (the engine reloads it at the start of every operation).

#include "backup/configuracao_backup.h"
#include "foundation/documents/arquivo_xml.h"

class TArquivoConfiguracaoBackup
{
public:
    // Backups: the run's backup entries, which the stored labels are matched against.
    TArquivoConfiguracaoBackup(const QString &Caminho, TBackupsSistemasPtr Backups);

    TConfiguracoesSistemasBackup &Sistemas() { return FSistemas; }
    TConfiguracoesServidoresBackup &Servidores() { return FServidores; }
    // A missing file leaves the lists as they are; otherwise both are replaced by the file's.
    // A file that cannot be read is kept beside as "backup.kvi.danificado" (logged, naming
    // both) and removed, so the lists start empty; EArquivoIlegivel naming the file only when
    // it could not be kept aside (it is then left as it was).
    void Carregar();
    // Both lists empty: the file is deleted. Otherwise written whole (beside, then renamed).
    void Salvar();
    void Limpar();
    QString Caminho() const { return FArquivo.Caminho(); }

private:
    void DeixarDeLado(const QString &Motivo);

    TConfiguracoesSistemasBackup FSistemas;
    TConfiguracoesServidoresBackup FServidores;
    TArquivoXML FArquivo;
    TBackupsSistemasPtr FBackups;
};
using TArquivoConfiguracaoBackupPtr = std::shared_ptr<TArquivoConfiguracaoBackup>;

// The run's configuration; EServicoAusente before start-up created it.
TArquivoConfiguracaoBackup &ArquivoConfiguracaoBackup();
// Creates the run's configuration ("backup.kvi" in DiretorioDadosAplicacao) over the backups.
void CriarArquivoConfiguracaoBackup(TBackupsSistemasPtr Backups);
