/*
 * Builds and sends one support e-mail. Attachments are collected and backup archives are routed to
 * FTP; the accounts are checked before any connection. The transfer itself runs as a callable
 * handed to an optional executor together with a step count. Failures inside it are captured as
 * EFalhaEMail or as a cancel, and are raised again after the executor returns.
 */
#include "support/email/email.h"

#include "foundation/errors.h"
#include "network/http/erros_rede.h"
#include "network/rede.h"
#include "support/email/cliente_smtp.h"
#include "support/email/contas_email.h"
#include "support/email/erros_email.h"
#include "support/email/sessao_ftp.h"

#include <exception>

namespace {

// Used when no executor is given: it shows no steps and never cancels.
class TSemProgresso : public IProgressoEnvio
{
public:
    void AvancarProcesso() override {}
    bool Acompanhar(qint64, qint64) override { return true; }
};

} // namespace

// Maps known server reply texts to Portuguese errors; it always throws, and falls back to
// EFalhaEMail with Mensagem.
void TraduzirFalhaEnvio(const QStringList &Linhas, const QString &Mensagem)
{
    const QString texto = Linhas.join(QLatin1Char('\n'));
    if (texto.contains(QLatin1String("Bad recipient address syntax")))
        throw EDestinatarioInvalido(QStringLiteral("E-mail \"Para\" (destinatário) não é válido. Verifique se o e-mail "
                                                   "informado possui algum caracter inválido ou espaço(s) em branco."));
    if (texto.contains(QLatin1String("Recipient address rejected")))
        throw EDestinatarioRejeitado(QStringLiteral("E-mail \"Para\" (destinatário) foi rejeitado. Informe um e-mail válido."));
    if (texto.contains(QLatin1String("Bad sender address syntax")))
        throw ERemetenteInvalido(QStringLiteral("E-mail de Retorno não é válido. Verifique se o e-mail informado possui "
                                                "algum caracter inválido ou espaço(s) em branco."));
    throw EFalhaEMail(Mensagem);
}

TEMail::TEMail(IEnderecoEMailPtr Retorno, IEnderecoEMailSuportePtr Para, const QString &Assunto,
               const QStringList &TextoPadrao, const QStringList &Observacoes, const QString &CodigoCliente)
    : FRetorno(std::move(Retorno)), FPara(std::move(Para)), FAssunto(Assunto), FTextoPadrao(TextoPadrao),
      FObservacoes(Observacoes), FCodigoCliente(CodigoCliente)
{
}

IArquivoAnexoPtr TEMail::Anexar(const IArquivoAnexoPtr &Anexo)
{
    IArquivoAnexoPtr mantido = Anexo;
    // A .bck file that is not already an FTP attachment is replaced by one whose destination
    // folder is the customer code. The returned pointer is the one kept, so it is the one
    // Desanexar must receive.
    if (Anexo->Extensao().toLower() == QLatin1String(".bck") && !std::dynamic_pointer_cast<IArquivoAnexoFTP>(Anexo))
        mantido = std::make_shared<TArquivoAnexoFTP>(Anexo->Caminho(), FCodigoCliente);
    FAnexos.append(mantido);
    return mantido;
}

// Removes by pointer, so a wrapped archive can be removed only through the pointer that Anexar
// returned.
void TEMail::Desanexar(const IArquivoAnexoPtr &Anexo) { FAnexos.removeOne(Anexo); }

