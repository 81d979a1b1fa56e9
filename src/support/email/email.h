#pragma once
// A message to the software house's support: reply address, recipient, subject, the
// standard text that identifies the customer, the user's observations and attachments.
// Sending goes through the first usable SMTP account of the network configuration; backup
// archives go by FTP into the customer's folder instead (arquivo_anexo.h).

#include "network/configuracao_rede.h"
#include "network/http/cliente_http.h"
#include "support/email/arquivo_anexo.h"
#include "support/email/endereco_email.h"

#include <QStringList>
#include <functional>
#include <memory>

// What the transfer part of a sending reports to the window that runs it.
class IProgressoEnvio
{
public:
    virtual ~IProgressoEnvio() = default;
    // The next step; the bar goes back to its start.
    virtual void AvancarProcesso() = 0;
    // Bytes done and expected; false cancels the transfer.
    virtual bool Acompanhar(qint64 Feito, qint64 Total) = 0;
};

// Runs the transfer with that many steps (the hub: inside its modal progress window) and
// returns when it ended. Without one, it runs at once with no progress shown.
using TExecutorEnvio = std::function<void(int Processos, const std::function<void(IProgressoEnvio &)> &Transferencia)>;

class IEMail
{
public:
    virtual ~IEMail() = default;
    virtual IEnderecoEMailPtr Retorno() const = 0;
    virtual void SetRetorno(IEnderecoEMailPtr Valor) = 0;
    virtual IEnderecoEMailSuportePtr Para() const = 0;
    virtual void SetPara(IEnderecoEMailSuportePtr Valor) = 0;
    virtual QString Assunto() const = 0;
    virtual void SetAssunto(const QString &Valor) = 0;
    virtual QStringList &TextoPadrao() = 0;
    virtual QStringList &Observacoes() = 0;
    virtual const TArquivosAnexo &Anexos() const = 0;
    // Keeps the attachment, or for a ".bck" an FTP attachment of the same file in its place;
    // returns what was kept.
    virtual IArquivoAnexoPtr Anexar(const IArquivoAnexoPtr &Anexo) = 0;
    virtual void Desanexar(const IArquivoAnexoPtr &Anexo) = 0;
    virtual void Enviar() = 0;
};
using IEMailPtr = std::shared_ptr<IEMail>;

struct TOpcoesEnvioEMail {
    // The configuration to use; none: the one of the running network module.
    std::shared_ptr<const TConfiguracaoRede> Configuracao;
    // Extra trusted authorities (PEM); empty: those of kvtrivenor.ini ([Rede] ArquivoCA).
    QString ArquivoCA;
    TExecutorEnvio Executor;
};

class TEMail : public IEMail
{
public:
    // CodigoCliente: the customer's code in decimal, the remote folder of backup archives.
    TEMail(IEnderecoEMailPtr Retorno, IEnderecoEMailSuportePtr Para, const QString &Assunto,
           const QStringList &TextoPadrao, const QStringList &Observacoes, const QString &CodigoCliente);

    IEnderecoEMailPtr Retorno() const override { return FRetorno; }
    void SetRetorno(IEnderecoEMailPtr Valor) override { FRetorno = std::move(Valor); }
    IEnderecoEMailSuportePtr Para() const override { return FPara; }
    void SetPara(IEnderecoEMailSuportePtr Valor) override { FPara = std::move(Valor); }
    QString Assunto() const override { return FAssunto; }
    void SetAssunto(const QString &Valor) override { FAssunto = Valor; }
    QStringList &TextoPadrao() override { return FTextoPadrao; }
    QStringList &Observacoes() override { return FObservacoes; }
    const TArquivosAnexo &Anexos() const override { return FAnexos; }
    IArquivoAnexoPtr Anexar(const IArquivoAnexoPtr &Anexo) override;
    void Desanexar(const IArquivoAnexoPtr &Anexo) override;
    void Enviar() override;

    void SetOpcoes(TOpcoesEnvioEMail Opcoes) { FOpcoes = std::move(Opcoes); }
    // The message as built for the last sending (tests).
    const TMensagemMIME &UltimaMensagem() const { return FMensagem; }

private:
    IEnderecoEMailPtr FRetorno;
    IEnderecoEMailSuportePtr FPara;
    QString FAssunto;
    QStringList FTextoPadrao;
    QStringList FObservacoes;
    TArquivosAnexo FAnexos;
    QString FCodigoCliente;
    TOpcoesEnvioEMail FOpcoes;
    TMensagemMIME FMensagem;
};

// The server's refusal translated by its text (the three texts the window shows), or a
// general failure with that text. Linhas: the server's reply lines only.
[[noreturn]] void TraduzirFalhaEnvio(const QStringList &Linhas, const QString &Mensagem);
