#pragma once
// A file published at an address, downloaded into a local folder or file. The target is
// replaced only by a complete download (see TClienteHTTP::Baixar).

#include "foundation/files/arquivo_disco.h"
#include "foundation/files/diretorio.h"
#include "network/http/cliente_http.h"
#include "network/web/url.h"

class IArquivoDownload
{
public:
    virtual ~IArquivoDownload() = default;
    virtual QString Endereco() const = 0;
    virtual QString NomeArquivo() const = 0;
    virtual void Baixar(const QString &DiretorioDestino, const QString &NomeArquivoDestino = {}) = 0;
};

class TArquivoDownload : public IArquivoDownload
{
public:
    explicit TArquivoDownload(QString Endereco) : FURL(std::make_shared<TURL>(std::move(Endereco))) {}

    QString Endereco() const override { return FURL->Endereco(); }
    // What follows the last "/" of the address (empty when it ends in "/").
    QString NomeArquivo() const override;
    // Into the folder (created when missing) under NomeArquivoDestino, or NomeArquivo. A name
    // that is not plain, or a protected file of the data folder, is refused (EEnderecoRecusado).
    void Baixar(const QString &DiretorioDestino, const QString &NomeArquivoDestino = {}) override;
    void Baixar(const IDiretorio &DiretorioDestino);
    void Baixar(const IArquivoDisco &ArquivoDestino);
    // Into the file Caminho. An address without a scheme gets "http://"; one with https
    // keeps it; any other scheme is refused (EEnderecoRecusado).
    void BaixarPara(const QString &Caminho, const TAcompanhamento &Acompanhar = {});

    // The address the download asks for.
    QString EnderecoCompleto() const;

    bool AbrirNoNavegadorPadrao() const { return FURL->AbrirNoNavegadorPadrao(); }
    bool AbrirNoEdge(int Largura, int Altura, int Esquerda, int Topo) const
    {
        return FURL->AbrirNoEdge(Largura, Altura, Esquerda, Topo);
    }
    bool AbrirNoInternetExplorer() const { return FURL->AbrirNoInternetExplorer(); }

private:
    std::shared_ptr<TURL> FURL;
};
