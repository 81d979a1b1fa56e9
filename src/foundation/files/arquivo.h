#pragma once
// Folders and files of the local machine, handed around through interfaces and freed
// with their last reference.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class IDiretorio;
using IDiretorioPtr = std::shared_ptr<IDiretorio>;

class IDiretorio
{
public:
    virtual ~IDiretorio() = default;
    virtual QString Caminho() const = 0;
    // The folder up to and including the last separator of Caminho; nothing when it
    // does not exist.
    virtual IDiretorioPtr DiretorioPai() const = 0;
    virtual bool Existe() const = 0;
    virtual void ApagarConteudo() = 0;
    virtual void Apagar(bool ApagarConteudo) = 0;
    virtual void Criar() = 0;
    virtual bool Vazio() const = 0;
    virtual QStringList CaminhosDiretoriosFilhos() const = 0;
    virtual QStringList CaminhosArquivosFilhos() const = 0;
};

class IArquivo
{
public:
    virtual ~IArquivo() = default;
    virtual QString Caminho() const = 0;
    virtual QString Nome() const = 0;
    virtual QString Extensao() const = 0; // with its dot
};
using IArquivoPtr = std::shared_ptr<IArquivo>;

// A file known only by description (an entry of an archive's file list).
class IArquivoVirtual : public virtual IArquivo
{
public:
    virtual QDateTime Data() const = 0;
    virtual qint64 Tamanho() const = 0;
    virtual QString DescricaoTamanho() const = 0;
};
using IArquivoVirtualPtr = std::shared_ptr<IArquivoVirtual>;

class IArquivoDisco : public virtual IArquivo
{
public:
    virtual IDiretorioPtr Diretorio() const = 0;
    virtual bool Existe() const = 0;
    virtual void Apagar() = 0;
    virtual void Mover(const IDiretorioPtr &Destino) = 0;
    virtual QDateTime DataHora() const = 0; // last-write time, local time
    virtual qint64 Tamanho() const = 0;
    virtual QString DescricaoTamanho() const = 0;
};
using IArquivoDiscoPtr = std::shared_ptr<IArquivoDisco>;
