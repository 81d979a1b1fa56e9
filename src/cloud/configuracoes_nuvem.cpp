/*
 * Keeps the office's cloud configurations as a list backed by an XML file and registered as a
 * run-wide service. Carregar matches each stored entry's code against the catalogue's cloud
 * systems and rebuilds PADRÃO or MANUAL configurations. Salvar first moves passwords to the
 * credential store, rewrites the file with empty passwords, then calls Carregar so the list
 * matches the file. AlvoCredenciais, AlvoEmUso and EsquecerSenhaSemUso decide which stored
 * password belongs to which target and when one can be deleted.
 */
#include "cloud/configuracoes_nuvem.h"

#include "cloud/credenciais.h"
#include "foundation/documents/nos_documento.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "systems/catalogo_sistemas.h"

#include <QFile>

namespace {

// The first child element with that tag, or a null element whose text is empty.
QDomElement Filho(const QDomElement &No, const QString &Nome) { return No.firstChildElement(Nome); }

void Acrescentar(QDomDocument &Documento, QDomElement &Pai, const QString &Nome, const QString &Texto)
{
    QDomElement e = Documento.createElement(Nome);
    e.appendChild(Documento.createTextNode(Texto));
    Pai.appendChild(e);
}

// Surrounding spaces are allowed and anything unreadable becomes 0: " 8 " gives 8, "oito" gives 0.
int32_t Decimal(const QString &Texto)
{
    bool ok = false;
    const int32_t valor = Texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

} // namespace

// An empty path means nuvem.kvi in the application data folder.
TConfiguracoesNuvem::TConfiguracoesNuvem(const QString &Caminho, TSistemasNuvemPtr Sistemas, bool CarregarAgora)
    : FArquivo(Caminho.isEmpty() ? caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), NomeArquivo()) : Caminho),
      FSistemas(std::move(Sistemas))
{
    if (CarregarAgora)
        Carregar();
}

TSistemasNuvemPtr TConfiguracoesNuvem::SistemasNuvem() const
{
    // A list given at construction wins; otherwise the catalogue is asked at every call, so each
    // load sees the catalogue of that moment.
    if (FSistemas)
        return FSistemas;
    if (TCatalogoSistemas *catalogo = CatalogoSistemas())
        return catalogo->SistemasNuvem();
    return nullptr;
}

void TConfiguracoesNuvem::Carregar()
{
    // The list is emptied first, so a missing file or a wrong root leaves it empty.
    Limpar();
    if (!QFile::exists(FArquivo.Caminho()))
        return;
    FArquivo.Carregar();
    const QDomElement sistemas = Filho(FArquivo.Documento().documentElement(), QStringLiteral("sistemas"));
    // A root other than "nuvem", or one without "sistemas", is ignored without raising.
    if (FArquivo.Documento().documentElement().tagName() != QStringLiteral("nuvem") || sistemas.isNull())
        return;
    const TSistemasNuvemPtr catalogo = SistemasNuvem();
    // Every child element is read, whatever its tag.
    for (QDomElement e = sistemas.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QDomElement codigo = Filho(e, QStringLiteral("codigo"));
        if (codigo.isNull())
            throw EConfiguracaoNuvemInvalida(
                QStringLiteral("%1: um sistema sem \"codigo\".").arg(FArquivo.Caminho()));
        const ISistemaNuvemPtr sistema = catalogo ? catalogo->PorCodigo(Decimal(codigo.text())) : nullptr;
        const QString usuario = Filho(e, QStringLiteral("usuario")).text();
        const QString senha = Filho(e, QStringLiteral("senha")).text();
        // An entry whose code matches no catalogue system is dropped silently, as is every entry
        // when there is no catalogue, and the next Salvar leaves it out.
        if (!sistema)
            continue;
        const QDomElement padrao = Filho(e, QStringLiteral("padrao"));
        // A missing "padrao", or "sim" in any case, gives PADRÃO. Any other text, such as "Não",
        // gives MANUAL, which needs aplicacao, servidor and porta or is skipped; a missing dominio
        // reads as empty.
        if (!padrao.isNull() && padrao.text().toUpper() != QStringLiteral("SIM")) {
            const QDomElement aplicacao = Filho(e, QStringLiteral("aplicacao"));
            const QDomElement servidor = Filho(e, QStringLiteral("servidor"));
            const QDomElement porta = Filho(e, QStringLiteral("porta"));
            if (aplicacao.isNull() || servidor.isNull() || porta.isNull())
                continue;
            Adicionar(sistema, aplicacao.text(), servidor.text(), Decimal(porta.text()),
                      Filho(e, QStringLiteral("dominio")).text(), usuario, senha);
        } else {
            Adicionar(sistema, usuario, senha);
        }
    }
}

