/*
 * Keeps the machine's users in an XML file. Carregar reads it through Ler, which merges each
 * <usuario> into the list, and Salvar rebuilds the whole document from the list before writing it.
 * Two flags link these calls. FLeituraFalhou is set while a read is under way and cleared only on
 * success, so the next Salvar first keeps the unreadable file aside. FSenhasEmClaro is set by Ler
 * and makes Carregar save once at the end. Permission entries that an unreadable catalogue could
 * not confirm are held per user name in FPermissoesGuardadas and written back unchanged. The free
 * functions at the end hold the run's users, current user and working date in a session service.
 */
#include "customer/usuarios.h"

#include "foundation/servicos/servicos.h"

#include "foundation/files/arquivo_preservado.h"
#include "customer/senha_usuario.h"
#include "foundation/documents/erros_documento.h"
#include "systems/catalogo_sistemas.h"
#include "customer/usuarios_datas.h"
#include "foundation/datas.h"
#include "foundation/documents/nos_documento.h"
#include "foundation/errors.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"


namespace {

// Returns the text of the first child element named Nome, and Padrao only when no such child
// exists, so a present but empty element gives an empty text.
QString Texto(const QDomElement &Pai, const QString &Nome, const QString &Padrao)
{
    const QDomElement e = Pai.firstChildElement(Nome);
    return e.isNull() ? Padrao : e.text();
}

// The comparison ignores case, so "Sim", "SIM" and "sim" are true and any other text, "Não"
// included, is false.
bool Sim(const QString &Texto) { return Texto.toLower() == QStringLiteral("sim"); }
QString SimNao(bool Valor) { return Valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// Appends <Nome>Texto</Nome> as the last child of Pai, created in Pai's own document.
void Filho(QDomElement &Pai, const QString &Nome, const QString &Texto)
{
    QDomElement e = Pai.ownerDocument().createElement(Nome);
    e.appendChild(Pai.ownerDocument().createTextNode(Texto));
    Pai.appendChild(e);
}

} // namespace

QString TUsuarios::CaminhoPadrao() { return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), NomeArquivo()); }

// Delegates with CarregarAgora left at true, so the default file is read at construction.
TUsuarios::TUsuarios() : TUsuarios(CaminhoPadrao()) {}

TUsuarios::TUsuarios(const QString &Caminho, bool CarregarAgora) : FArquivo(Caminho)
{
    if (CarregarAgora)
        Carregar();
}

void TUsuarios::Carregar()
{
    if (!FArquivo.Existe())
        return;
    // Set before reading and cleared only after Ler returns, so an exception leaves it true and
    // the next Salvar preserves the unreadable file before overwriting it. FSenhasEmClaro is reset
    // so that only this read can set it. A missing file returns earlier and leaves both flags as
    // they were.
    FLeituraFalhou = true;
    FSenhasEmClaro = false;
    try {
        Ler();
    } catch (const Exception &erro) {
        // Every failure of Ler, whatever its kind, is logged and raised again as EArquivoIlegivel
        // with the file path and the original message.
        const QString texto = TextoArquivoIlegivel(FArquivo.Caminho(), erro.Message());
        ArquivoLog()->Erro(texto);
        throw EArquivoIlegivel(texto);
    }
    FLeituraFalhou = false;
    // Passwords in the clear are hashed once and stored hashed at once, so later loads
    // (every login reads the file again) find them hashed.
    if (FSenhasEmClaro) {
        try {
            // A failed save is only logged, so Carregar still succeeds; the next load then finds
            // the passwords still in the clear and tries again.
            Salvar();
        } catch (const Exception &erro) {
            ArquivoLog()->Erro(QStringLiteral("Senhas não gravadas cifradas em %1: %2")
                                   .arg(FArquivo.Caminho(), erro.Message()));
        }
    }
}

