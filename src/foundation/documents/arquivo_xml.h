#pragma once
// One XML document of the hub, kept compressed in a ".kvi" container. The document is
// worked on through a copy in DiretorioTemporario that exists only while it is loaded or
// saved.

#include "foundation/files/arquivo_disco.h"

#include <QDomDocument>
#include <QStringList>
#include <memory>

class TBackupFile;

class IArquivoXML : public virtual IArquivoDisco
{
public:
    virtual QDomDocument &Documento() = 0;
    virtual void Carregar() = 0;
    virtual void Salvar() = 0;
};
using IArquivoXMLPtr = std::shared_ptr<IArquivoXML>;

class TArquivoXML : public TArquivoDisco, public virtual IArquivoXML
{
public:
    // Caminho: the container (rede.kvi in DiretorioDadosAplicacao, for example). Nothing
    // is read yet.
    explicit TArquivoXML(const QString &Caminho);
    ~TArquivoXML() override;

    QDomDocument &Documento() override { return FDocumento; }

    // Extracts the container into DiretorioTemporario and reads the working copy.
    // Raises EArquivoNaoEncontrado (naming the working copy) when the container is
    // missing, damaged or stores another name; EDocumentoXMLInvalido when the working copy
    // is not a readable document (it is then left in DiretorioTemporario for support).
    void Carregar() override;
    // Writes the document into the container: the previous container stays in place
    // until the new one is complete. Raises EInOutError when it could not be written.
    void Salvar() override;

    // The working copy: DiretorioTemporario and the container's name with ".xml", in
    // lower case like the names the container stores.
    const IArquivoDiscoPtr &ArquivoXML() const { return FArquivoXML; }

private:
    IArquivoDiscoPtr FArquivoXML;
    QDomDocument FDocumento;
    std::unique_ptr<TBackupFile> FBackup;
    QStringList FListaArquivosXML;
};
