/*
 * Implements the Firebird server entry and its list. The key is host and port. Refreshing from
 * another entry copies only the version and the operating system. The host alone decides whether
 * the server counts as remote. Text forms of the operating system and the version are provided for
 * display.
 */
#include "databases/model/servidor_firebird.h"

TServidorFirebird::TServidorFirebird(TGerenciadorBD Gerenciador, const QString &Host, int32_t Porta,
                                     TSistemaOperacional SistemaOperacional)
    : FGerenciador(Gerenciador), FHost(Host), FPorta(Porta), FSistemaOperacional(SistemaOperacional)
{
}

QString TServidorFirebird::Chave() const
{
    return FHost + u';' + QString::number(FPorta);
}

void TServidorFirebird::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IServidorFirebird>(Outro);
    // Anything that is not a server, or this same object, leaves the entry unchanged.
    if (!outro || outro.get() == this)
        return;
    FGerenciador = outro->Gerenciador();
    FSistemaOperacional = outro->SistemaOperacional();
}

bool TServidorFirebird::Remoto() const
{
    return FHost != QLatin1String("127.0.0.1") && FHost.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0;
}

QString TServidorFirebird::SeparadorCaminho() const
{
    return FSistemaOperacional == soWindows ? QStringLiteral("\\") : QStringLiteral("/");
}

TSistemaOperacional TServidorFirebird::StrToSistemaOperacional(const QString &Texto)
{
    // The parsing lives in the shared TextoParaSistemaOperacional, so this static form and other
    // callers read the text the same way.
    return TextoParaSistemaOperacional(Texto);
}

QString TServidorFirebird::SistemaOperacionalToStr(TSistemaOperacional Valor)
{
    switch (Valor) {
    case soWindows:
        return QStringLiteral("Windows");
    case soLinux:
        return QStringLiteral("Linux");
    case soDesconhecido:
        // Breaking out instead of returning lets soDesconhecido, and any value outside the
        // enumeration, reach the single "Desconhecido" return below.
        break;
    }
    return QStringLiteral("Desconhecido");
}

QString GerenciadorBDToStr(TGerenciadorBD Valor)
{
    switch (Valor) {
    case gbdFirebird_1_5:
        return QStringLiteral("Firebird 1.5");
    case gbdFirebird_2_5:
        return QStringLiteral("Firebird 2.5");
    case gbdFirebirdDesconhecido:
        // As in SistemaOperacionalToStr, the unknown version and any out-of-range value share the
        // fallback text.
        break;
    }
    return QStringLiteral("Desconhecido");
}

IServidorFirebirdPtr TServidoresFirebird::Adicionar(const QString &Host, int32_t Porta,
                                                    TSistemaOperacional SistemaOperacional, TGerenciadorBD Gerenciador,
                                                    bool Atualizar)
{
    // The new object is only a candidate. When the list already holds that host and port and
    // Atualizar is true, TServidorFirebird::Atualizar copies the version and operating system onto
    // the held server.
    return Adicionar(std::make_shared<TServidorFirebird>(Gerenciador, Host, Porta, SistemaOperacional), Atualizar);
}