void TUsuarios::Ler()
{
    FArquivo.Carregar();
    const QDomElement raiz = FArquivo.Documento().documentElement();
    // A document of another kind is not the users file: taken as damaged, it is kept
    // aside before anything replaces it.
    if (raiz.isNull() || raiz.tagName() != QStringLiteral("cadastro_usuarios"))
        throw EDocumentoXMLInvalido(QStringLiteral("elemento raiz <%1> em vez de <cadastro_usuarios>").arg(raiz.tagName()));
    const QDomElement utiliza = raiz.firstChildElement(QStringLiteral("utiliza_senha"));
    // An absent <utiliza_senha> leaves the current setting untouched.
    if (!utiliza.isNull())
        FUtilizaSenhas = Sim(utiliza.text());

    const TSistemasPtr sistemas = SistemasCatalogo();
    // Without a readable catalogue an unknown system proves nothing: its entry is kept as
    // read instead of leaving the file at the next save.
    const bool catalogoConfiavel = sistemas && !CatalogoSistemas()->FalhaArquivo();
    if (!catalogoConfiavel)
        ArquivoLog()->Alerta(QStringLiteral("Catálogo de sistemas indisponível: as permissões de %1 são mantidas como lidas")
                                 .arg(FArquivo.Caminho()));
    const QDomElement usuarios = raiz.firstChildElement(QStringLiteral("usuarios"));
    for (QDomElement u = usuarios.firstChildElement(QStringLiteral("usuario")); !u.isNull();
         u = u.nextSiblingElement(QStringLiteral("usuario"))) {
        const QDomElement nome = u.firstChildElement(QStringLiteral("nome"));
        // An entry without <nome> is skipped entirely.
        if (nome.isNull())
            continue;
        // Defaults apply only to absent elements. A missing <administrador> reads as "Não", and a
        // missing <imprime_boleto> takes the administrator text, so ImprimeBoleto then follows
        // Administrador.
        const QString administrador = Texto(u, QStringLiteral("administrador"), QStringLiteral("Não"));
        const QString imprimeBoleto = Texto(u, QStringLiteral("imprime_boleto"), administrador);
        // A missing <data_limite> takes the default literal and is parsed like any other text; a
        // text that does not convert becomes day zero.
        const QDate dataLimite = LerDataLimite(Texto(u, QStringLiteral("data_limite"), QStringLiteral("31/12/9999")));
        // Missing hours default to the whole day. Hours that do not convert are replaced by 00:00
        // further down, and this applies to the final hour as well.
        const QTime horaInicial = LerHora(Texto(u, QStringLiteral("hora_inicial"), QStringLiteral("00:00:00")));
        const QTime horaFinal = LerHora(Texto(u, QStringLiteral("hora_final"), QStringLiteral("23:59:59")));

        TPermissoesSistemas permissoes;
        permissoes.Limpar();
        QList<TPermissaoGuardada> guardadas;
        const QDomElement listaPermissoes = u.firstChildElement(QStringLiteral("permissoes"));
        for (QDomElement s = listaPermissoes.firstChildElement(QStringLiteral("sistema")); !s.isNull();
             s = s.nextSiblingElement(QStringLiteral("sistema"))) {
            // An entry without <codigo> keeps code 0 and is still looked up.
            int32_t codigo = 0;
            const QDomElement eCodigo = s.firstChildElement(QStringLiteral("codigo"));
            if (!eCodigo.isNull()) {
                bool ok = false;
                // The text is trimmed before conversion, so "12a" or an empty <codigo> fails and
                // drops only this entry.
                codigo = eCodigo.text().trimmed().toInt(&ok);
                if (!ok) {
                    // One bad entry must not lock every user out: it alone is dropped.
                    ArquivoLog()->Erro(QStringLiteral("Permissão ignorada em %1, usuário %2: código '%3' inválido")
                                           .arg(FArquivo.Caminho(), nome.text(), eCodigo.text()));
                    continue;
                }
            }
            // The raw texts are kept so that an unconfirmed entry can be written back as read;
            // only the code is normalised, through QString::number, so " 07" is held as "7". A
            // system found in the catalogue is added even when the catalogue file failed. Only an
            // entry that is not found while the catalogue is untrusted is held.
            const QString textoPlataforma = Texto(s, QStringLiteral("plataforma"), QString());
            const QString textoPermissao = Texto(s, QStringLiteral("permissao"), QString());
            const TPlataforma plataforma = StrToPlataforma(textoPlataforma);
            const TPermissaoAcessoSistema valor = TPermissaoSistema::StrToPermissaoAcessoSistema(textoPermissao);
            // A system the catalogue no longer has is dropped (and leaves the file at the next save).
            if (ISistemaPtr sistema = sistemas ? sistemas->PorCodigo(codigo, plataforma) : nullptr)
                permissoes.Adicionar(sistema, valor, true);
            else if (!catalogoConfiavel)
                guardadas.append({QString::number(codigo), textoPlataforma, textoPermissao});
        }
        // A non-empty password that senha_usuario::Armazenada does not recognise marks the file
        // for the save at the end of Carregar; an empty password does not.
        if (!senha_usuario::Armazenada(Texto(u, QStringLiteral("senha"), QString())) &&
            !Texto(u, QStringLiteral("senha"), QString()).isEmpty())
            FSenhasEmClaro = true;

        // Every entry read is passed with Atualizar true. The held entries below are keyed by the
        // returned user's name, replacing or clearing whatever an earlier load left under that
        // name.
        IUsuarioPtr usuario = Adicionar(nome.text(), Texto(u, QStringLiteral("senha"), QString()), Sim(administrador),
                                        dataLimite, horaInicial.isValid() ? horaInicial : QTime(0, 0),
                                        horaFinal.isValid() ? horaFinal : QTime(0, 0), &permissoes, Sim(imprimeBoleto),
                                        true);
        if (usuario) {
            if (guardadas.isEmpty())
                FPermissoesGuardadas.remove(usuario->Nome());
            else
                FPermissoesGuardadas.insert(usuario->Nome(), guardadas);
        }
        const QDomElement idTema = u.firstChildElement(QStringLiteral("id_pacote_temas"));
        // The theme id is converted with toInt after trimming, so a text that does not convert
        // asks ProvedorTemas for id 0.
        if (usuario && !idTema.isNull())
            usuario->SetTema(ProvedorTemas().Tema(idTema.text().trimmed().toInt()));
    }
}

