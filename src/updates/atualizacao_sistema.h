#pragma once
// One system update to install: the system, the published version, the installer's
// windows and, once downloaded, the installer.

#include "foundation/files/arquivo_executavel.h"
#include "foundation/files/janela.h"
#include "foundation/lists/lista_tipada.h"
#include "network/http/cliente_http.h"
#include "systems/sistema_local.h"

#include <QDate>
#include <functional>

// The download address of a system's installer (the web service's "Download" operation).
using TEnderecoDownload = std::function<QString(const QString &NomeDownload)>;

class IAtualizacaoSistema : public virtual IObjetoListavel
{
public:
    virtual ISistemaLocalPtr Sistema() const = 0;
    virtual QString DescricaoVersaoSistema() const = 0;
    virtual QDate DataVersaoSistema() const = 0;
    virtual const TJanelas &Janelas() const = 0;
    // The downloaded installer, or nothing.
    virtual IArquivoExecutavelPtr Arquivo() const = 0;
    // The address the installer came from (for the log).
    virtual QString Origem() const = 0;
    virtual void Baixar(const QString &Pasta, const TEnderecoDownload &Endereco, const TAcompanhamento &Acompanhar) = 0;
    // Runs the installer and waits for it (blocking: the hub calls it on a worker thread);
    // its exit code, 0 without an installer.
    virtual uint32_t Executar() = 0;
};
using IAtualizacaoSistemaPtr = std::shared_ptr<IAtualizacaoSistema>;

class TAtualizacaoSistema : public virtual IAtualizacaoSistema
{
public:
    // Sha256: the installer's published hash; when given, a download that differs is refused.
    TAtualizacaoSistema(ISistemaLocalPtr Sistema, QString DescricaoVersao, QDate DataVersao, TJanelas Janelas,
                        QString Sha256 = {});

    // The system's NomeDownload.
    QString Chave() const override;
    // Takes the other's installer and windows.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    ISistemaLocalPtr Sistema() const override { return FSistema; }
    QString DescricaoVersaoSistema() const override { return FDescricaoVersaoSistema; }
    QDate DataVersaoSistema() const override { return FDataVersaoSistema; }
    const TJanelas &Janelas() const override { return FJanelas; }
    IArquivoExecutavelPtr Arquivo() const override { return FArquivo; }
    QString Origem() const override { return FOrigem; }

    // Asks for the address and downloads the installer into Pasta: an ".exe" as it is, a
    // ".bck" extracted there (the installer is the archive's name with ".exe"); any other
    // ending gives no installer. The installer is kept only when its file exists, and is
    // made executable only once its download is whole. Without a published SHA-256 nothing
    // is asked or downloaded (no installer, logged); a download that does not match it fails.
    void Baixar(const QString &Pasta, const TEnderecoDownload &Endereco, const TAcompanhamento &Acompanhar) override;
    uint32_t Executar() override;

private:
    ISistemaLocalPtr FSistema;
    QString FDescricaoVersaoSistema;
    QDate FDataVersaoSistema;
    TJanelas FJanelas;
    IArquivoExecutavelPtr FArquivo;
    QString FOrigem;
    QString FSha256;
};

class TAtualizacoesSistemas : public TListaTipada<IAtualizacaoSistema>
{
public:
    IAtualizacaoSistemaPtr Adicionar(const ISistemaLocalPtr &Sistema, const QString &DescricaoVersao,
                                     const QDate &DataVersao, const TJanelas &Janelas, bool Atualizar,
                                     const QString &Sha256 = {});
};
