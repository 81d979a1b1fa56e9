/*
 * Builds a new network configuration from the "rede" XML document. The address fields and the
 * online-support bounds start from the current configuration and change only where an element is
 * present, while the server, e-mail and window lists start empty. Each SMTP, FTP and e-mail entry
 * carries a use that is checked against an inside/outside answer, obtained lazily through the
 * RedeInterna callback. Free functions also turn use values and TLS versions to and from text.
 */
#include "network/leitor_rede.h"

#include <QDomElement>
#include <optional>

namespace {

QDomElement Filho(const QDomElement &Pai, const char *Nome) { return Pai.firstChildElement(QLatin1String(Nome)); }

// A value element missing inside an entry counts as empty text.
QString Texto(const QDomElement &Pai, const char *Nome) { return Filho(Pai, Nome).text(); }

bool Sim(const QString &Texto) { return Texto.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0; }

// A missing "tls" element turns TLS off; a "versao" other than "1.1" or "1.2", an empty or absent
// one included, is taken as TLS 1.0.
void LerTLS(const QDomElement &Entrada, bool &UsarTLS, TVersaoTLS &Versao)
{
    const QDomElement tls = Filho(Entrada, "tls");
    UsarTLS = !tls.isNull() && Sim(Texto(tls, "habilitar"));
    const QString versao = tls.isNull() ? QString() : Texto(tls, "versao");
    Versao = versao == QLatin1String("1.1")   ? TVersaoTLS::TLS11
             : versao == QLatin1String("1.2") ? TVersaoTLS::TLS12
                                              : TVersaoTLS::TLS10;
}

// Valor changes only when the trimmed text parses as an integer, so a missing or malformed bound
// keeps the value copied from Atual: " 42 " sets 42, "abc" keeps the old value.
void LerInteiro(const QDomElement &Pai, const char *Nome, int32_t &Valor)
{
    bool ok = false;
    const int lido = Texto(Pai, Nome).trimmed().toInt(&ok);
    if (ok)
        Valor = lido;
}

} // namespace

bool EntradaAceita(TUsoEndereco Uso, bool Interna)
{
    switch (Uso) {
    case ueAmbos:
        return true;
    case ueInterno:
        return Interna;
    case ueExterno:
        return !Interna;
    // ueDesconhecido, which any unrecognised use text becomes, is never accepted.
    default:
        return false;
    }
}