void TUsuarios::Salvar()
{
    // Runs at most once per failed load: the flag is cleared after the copy, so later saves
    // overwrite normally.
    if (FLeituraFalhou && FArquivo.Existe()) {
        PreservarArquivoDanificado(FArquivo.Caminho());
        FLeituraFalhou = false;
    }

    QDomDocument &documento = FArquivo.Documento();
    // The document is emptied and rebuilt from the list, so nothing the list does not hold
    // survives except the held permission entries.
    ApagarFilhos(documento);
    QDomElement raiz = NoFilhoDocumento(documento, QStringLiteral("cadastro_usuarios"));
    Filho(raiz, QStringLiteral("utiliza_senha"), SimNao(FUtilizaSenhas));
    QDomElement lista = documento.createElement(QStringLiteral("usuarios"));
    raiz.appendChild(lista);

    for (const IUsuarioPtr &usuario : *this) {
        if (!usuario)
            continue;
        QDomElement u = documento.createElement(QStringLiteral("usuario"));
        lista.appendChild(u);
        Filho(u, QStringLiteral("nome"), usuario->Nome());
        Filho(u, QStringLiteral("senha"), usuario->Senha());
        Filho(u, QStringLiteral("administrador"), SimNao(usuario->Administrador()));
        Filho(u, QStringLiteral("imprime_boleto"), SimNao(usuario->ImprimeBoleto()));
        // The date is written year first. LerDataLimite recognises that form by the dashes at
        // positions 4 and 7 and rearranges it to day/month/year.
        Filho(u, QStringLiteral("data_limite"), usuario->DataVencimento().toString(QStringLiteral("yyyy-MM-dd")));
        Filho(u, QStringLiteral("hora_inicial"), usuario->HoraInicial().toString(QStringLiteral("HH:mm:ss")));
        Filho(u, QStringLiteral("hora_final"), usuario->HoraFinal().toString(QStringLiteral("HH:mm:ss")));
        // A theme with id 0 or less is not written, so the next load makes no SetTema call for
        // this user.
        if (const ITemaPtr tema = usuario->Tema(); tema && tema->Id() > 0) {
            QDomElement id = NoFilho(u, QStringLiteral("id_pacote_temas"));
            id.appendChild(documento.createTextNode(QString::number(tema->Id())));
        }
        QDomElement permissoes = documento.createElement(QStringLiteral("permissoes"));
        u.appendChild(permissoes);
        for (const IPermissaoSistemaPtr &p : *usuario->PermissoesSistemas()) {
            // Permissions without a system are left out of the file.
            if (!p || !p->Sistema())
                continue;
            QDomElement s = documento.createElement(QStringLiteral("sistema"));
            permissoes.appendChild(s);
            Filho(s, QStringLiteral("codigo"), QString::number(p->Sistema()->Codigo()));
            Filho(s, QStringLiteral("plataforma"), PlataformaToStr(p->Sistema()->Plataforma()));
            Filho(s, QStringLiteral("permissao"), TPermissaoSistema::PermissaoAcessoSistemaToStr(p->Permissao()));
        }
        // Held entries follow the confirmed ones and are looked up by the exact stored name;
        // PorNome folds case, but this lookup does not.
        for (const TPermissaoGuardada &g : FPermissoesGuardadas.value(usuario->Nome())) {
            QDomElement s = documento.createElement(QStringLiteral("sistema"));
            permissoes.appendChild(s);
            Filho(s, QStringLiteral("codigo"), g.Codigo);
            Filho(s, QStringLiteral("plataforma"), g.Plataforma);
            Filho(s, QStringLiteral("permissao"), g.Permissao);
        }
    }
    FArquivo.Salvar();
}

