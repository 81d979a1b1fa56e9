#pragma once
// The catalogue module: the state of one systems catalogue: its tables, its picture
// lists, the system lists built from them and the backups. The application object
// creates the run's catalogue and registers it, so CatalogoSistemas() returns it; tests
// and the command-line tool may make others, which share nothing with it.

#include "systems/backup_sistema.h"
#include "systems/ambiente_catalogo.h"
#include "systems/lista_imagens.h"
#include "systems/listas_sistemas.h"
#include "systems/provedores_sistemas.h"
#include "systems/sistemas_especiais.h"

class TBackupFile;

enum class TOrigemCatalogo {
    Nenhuma, // not initialized
    Arquivo, // read from "sistemas.kvi"
    Padrao,  // the built-in catalogue
};

class TCatalogoSistemas
{
public:
    // Builds the hub object from the built-in row of code 11.
    TCatalogoSistemas();
    ~TCatalogoSistemas();
    TCatalogoSistemas(const TCatalogoSistemas &) = delete;
    TCatalogoSistemas &operator=(const TCatalogoSistemas &) = delete;

    // Keeps the image lists and the archive component (nothing: the reader makes its
    // own), creates the lists, loads the catalogue file and, when that gives no
    // catalogue, takes the built-in one. A failure of the file is logged, the built-in
    // catalogue is taken all the same, and the failure reaches the caller.
    void Inicializar(const TListasImagensSistemas &Imagens, TBackupFile *ComponenteArquivo = nullptr);
    // The first half of Inicializar: keeps the lists and the component, creates the lists.
    void Preparar(const TListasImagensSistemas &Imagens, TBackupFile *ComponenteArquivo = nullptr);
    // Loads "sistemas.kvi" again and, when a catalogue was read, rebuilds the lists by
    // merging. The result tells whether a catalogue was read. A failure is logged, noted
    // (FalhaArquivo) and raised.
    bool Recarregar();
    // The same with another package file.
    bool CarregarArquivo(const QString &Arquivo);
    // Copies the built-in catalogue into the tables and builds the lists from it.
    void UsarCatalogoPadrao();
    // Where packages are extracted while read (empty: "sistemas" in DiretorioTemporario).
    void DefinirPastaTrabalho(const QString &Pasta) { FPastaTrabalho = Pasta; }
    // Builds (merges) the system lists and the backups from the catalogue tables.
    void MontarListas();
    // Frees the lists (the data module's destruction).
    void Liberar();

    TOrigemCatalogo Origem() const { return FOrigem; }
    // The catalogue file exists but its last load failed: the lists may lack systems the
    // office has, so nothing may be dropped for not being in them.
    bool FalhaArquivo() const { return FFalhaArquivo; }
    const TListasImagensSistemas &Imagens() const { return FAmbiente->Imagens; }
    // The rows of the catalogue loaded last (filled again in place by every load).
    const TTabelasCatalogo &Tabelas() const { return FAmbiente->Tabelas; }
    TTabelasCatalogo &Tabelas() { return FAmbiente->Tabelas; }
    // The tables and pictures shared with the systems built from them.
    TAmbienteCatalogoConstPtr Ambiente() const { return FAmbiente; }
    TBackupFile *ComponenteArquivo() const { return FComponenteArquivo; }

    TSistemasPtr Sistemas() const { return FSistemas; }
    TSistemasLocaisPtr SistemasLocais() const { return FSistemasLocais; }
    TSistemasNuvemPtr SistemasNuvem() const { return FSistemasNuvem; }
    TSistemasBancosDadosPtr SistemasBancosDados() const { return FSistemasBancosDados; }
    TBackupsSistemasPtr BackupsSistemas() const { return FBackupsSistemas; }

    ISistemaLocalPtr KVTrivenor() const { return FKVTrivenor; }
    ISistemaLocalPtr Portal() const { return FPortal; }
    ISistemaNuvemPtr DeDodoz() const { return FDeDodoz; }
    IFerramentaAcessoPtr FerramentaAcesso() const { return FFerramentaAcesso; }

private:
    void CriarListas();
    // A local member of a Windows system also gets its cloud counterpart.
    void AdicionarNuvem(const TDadosSistema &Dados, const ISistemaLocalPtr &Local);
    void AdicionarBackups(const ISistemaBancoDadosPtr &Sistema);

    TOrigemCatalogo FOrigem = TOrigemCatalogo::Nenhuma;
    bool FFalhaArquivo = false;
    TAmbienteCatalogoPtr FAmbiente;
    TBackupFile *FComponenteArquivo = nullptr;
    QString FPastaTrabalho;

    TSistemasPtr FSistemas;
    TSistemasLocaisPtr FSistemasLocais;
    TSistemasNuvemPtr FSistemasNuvem;
    TSistemasBancosDadosPtr FSistemasBancosDados;
    TBackupsSistemasPtr FBackupsSistemas;

    ISistemaLocalPtr FKVTrivenor;
    ISistemaLocalPtr FPortal;
    ISistemaNuvemPtr FDeDodoz;
    IFerramentaAcessoPtr FFerramentaAcesso;
};

// The catalogue the running application registered, or nothing before start-up created it.
TCatalogoSistemas *CatalogoSistemas();
// Registers the run's catalogue in the running application (start-up, tests).
void RegistrarCatalogoSistemas(std::shared_ptr<TCatalogoSistemas> Catalogo);