void TConfiguracoesNuvem::Salvar()
{
    // An empty list deletes the file instead of writing an empty one.
    if (Quantidade() == 0) {
        if (QFile::exists(FArquivo.Caminho()) && !QFile::remove(FArquivo.Caminho()))
            throw EInOutError(QStringLiteral("Não foi possível apagar %1.").arg(FArquivo.Caminho()));
        return;
    }
    // Passwords never reach the file: each typed (or older, plain) one goes to the store first.
    for (const IConfiguracaoNuvemPtr &configuracao : *this) {
        if (!configuracao || configuracao->Senha().isEmpty())
            continue;
        // A configuration without a domain has no target, so its password is stored nowhere and is
        // gone once the file is rewritten.
        const QString alvo = AlvoCredenciais(*configuracao);
        if (!alvo.isEmpty())
            TCredenciais(alvo, configuracao->Usuario(), configuracao->Senha()).Gravar();
    }
    QDomDocument &documento = FArquivo.Documento();
    // The document is rebuilt from nothing on each save, so any other elements the file had are
    // dropped.
    ApagarFilhos(documento);
    documento.appendChild(documento.createProcessingInstruction(QStringLiteral("xml"),
                                                                QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement raiz = documento.createElement(QStringLiteral("nuvem"));
    documento.appendChild(raiz);
    QDomElement sistemas = documento.createElement(QStringLiteral("sistemas"));
    raiz.appendChild(sistemas);
    for (const IConfiguracaoNuvemPtr &configuracao : *this) {
        if (!configuracao || !configuracao->Sistema())
            continue;
        QDomElement s = documento.createElement(QStringLiteral("sistema"));
        sistemas.appendChild(s);
        const bool manual = ConfiguracaoManual(*configuracao);
        Acrescentar(documento, s, QStringLiteral("codigo"), QString::number(configuracao->Sistema()->Codigo()));
        // "Sim" and "Não" are what Carregar reads back: "Sim" upper-cases to "SIM" and "Não" does
        // not.
        Acrescentar(documento, s, QStringLiteral("padrao"), manual ? QStringLiteral("Não") : QStringLiteral("Sim"));
        if (manual) {
            Acrescentar(documento, s, QStringLiteral("aplicacao"), configuracao->Aplicacao());
            Acrescentar(documento, s, QStringLiteral("servidor"), configuracao->Servidor());
            Acrescentar(documento, s, QStringLiteral("porta"), QString::number(configuracao->Porta()));
            Acrescentar(documento, s, QStringLiteral("dominio"), configuracao->Dominio());
        }
        Acrescentar(documento, s, QStringLiteral("usuario"), configuracao->Usuario());
        Acrescentar(documento, s, QStringLiteral("senha"), QString());
    }
    FArquivo.Salvar();
    // Reloading replaces the entries with new objects read from the file, whose passwords are now
    // empty.
    Carregar();
}

IConfiguracaoNuvemPtr TConfiguracoesNuvem::Adicionar(const ISistemaNuvemPtr &Sistema, const QString &Usuario,
                                                     const QString &Senha)
{
    return Adicionar(std::make_shared<TConfiguracaoNuvem>(Sistema, Usuario, Senha), true);
}

IConfiguracaoNuvemManualPtr TConfiguracoesNuvem::Adicionar(const ISistemaNuvemPtr &Sistema, const QString &Aplicacao,
                                                           const QString &Servidor, int32_t Porta,
                                                           const QString &Dominio, const QString &Usuario,
                                                           const QString &Senha)
{
    return std::dynamic_pointer_cast<IConfiguracaoNuvemManual>(Adicionar(
        std::make_shared<TConfiguracaoNuvemManual>(Sistema, Aplicacao, Servidor, Porta, Dominio, Usuario, Senha),
        true));
}

void TConfiguracoesNuvem::Apagar(const ISistemaNuvemPtr &Sistema)
{
    // A null system deletes nothing.
    if (!Sistema)
        return;
    if (const IConfiguracaoNuvemPtr configuracao = PorSistema(*Sistema))
        Apagar(configuracao);
}

IConfiguracaoNuvemPtr TConfiguracoesNuvem::PorSistema(const ISistema &Sistema) const
{
    const int32_t codigo = Sistema.Codigo();
    // Entries without a system never match; when two share a code, the first wins.
    return Primeiro([codigo](const IConfiguracaoNuvemPtr &c) { return c->Sistema() && c->Sistema()->Codigo() == codigo; });
}

TConfiguracoesNuvemPtr ConfiguracoesNuvem() { return Servico<TConfiguracoesNuvem>(); }

void DefinirConfiguracoesNuvem(TConfiguracoesNuvemPtr Configuracoes)
{
    if (Configuracoes)
        RegistrarServico(std::move(Configuracoes));
    else if (TServicos *servicos = ServicosAtuais())
        servicos->Remover<TConfiguracoesNuvem>();
}

// Only surrounding spaces are cut, so " x " and "x" name the same target.
QString AlvoCredenciais(const IConfiguracaoNuvem &Configuracao) { return Configuracao.Dominio().trimmed(); }

bool TConfiguracoesNuvem::AlvoEmUso(const QString &Alvo, const IConfiguracaoNuvem *Exceto) const
{
    // Compared without case, as the system's credential store does: keeping a password too
    // long is harmless, deleting one another configuration needs is not.
    for (const IConfiguracaoNuvemPtr &c : *this)
        if (c && c.get() != Exceto && AlvoCredenciais(*c).compare(Alvo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void EsquecerSenhaSemUso(const TConfiguracoesNuvem &Lista, const IConfiguracaoNuvem &Configuracao)
{
    const QString alvo = AlvoCredenciais(Configuracao);
    // An empty target has nothing stored under it; the empty user and password serve only to name
    // the target.
    if (!alvo.isEmpty() && !Lista.AlvoEmUso(alvo, &Configuracao))
        TCredenciais(alvo, QString(), QString()).Apagar();
}