void TUsuarios::SetUtilizaSenhas(bool UtilizaSenhas)
{
    FUtilizaSenhas = UtilizaSenhas;
    // Writes the whole file, not just this setting.
    Salvar();
}

IUsuarioPtr TUsuarios::Adicionar(const QString &Nome, const QString &Senha, bool Administrador,
                                 const QDate &DataVencimento, const QTime &HoraInicial, const QTime &HoraFinal,
                                 const TPermissoesSistemas *Permissoes, bool ImprimeBoleto, bool Atualizar)
{
    // Builds the user and hands it to the inherited Adicionar with the same Atualizar.
    return Adicionar(std::make_shared<TUsuario>(Nome, Senha, Administrador, DataVencimento, HoraInicial, HoraFinal,
                                                Permissoes, ImprimeBoleto),
                     Atualizar);
}

void TUsuarios::Apagar(const QString &Nome)
{
    // An unknown name is ignored.
    if (IUsuarioPtr usuario = PorNome(Nome))
        Apagar(usuario);
}

IUsuarioPtr TUsuarios::PorNome(const QString &Nome) const
{
    // Both sides are folded with MinusculasAZ, and the first match in list order is returned.
    const QString procurado = TUsuario::MinusculasAZ(Nome);
    return Primeiro([&](const IUsuarioPtr &u) { return TUsuario::MinusculasAZ(u->Nome()) == procurado; });
}

namespace {

// The users of the run and the login's choices, kept by the running application.
// User-interface thread only.
struct TSessao {
    TUsuariosPtr Usuarios;
    IUsuarioPtr Atual;
    QDate DataTrabalho;
};

std::shared_ptr<TSessao> Sessao()
{
    TServicos *servicos = ServicosAtuais();
    if (!servicos)
        throw EServicoAusente("TSessao");
    // Created on first use and then shared by every later call that reaches the same services.
    return servicos->ObterOuCriar<TSessao>([] { return std::make_shared<TSessao>(); });
}

// Reading outside an application gives nothing, like a run before the customer start.
std::shared_ptr<const TSessao> SessaoLida()
{
    // One shared empty session, so outside an application the getters give null pointers and an
    // invalid date instead of creating the service.
    static const auto vazia = std::make_shared<const TSessao>();
    const auto sessao = Servico<TSessao>();
    return sessao ? std::shared_ptr<const TSessao>(sessao) : vazia;
}

} // namespace

TUsuariosPtr Usuarios() { return SessaoLida()->Usuarios; }
// The setters go through Sessao, so they create the session on demand and raise EServicoAusente
// outside an application.
void DefinirUsuarios(TUsuariosPtr Lista) { Sessao()->Usuarios = std::move(Lista); }
IUsuarioPtr UsuarioAtual() { return SessaoLida()->Atual; }
void DefinirUsuarioAtual(IUsuarioPtr Usuario) { Sessao()->Atual = std::move(Usuario); }
QDate DataTrabalho() { return SessaoLida()->DataTrabalho; }
void DefinirDataTrabalho(const QDate &Data) { Sessao()->DataTrabalho = Data; }
