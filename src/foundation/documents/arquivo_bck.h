#pragma once
// A container of several files: a backup archive (".bck") or a data package (catalogue,
// themes, messages, downloaded updates). Lists what it holds (read once, at creation),
// fills it from a list of files and extracts it into a folder.

#include "foundation/archive/backup_file.h"
#include "foundation/files/arquivo.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

using TArquivosVirtuais = std::vector<IArquivoVirtualPtr>;

// Progress of packing or extracting in percent; clearing Continuar stops the operation.
using TProgressoBCK = std::function<void(TPercentage Percentual, bool &Continuar)>;

class IArquivoBCK : public virtual IArquivoDisco
{
public:
    // The stored files as the container's file list gives them (path as stored, date, size).
    virtual const TArquivosVirtuais &Conteudo() const = 0;
    // Writes the container from the listed files and wildcard masks (a mask may end in
    // " /s" to take sub-folders too). The list of Conteudo is not refreshed. Returns false
    // when the operation was stopped; the previous container is then kept.
    virtual bool Copiar(const QStringList &Arquivos) = 0;
    // Extracts every stored file into the folder, under its file name only. Returns false
    // when the container is missing or the operation was stopped.
    virtual bool Restaurar(const QString &Diretorio) = 0;
    virtual bool Restaurar(const IDiretorioPtr &Diretorio) = 0;
    // Follows Copiar and Restaurar in percent (replaces the component's OnProgress).
    virtual void DefinirProgresso(TProgressoBCK OnProgresso) = 0;
};
using IArquivoBCKPtr = std::shared_ptr<IArquivoBCK>;

class TArquivoBCK : public virtual IArquivoBCK
{
public:
    // Backup: a component used as it stands, with its owner's settings and events; without
    // one the archive makes its own (file list stored, failures raised: EArquivoBCKInvalido
    // for a file that is not an archive, Exception for the others). When the container
    // exists its file list is read now, so a file that is no archive fails here.
    explicit TArquivoBCK(const QString &Caminho, TBackupFile *Backup = nullptr);
    ~TArquivoBCK() override;

    const TArquivosVirtuais &Conteudo() const override { return FConteudo; }
    bool Copiar(const QStringList &Arquivos) override;
    bool Restaurar(const QString &Diretorio) override;
    bool Restaurar(const IDiretorioPtr &Diretorio) override;
    void DefinirProgresso(TProgressoBCK OnProgresso) override;

    // The container file.
    QString Caminho() const override { return FArquivoDisco->Caminho(); }
    QString Nome() const override { return FArquivoDisco->Nome(); }
    QString Extensao() const override { return FArquivoDisco->Extensao(); }
    IDiretorioPtr Diretorio() const override { return FArquivoDisco->Diretorio(); }
    bool Existe() const override { return FArquivoDisco->Existe(); }
    void Apagar() override { FArquivoDisco->Apagar(); }
    void Mover(const IDiretorioPtr &Destino) override { FArquivoDisco->Mover(Destino); }
    QDateTime DataHora() const override { return FArquivoDisco->DataHora(); }
    qint64 Tamanho() const override { return FArquivoDisco->Tamanho(); }
    QString DescricaoTamanho() const override { return FArquivoDisco->DescricaoTamanho(); }

    TBackupFile *Backup() const { return FBackup; }

private:
    void LerConteudo();

    IArquivoDiscoPtr FArquivoDisco;
    TArquivosVirtuais FConteudo;
    TBackupFile *FBackup = nullptr;
    bool FBackupCriado = false; // FBackup made here and released with the archive
    std::unique_ptr<TBackupFile> FBackupProprio;
};

// One line of a container's file list: the stored path, a tab, the packed MS-DOS date in
// decimal, "=" and the size in decimal. Raises EConvertError when the date or the size
// is not a number.
IArquivoVirtualPtr LerLinhaListaArquivos(const QString &Linha);
