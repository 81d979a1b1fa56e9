/*
 * Fetches the office's bill page from the customer portal. AcessoPortalBoletoDaExecucao gathers
 * the address and password from the [Boleto] settings and the code from the customer record.
 * BuscarBoleto checks the address, password and scheme before sending anything, then posts a form
 * with the code and password. It turns each HTTP or network failure into an EFalhaBoleto carrying
 * a user message and a reason. Success, cancellation and each failure are written to the log, with
 * the address stripped of user info and query.
 */
#include "customer/portal_boleto.h"

#include "customer/cliente.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/settings/configuracoes.h"
#include "network/endereco_seguro.h"

#include <QUrl>

namespace {

// Every EFalhaBoleto message starts with this greeting, followed by two carriage returns before
// the text.
const QString kPrezado = QStringLiteral("\"Prezado Cliente\"\r\r");

QString Texto(const char *Chave)
{
    try {
        // The value is trimmed, so a setting of only spaces counts as unset and fails the empty
        // checks in BuscarBoleto.
        return Configuracoes().Texto(QStringLiteral("Boleto"), QString::fromLatin1(Chave)).trimmed();
    } catch (const std::exception &) {
        return {}; // no data folder, so no settings file
    }
}

// Plain http would carry the password in the clear; only a server on this machine (the
// stand-in site) is spared https.
bool EnderecoSeguro(const QUrl &Url)
{
    // The scheme is compared without regard to case, so an address starting with HTTPS passes too.
    if (Url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    // An address that is not https passes only when it parses and HostLoopback accepts its host.
    return Url.isValid() && HostLoopback(Url.host());
}

void Registrar(const TAcessoPortalBoleto &Acesso, const QString &Resultado)
{
    // Only the customer code and the cleaned address are written; Senha is never read here.
    ArquivoLog()->Informacao(QStringLiteral("Boleto do cliente %1 no portal %2: %3")
                                 .arg(Acesso.CodigoCliente)
                                 .arg(QUrl(Acesso.Endereco).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery),
                                      Resultado));
}

[[noreturn]] void Falhar(const TAcessoPortalBoleto &Acesso, TMotivoFalhaBoleto Motivo, const QString &Texto,
                         const QString &Registro)
{
    // The short Registro text is logged before the throw, so each failure leaves one log line
    // while the user gets the longer Texto.
    Registrar(Acesso, Registro);
    throw EFalhaBoleto(Motivo, kPrezado + Texto);
}

} // namespace

TAcessoPortalBoleto AcessoPortalBoletoDaExecucao()
{
    TAcessoPortalBoleto acesso;
    acesso.Endereco = Texto("Portal");
    acesso.Senha = Texto("Senha");
    // Without a customer record the code stays 0, and 0 is what the form then sends.
    if (const TClientePtr cliente = Cliente())
        acesso.CodigoCliente = cliente->Codigo();
    return acesso;
}

QString BuscarBoleto(const TAcessoPortalBoleto &Acesso, const TClienteHTTP &Http, const TAcompanhamento &Acompanhar)
{
    const QString contato = QStringLiteral("\rEntre em contato com o Suporte Tecnológico.");
    // The checks run in this order and the first one that fails raises. When both address and
    // password are unset, only the missing address is reported.
    if (Acesso.Endereco.isEmpty() || !EnderecoWeb(Acesso.Endereco))
        Falhar(Acesso, TMotivoFalhaBoleto::SemEndereco,
               QStringLiteral("O endereço do portal do cliente não está configurado.") + contato,
               QStringLiteral("endereço não configurado"));
    if (Acesso.Senha.isEmpty())
        Falhar(Acesso, TMotivoFalhaBoleto::SemSenha,
               QStringLiteral("A senha do portal do cliente não está configurada.") + contato,
               QStringLiteral("senha não configurada"));
    // This check comes before the form is built, so an address that fails it never receives the
    // password.
    if (!EnderecoSeguro(QUrl(Acesso.Endereco)))
        Falhar(Acesso, TMotivoFalhaBoleto::EnderecoInseguro,
               QStringLiteral("O endereço do portal do cliente não é seguro (https); a senha não foi enviada.") + contato,
               QStringLiteral("endereço sem https recusado"));

    // The password is percent-encoded so that & or = in it cannot split the form. Example: code 42
    // and password a&b give codigo=42&senha=a%26b.
    const QByteArray formulario = "codigo=" + QByteArray::number(Acesso.CodigoCliente) +
                                  "&senha=" + QUrl::toPercentEncoding(Acesso.Senha);
    TRespostaHTTP resposta;
    try {
        resposta = Http.Postar(Acesso.Endereco, formulario, Acompanhar);
    } catch (const EFalhaHTTP &e) {
        // 401 and 403 mean the code or password was refused, and 404 means there is no bill. Any
        // other HTTP status is treated as the portal being down, and the message carries that
        // status.
        if (e.Status() == 401 || e.Status() == 403)
            Falhar(Acesso, TMotivoFalhaBoleto::AcessoRecusado,
                   QStringLiteral("O portal do cliente recusou o acesso: código do cliente ou senha inválidos.") + contato,
                   QStringLiteral("acesso recusado (%1)").arg(e.Status()));
        if (e.Status() == 404)
            Falhar(Acesso, TMotivoFalhaBoleto::SemBoleto,
                   QStringLiteral("Não há boleto disponível para impressão no momento."),
                   QStringLiteral("sem boleto"));
        Falhar(Acesso, TMotivoFalhaBoleto::PortalForaDoAr,
               QStringLiteral("O portal do cliente está fora do ar (resposta %1). Tente novamente mais tarde.")
                   .arg(e.Status()),
               e.Message());
    } catch (const ETransferenciaCancelada &) {
        // A cancellation is logged but passed on unchanged as ETransferenciaCancelada; it is not
        // turned into an EFalhaBoleto.
        Registrar(Acesso, QStringLiteral("cancelado"));
        throw;
    } catch (const EFalhaRede &e) {
        // The network error's own message is appended to the user text and also used as the log
        // entry.
        Falhar(Acesso, TMotivoFalhaBoleto::PortalForaDoAr,
               QStringLiteral("Não foi possível acessar o portal do cliente. Verifique a conexão com a internet e "
                              "tente novamente mais tarde.\r\r") +
                   e.Message(),
               e.Message());
    }
    // A redirect is not followed (the password would go along): the portal moved.
    if (resposta.Status != 200)
        Falhar(Acesso, TMotivoFalhaBoleto::PortalForaDoAr,
               QStringLiteral("O portal do cliente respondeu de forma inesperada (resposta %1). Tente novamente mais "
                              "tarde.")
                   .arg(resposta.Status),
               QStringLiteral("resposta %1").arg(resposta.Status));
    // Only a 200 response gets this far. A page of nothing but whitespace is reported as "no
    // bill", not as the portal being down.
    const QString pagina = resposta.Texto();
    if (pagina.trimmed().isEmpty())
        Falhar(Acesso, TMotivoFalhaBoleto::SemBoleto, QStringLiteral("Não há boleto disponível para impressão no momento."),
               QStringLiteral("página vazia"));
    Registrar(Acesso, QStringLiteral("boleto recebido"));
    return pagina;
}