TConfiguracaoRede LerConfiguracaoRede(const QDomDocument &Documento, const TConfiguracaoRede &Atual,
                                      const TRedeInterna &RedeInterna)
{
    const QDomElement raiz = Documento.documentElement();
    if (raiz.isNull() || raiz.tagName() != QLatin1String("rede"))
        throw EDocumentoRedeInvalido(QStringLiteral("O documento não tem o elemento \"rede\"."));

    // Only these five fields carry over from Atual; the lists start empty, so a reload never mixes
    // old and new entries.
    TConfiguracaoRede nova;
    nova.IPRedeInterna = Atual.IPRedeInterna;
    nova.EnderecoConsulta = Atual.EnderecoConsulta;
    nova.EnderecoConsultaIP = Atual.EnderecoConsultaIP;
    nova.DadosInfo = Atual.DadosInfo;
    nova.PosicionamentoAtendimentoOnline = Atual.PosicionamentoAtendimentoOnline;

    // The internal network address is read before any entry, because the filter below compares the
    // public address against it.
    if (const QDomElement ip = Filho(raiz, "ip_rede_kavelin"); !ip.isNull())
        nova.IPRedeInterna = ip.text();
    if (const QDomElement consulta = Filho(raiz, "consulta"); !consulta.isNull())
        nova.EnderecoConsulta = consulta.text();
    if (const QDomElement info = Filho(raiz, "info"); !info.isNull()) {
        if (const QDomElement site = Filho(info, "kavelin_com_br"); !site.isNull())
            nova.DadosInfo.KavelinComBr = site.text();
        if (const QDomElement saiba = Filho(info, "saiba_mais"); !saiba.isNull())
            nova.DadosInfo.SaibaMais = saiba.text();
    }

    if (const QDomElement atendimento = Filho(raiz, "atendimento_online"); !atendimento.isNull()) {
        if (const QDomElement tamanho = Filho(atendimento, "tamanho"); !tamanho.isNull()) {
            TPosicionamento &p = nova.PosicionamentoAtendimentoOnline;
            LerInteiro(tamanho, "topo", p.Topo);
            LerInteiro(tamanho, "esquerda", p.Esquerda);
            LerInteiro(tamanho, "altura", p.Altura);
            LerInteiro(tamanho, "largura", p.Largura);
        }
        // Filho on a null element yields a null element, so a missing "janelas" ends the loop at
        // once; a window without its class or its title is skipped.
        for (QDomElement j = Filho(Filho(atendimento, "janelas"), "janela"); !j.isNull();
             j = j.nextSiblingElement(QStringLiteral("janela"))) {
            const QDomElement classe = Filho(j, "classe");
            const QDomElement titulo = Filho(j, "titulo");
            if (!classe.isNull() && !titulo.isNull())
                nova.JanelasAtendimentoOnline.append({classe.text(), titulo.text()});
        }
    }

    // Asked once per load, and only when an entry depends on it.
    std::optional<bool> interna;
    // Only "interno" and "externo" need the network check: the first such entry runs the callback
    // and its answer is cached, a missing callback counting as outside. "ambos" and unknown uses
    // never start the lookup.
    const auto aceita = [&](TUsoEndereco uso) {
        if (uso == ueInterno || uso == ueExterno) {
            if (!interna)
                interna = RedeInterna ? RedeInterna(nova.IPRedeInterna) : false;
            return EntradaAceita(uso, *interna);
        }
        return EntradaAceita(uso, false);
    };

    for (QDomElement s = Filho(Filho(raiz, "smtp"), "servidor"); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("servidor"))) {
        TDadosServidorSMTP d;
        d.Nome = Texto(s, "nome");
        d.Usuario = Texto(s, "usuario");
        d.Senha = Texto(s, "senha");
        d.Servidor = Texto(s, "endereco");
        // Unlike the online-support bounds, a missing or malformed port or size becomes 0 here,
        // since toInt and toLongLong return zero on failure.
        d.Porta = Texto(s, "porta").trimmed().toInt();
        d.Autenticar = Sim(Texto(s, "autenticar"));
        d.LimiteTamanhoAnexo = Texto(s, "limite_tamanho").trimmed().toLongLong();
        LerTLS(s, d.UsarTLS, d.VersaoTLS);
        d.Uso = UsoEnderecoDeTexto(Texto(s, "uso"));
        if (aceita(d.Uso))
            nova.ServidoresSMTP.append(d);
    }
    for (QDomElement s = Filho(Filho(raiz, "ftp"), "servidor"); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("servidor"))) {
        TDadosServidorFTP d;
        d.Nome = Texto(s, "nome");
        d.Usuario = Texto(s, "usuario");
        d.Senha = Texto(s, "senha");
        d.Servidor = Texto(s, "endereco");
        d.Porta = Texto(s, "porta").trimmed().toInt();
        LerTLS(s, d.UsarTLS, d.VersaoTLS);
        d.Uso = UsoEnderecoDeTexto(Texto(s, "uso"));
        if (aceita(d.Uso))
            nova.ServidoresFTP.append(d);
    }
    for (QDomElement e = Filho(Filho(raiz, "emails"), "email"); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("email"))) {
        TDadosEMailSuporte d{Texto(e, "endereco"), Texto(e, "nome"), Texto(e, "setor"),
                             UsoEnderecoDeTexto(Texto(e, "uso"))};
        if (aceita(d.Uso))
            nova.EMailsSuporte.append(d);
    }
    return nova;
}

// Compared without letter case; anything but the three known words, empty text included, becomes
// ueDesconhecido, which the entry filter rejects.
TUsoEndereco UsoEnderecoDeTexto(const QString &Texto)
{
    const QString uso = Texto.toLower();
    if (uso == QLatin1String("interno"))
        return ueInterno;
    if (uso == QLatin1String("externo"))
        return ueExterno;
    if (uso == QLatin1String("ambos"))
        return ueAmbos;
    return ueDesconhecido;
}

QString TextoUsoEndereco(TUsoEndereco Uso)
{
    switch (Uso) {
    case ueInterno:
        return QStringLiteral("interno");
    case ueExterno:
        return QStringLiteral("externo");
    case ueAmbos:
        return QStringLiteral("ambos");
    default:
        return QStringLiteral("desconhecido");
    }
}

// Mirrors LerTLS: every value other than TLS12 and TLS11 prints as "1.0".
QString TextoVersaoTLS(TVersaoTLS Versao)
{
    return Versao == TVersaoTLS::TLS12 ? QStringLiteral("1.2")
           : Versao == TVersaoTLS::TLS11 ? QStringLiteral("1.1")
                                         : QStringLiteral("1.0");
}