void TEMail::Enviar()
{
    const std::shared_ptr<const TConfiguracaoRede> configuracao =
        FOpcoes.Configuracao ? FOpcoes.Configuracao : ConfiguracaoRede();
    const QString arquivoCA = FOpcoes.ArquivoCA.isEmpty() ? OpcoesHTTPPadrao().ArquivoCA : FOpcoes.ArquivoCA;

    // Counted first, because they decide whether an FTP server is needed and how many steps the
    // executor shows.
    QVector<IArquivoAnexoFTPPtr> anexosFTP;
    for (const IArquivoAnexoPtr &a : FAnexos)
        if (auto ftp = std::dynamic_pointer_cast<IArquivoAnexoFTP>(a))
            anexosFTP.append(ftp);

    // Nothing is sent when an account is missing: say so before connecting anywhere.
    const TDadosServidorSMTP conta = ExigirContaSMTP(*configuracao);
    std::optional<TDadosServidorFTP> servidorFTP;
    if (!anexosFTP.isEmpty()) {
        servidorFTP = ExigirServidorFTP(*configuracao);
        if (FCodigoCliente.trimmed().isEmpty())
            throw EFalhaEMail(QStringLiteral("O código do cliente não está configurado: a cópia de segurança não pode ser enviada."));
    }

    TClienteSMTP smtp(conta, arquivoCA);
    // Connecting before the message is built makes an unreachable server fail before any
    // attachment is read.
    smtp.Conectar();

    FMensagem = TMensagemMIME();
    FMensagem.De = {conta.Usuario, conta.Nome};
    FMensagem.Dominio = conta.Usuario.section(QLatin1Char('@'), 1);
    if (FRetorno && !FRetorno->Endereco().isEmpty()) {
        FMensagem.De = {FRetorno->Endereco(), FRetorno->Nome()};
        // Reply-To and Sender read "user <address>".
        FMensagem.ResponderPara = {FRetorno->Endereco(), FRetorno->Usuario()};
        FMensagem.Remetente = {FRetorno->Endereco(), FRetorno->Usuario()};
    }
    if (!FPara)
        throw EDestinatarioNaoInformado(QStringLiteral("Destinatário não informado!"));
    FMensagem.Para = {{FPara->Endereco(), FPara->Nome()}};
    FMensagem.Assunto = FAssunto;
    FMensagem.Corpo = FTextoPadrao;
    // The body is the standard text, a blank line, then the observations.
    FMensagem.Corpo.append(QString());
    FMensagem.Corpo.append(FObservacoes);

    std::unique_ptr<TSessaoFTP> ftp;
    if (servidorFTP) {
        ftp = std::make_unique<TSessaoFTP>(*servidorFTP, arquivoCA);
        // Conectar lists the names in the current folder. The customer folder is created only when
        // it is missing and is then entered, so the uploads land there.
        const QStringList nomes = ftp->Conectar();
        if (!nomes.contains(FCodigoCliente))
            ftp->CriarPasta(FCodigoCliente);
        ftp->EntrarPasta(FCodigoCliente);
    }

    std::exception_ptr falha;
    // Captures the locals by reference, so the executor must run it before it returns.
    auto transferencia = [&](IProgressoEnvio &Progresso) {
        try {
            for (const IArquivoAnexoPtr &a : FAnexos) {
                if (auto anexoFTP = std::dynamic_pointer_cast<IArquivoAnexoFTP>(a)) {
                    Progresso.AvancarProcesso();
                    anexoFTP->Enviar(*ftp, [&](qint64 Feito, qint64 Total) { return Progresso.Acompanhar(Feito, Total); });
                } else
                    a->Anexar(FMensagem);
            }
            Progresso.AvancarProcesso();
            const QByteArray bruta = FMensagem.Gerar();
            try {
                // The envelope sender is the account's own address, whatever From says.
                smtp.Enviar(conta.Usuario, {FPara->Endereco()}, bruta);
            } catch (const EFalhaRede &e) {
                TraduzirFalhaEnvio(e.LinhasServidor(), e.Message());
            }
        } catch (const ETransferenciaCancelada &) {
            falha = std::current_exception();
        } catch (const EFalhaEMail &) {
            falha = std::current_exception();
        } catch (const Exception &e) {
            // Any other Exception becomes EFalhaEMail with its text; anything else leaves the
            // callable uncaught.
            falha = std::make_exception_ptr(EFalhaEMail(e.Message()));
        }
    };
    // One step per FTP file plus one for sending: two archives give 3 steps, matching the
    // AvancarProcesso calls.
    const int processos = int(anexosFTP.size()) + 1;
    if (FOpcoes.Executor)
        FOpcoes.Executor(processos, transferencia);
    else {
        TSemProgresso semProgresso;
        transferencia(semProgresso);
    }
    if (falha)
        std::rethrow_exception(falha);
}
