/*
 * Decides whether a published address may be reached: https always, plain http only when the host
 * parses as this machine's loopback. ExigirEnderecoPublicadoSeguro logs anything else and raises
 * it as EEnderecoRecusado. HostLoopback tries three tests in turn: the name localhost, a dotted
 * IPv4 text, then an IPv6 text. Each text is parsed field by field, never matched by prefix.
 */
#include "network/endereco_seguro.h"

#include "foundation/log/arquivo_log.h"
#include "network/http/erros_rede.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

// Four decimal numbers of 0 to 255, the first 127.
bool IPv4Loopback(const QString &Texto)
{
    const QStringList partes = Texto.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    int numeros[4];
    for (int i = 0; i < 4; ++i) {
        const QString &parte = partes[i];
        bool ok = false;
        numeros[i] = parte.toInt(&ok, 10);
        // The sign test refuses texts such as "+1", which toInt would read as 1.
        if (parte.isEmpty() || parte.size() > 3 || !ok || numeros[i] < 0 || numeros[i] > 255 ||
            parte.front() == QLatin1Char('+') || parte.front() == QLatin1Char('-'))
            return false;
    }
    return numeros[0] == 127;
}

// Eight groups of up to four hex digits ("::" standing for the missing zeros), all zero
// but the last, which is 1.
bool IPv6Loopback(QString Texto)
{
    if (Texto.startsWith(QLatin1Char('[')) && Texto.endsWith(QLatin1Char(']')))
        Texto = Texto.mid(1, Texto.size() - 2);
    // Two "::" would make the zero fill ambiguous, so such text is refused.
    if (Texto.count(QStringLiteral("::")) > 1)
        return false;
    QStringList grupos;
    // Example: "::1" gives an empty part before and ["1"] after. Seven "0" groups are inserted
    // between them, giving eight groups with 1 last.
    if (const qsizetype duplo = Texto.indexOf(QStringLiteral("::")); duplo >= 0) {
        const QString antes = Texto.left(duplo), depois = Texto.mid(duplo + 2);
        const QStringList a = antes.isEmpty() ? QStringList() : antes.split(QLatin1Char(':'));
        const QStringList d = depois.isEmpty() ? QStringList() : depois.split(QLatin1Char(':'));
        if (a.size() + d.size() > 7)
            return false;
        grupos = a;
        for (qsizetype i = a.size() + d.size(); i < 8; ++i)
            grupos.append(QStringLiteral("0"));
        grupos.append(d);
    } else {
        // Without "::" the text must already hold eight groups. A dotted IPv4 text has no colon,
        // gives one group and fails below.
        grupos = Texto.split(QLatin1Char(':'));
    }
    if (grupos.size() != 8)
        return false;
    for (int i = 0; i < 8; ++i) {
        static const QString hex = QStringLiteral("0123456789abcdefABCDEF");
        // Only hex digits pass, so toUInt never sees a sign or prefix. Values, not texts, are
        // compared, so "0:0:0:0:0:0:0:0001" is loopback too.
        if (grupos[i].isEmpty() || grupos[i].size() > 4 ||
            std::any_of(grupos[i].begin(), grupos[i].end(), [](QChar c) { return !hex.contains(c); }))
            return false;
        const uint valor = grupos[i].toUInt(nullptr, 16);
        if (valor != (i == 7 ? 1u : 0u))
            return false;
    }
    return true;
}

} // namespace

bool HostLoopback(const QString &Host)
{
    return Host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || IPv4Loopback(Host) ||
           IPv6Loopback(Host);
}

bool EnderecoPublicadoSeguro(const QString &Url)
{
    const QUrl url(Url.trimmed());
    if (!url.isValid())
        return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return true;
    return esquema == QLatin1String("http") && HostLoopback(url.host());
}

void ExigirEnderecoPublicadoSeguro(const QString &Url, const QString &Descricao)
{
    // No address at all is not refused here: the transfer fails on it as before.
    if (Url.trimmed().isEmpty() || EnderecoPublicadoSeguro(Url))
        return;
    // User name and password are left out of the address shown in the log and the message.
    const QString visivel = QUrl(Url.trimmed()).toDisplayString(QUrl::RemoveUserInfo);
    ArquivoLog()->Alerta(QStringLiteral("Endereço do %1 recusado (somente https): %2").arg(Descricao, visivel));
    throw EEnderecoRecusado(QStringLiteral("\"Prezado Cliente\"\r\rO endereço do %1 não usa conexão segura (https) e "
                                           "não será acessado: %2\rEntre em contato com o suporte técnico para "
                                           "corrigir a configuração.")
                                .arg(Descricao, visivel));
}
