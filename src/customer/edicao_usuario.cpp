/*
 * Checks and applies a user edit from the user administration without touching the window or the
 * file. ConfirmarEdicaoUsuario reads the masked hours and date, then checks the name, the
 * password, the date, the hours and duplicates, in that order. For a change it also guards the
 * last administrator and the last one with unrestricted access, then removes the old entry, adds
 * the new one and puts it back at its old index. UltimoAdministrador and UltimoAcessoIrrestrito
 * let the window test a removal before ExcluirUsuario; users are compared by their MaiusculasAZ
 * form.
 */
#include "customer/edicao_usuario.h"

#include "customer/usuarios_datas.h"
#include "foundation/datas.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

namespace mensagens_cadastro {
const QString UsuarioInvalido = QStringLiteral("\"Prezado Cliente\"\r\rUsuário Inválido!");
const QString SenhaCurta = QStringLiteral("\"Prezado Cliente\"\r\rA Senha digitada possui menos de 6 caracteres!");
const QString ConfirmacaoDiferente =
    QStringLiteral("\"Prezado Cliente\"\r\rConfirmação de Senha diferente da Senha digitada!");
const QString DataInvalida = QStringLiteral("\"Prezado Cliente\"\r\rData de Vencimento Inválida!");
const QString HoraFinalAnterior = QStringLiteral("\"Prezado Cliente\"\r\rHora Final anterior à Hora Inicial!");
const QString UsuarioJaCadastrado = QStringLiteral("\"Prezado Cliente\"\r\rUsuário já cadastrado!");
const QString SemAdministrador =
    QStringLiteral("\"Prezado Cliente\"\r\rNão será possível retirar o privilégio de Administrador deste Usuário, "
                   "pois, não haveria outro Usuário Administrador cadastrado.");
const QString SemAcessoIrrestrito =
    QStringLiteral("\"Prezado Cliente\"\r\rÉ preciso manter ao menos um Usuário Administrador que possa entrar a "
                   "qualquer hora (00:00:00 às 23:59:59) e sem vencimento (31/12/9999).");
} // namespace mensagens_cadastro

QTime LerHoraMascara(const QString &Texto)
{
    QString texto = Texto;
    // Blank mask positions become zeros, so "12:__:__" is read as "12:00:00"; the message still
    // quotes the text as typed.
    texto.replace(u'_', u'0').replace(u' ', u'0');
    const QTime hora = LerHora(texto);
    if (!hora.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma hora válida.").arg(Texto));
    return hora;
}

QDate LerDataMascara(const QString &Texto)
{
    // Only spaces around the text are dropped before the day/month/year conversion; blanks inside
    // a partly typed mask stay.
    const QDate data = LerDataDiaMesAno(Texto.trimmed());
    if (!data.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida.").arg(Texto));
    return data;
}

namespace {

// True when any user other than Nome is an administrator; names are compared in their MaiusculasAZ
// form, and null entries are skipped.
bool OutroAdministrador(const TUsuarios &Usuarios, const QString &Nome)
{
    const QString chave = TUsuario::MaiusculasAZ(Nome);
    for (const IUsuarioPtr &u : Usuarios)
        if (u && u->Administrador() && TUsuario::MaiusculasAZ(u->Nome()) != chave)
            return true;
    return false;
}

// The same scan as OutroAdministrador, but looking for another administrator who passes
// AcessoIrrestrito.
bool OutroAcessoIrrestrito(const TUsuarios &Usuarios, const QString &Nome)
{
    const QString chave = TUsuario::MaiusculasAZ(Nome);
    for (const IUsuarioPtr &u : Usuarios)
        if (u && AcessoIrrestrito(*u) && TUsuario::MaiusculasAZ(u->Nome()) != chave)
            return true;
    return false;
}

// The names of the fields that differ, for the log; the password only as "senha".
QStringList CamposAlterados(const IUsuarioPtr &Antes, const IUsuario &Depois, bool SenhaAlterada)
{
    // A missing original means an addition, which is logged as one entry instead of a list of
    // fields.
    if (!Antes)
        return {QStringLiteral("novo usuário")};
    QStringList campos;
    if (Antes->Nome() != Depois.Nome())
        campos << QStringLiteral("nome (antes %1)").arg(Antes->Nome());
    if (SenhaAlterada)
        campos << QStringLiteral("senha");
    if (Antes->Administrador() != Depois.Administrador())
        campos << QStringLiteral("administrador");
    if (Antes->DataVencimento() != Depois.DataVencimento())
        campos << QStringLiteral("vencimento");
    if (Antes->HoraInicial() != Depois.HoraInicial() || Antes->HoraFinal() != Depois.HoraFinal())
        campos << QStringLiteral("horário");
    if (Antes->ImprimeBoleto() != Depois.ImprimeBoleto())
        campos << QStringLiteral("impressão de boletos");
    // A user without a theme counts as theme id 0, so giving theme 0 to such a user is not logged
    // as a change.
    const int temaAntes = Antes->Tema() ? Antes->Tema()->Id() : 0;
    const int temaDepois = Depois.Tema() ? Depois.Tema()->Id() : 0;
    if (temaAntes != temaDepois)
        campos << QStringLiteral("tema");
    bool permissoes = false;
    // Only the systems in the new permissions are compared. A system missing from the old list
    // counts as psDesconhecido, so giving it any other right marks the permissions as changed.
    for (const IPermissaoSistemaPtr &p : *Depois.PermissoesSistemas()) {
        if (!p || !p->Sistema())
            continue;
        const IPermissaoSistemaPtr antes = Antes->PermissoesSistemas()->PorSistema(*p->Sistema());
        if ((antes ? antes->Permissao() : psDesconhecido) != p->Permissao())
            permissoes = true;
    }
    if (permissoes)
        campos << QStringLiteral("permissões");
    return campos;
}

void Reposicionar(TUsuarios &Usuarios, const IUsuarioPtr &Membro, int Posicao)
{
    QList<IUsuarioPtr> ordem;
    for (const IUsuarioPtr &u : Usuarios)
        if (u != Membro)
            ordem.append(u);
    // The list is rebuilt without Membro, and Membro is inserted at Posicao, clamped to the end:
    // with four other users and Posicao 6 it goes last. The list is then cleared and refilled in
    // the new order.
    ordem.insert(std::min<qsizetype>(Posicao, ordem.size()), Membro);
    Usuarios.Limpar();
    for (const IUsuarioPtr &u : ordem)
        Usuarios.Adicionar(u, false);
}

} // namespace

TResultadoEdicao ConfirmarEdicaoUsuario(TUsuarios &Usuarios, const TEdicaoUsuario &Edicao, const QDateTime &Agora)
{
    using namespace mensagens_cadastro;
    // Both hours are read before any check, so a bad hour raises EConvertError even when the name
    // is empty.
    const QTime horaInicial = LerHoraMascara(Edicao.HoraInicial);
    const QTime horaFinal = LerHoraMascara(Edicao.HoraFinal);
    const QString nome = Edicao.Nome.trimmed();
    if (nome.isEmpty())
        return {UsuarioInvalido, TCampoEdicao::Usuario, nullptr};

    // Only a change looks up the original. When NomeOriginal is not found, a typed password is
    // required, as for a new user.
    const IUsuarioPtr original =
        Edicao.Operacao == opAlteracao ? Usuarios.PorNome(Edicao.NomeOriginal) : IUsuarioPtr();
    // An untouched password box stands for the stored password: it passed these checks
    // when it was typed, and an empty stored password counts as the empty text.
    const bool senhaDigitada = Edicao.SenhaAlterada || !original;
    const QString senhaGuardada = original ? original->Senha() : QString();
    if (Usuarios.UtilizaSenhas()) {
        // With passwords in use, a new user typing "abc" is refused here, and a changed user with
        // an untouched box passes only when a password is stored. With passwords off, neither the
        // length nor the confirmation is checked.
        if (senhaDigitada ? Edicao.Senha.size() < 6 : senhaGuardada.isEmpty())
            return {SenhaCurta, TCampoEdicao::Senha, nullptr};
        if (senhaDigitada && Edicao.Senha != Edicao.Confirmacao)
            return {ConfirmacaoDiferente, TCampoEdicao::Senha, nullptr};
    }
    const QDate data = LerDataMascara(Edicao.DataVencimento);
    // The date is taken at midnight, so a due date of today is earlier than any Agora after
    // midnight and is refused.
    if (QDateTime(data, QTime(0, 0)) < Agora)
        return {DataInvalida, TCampoEdicao::DataVencimento, nullptr};
    // Equal hours pass: 08:00 to 08:00 is accepted.
    if (horaFinal < horaInicial)
        return {HoraFinalAnterior, TCampoEdicao::HoraInicial, nullptr};

    TPermissoesSistemas permissoes;
    // Boxes without a system are dropped; the others form the permissions handed to the new user.
    for (const auto &[sistema, permissao] : Edicao.Permissoes)
        if (sistema)
            permissoes.Adicionar(sistema, permissao, true);

    // Looked up by the new name: for an addition any hit is a duplicate, and for a change only a
    // hit that is not the original.
    const IUsuarioPtr existente = Usuarios.PorNome(nome);
    int posicao = -1;
    if (Edicao.Operacao == opInclusao && existente)
        return {UsuarioJaCadastrado, TCampoEdicao::Usuario, nullptr};
    if (Edicao.Operacao == opAlteracao) {
        // A rename onto another user would silently overwrite that user.
        if (existente && existente != original)
            return {UsuarioJaCadastrado, TCampoEdicao::Usuario, nullptr};
        // Taking the administrator flag away from the only administrator is refused before the
        // access check runs.
        if (original && original->Administrador() && !Edicao.Administrador &&
            !OutroAdministrador(Usuarios, original->Nome()))
            return {SemAdministrador, TCampoEdicao::Administrador, nullptr};
        // Checked on every change to an administrator, so a file that never had such a user
        // gets one at the next edit instead of staying one narrowed window from a lock-out.
        const bool irrestrito = Edicao.Administrador && horaInicial == QTime(0, 0) && horaFinal >= QTime(23, 59, 59) &&
                                data == DataMaxima();
        // Refused when the edited user was or becomes an administrator, the result is not
        // unrestricted, and no other user is. The focus goes to the first box to fix: the
        // administrator flag when it is off, then a due date other than DataMaxima, else the
        // hours.
        if (original && (original->Administrador() || Edicao.Administrador) && !irrestrito &&
            !OutroAcessoIrrestrito(Usuarios, original->Nome())) {
            const TCampoEdicao campo = !Edicao.Administrador ? TCampoEdicao::Administrador
                                       : data != DataMaxima() ? TCampoEdicao::DataVencimento
                                                              : TCampoEdicao::HoraInicial;
            return {SemAcessoIrrestrito, campo, nullptr};
        }
        // The index is read before Apagar removes the entry and is reused for Reposicionar; an
        // addition keeps -1 and leaves the new user where Adicionar put it.
        posicao = Usuarios.Indice(original);
        Usuarios.Apagar(Edicao.NomeOriginal);
    }

    // Added without a password, then given one: a typed text is always hashed, even when
    // it looks like a stored form.
    IUsuarioPtr novo = Usuarios.Adicionar(nome, QString(), Edicao.Administrador, data, horaInicial, horaFinal,
                                          &permissoes, Edicao.ImprimeBoleto, true);
    // An untouched box copies the stored form unchanged through SetSenhaArmazenada instead of
    // hashing it again.
    if (senhaDigitada)
        novo->SetSenha(Edicao.Senha);
    else
        novo->SetSenhaArmazenada(senhaGuardada);
    if (Edicao.Tema)
        novo->SetTema(Edicao.Tema);
    // A changed user keeps his place: the login list and the grid show the users in list
    // order, and the first user must stay the first.
    if (posicao >= 0)
        Reposicionar(Usuarios, novo, posicao);

    // Written only after the list has changed; at most the word "senha" is logged, never the text
    // typed.
    ArquivoLog()->Informacao(QStringLiteral("Cadastro de usuários: %1 %2 o usuário %3 (%4)")
                                 .arg(Edicao.Autor, original ? QStringLiteral("alterou") : QStringLiteral("incluiu"),
                                      novo->Nome(), CamposAlterados(original, *novo, senhaDigitada).join(u", ")));
    return {QString(), TCampoEdicao::Nenhum, novo};
}

bool UltimoAdministrador(const TUsuarios &Usuarios, const QString &Nome)
{
    const IUsuarioPtr usuario = Usuarios.PorNome(Nome);
    // An unknown name gives false.
    return usuario && usuario->Administrador() && !OutroAdministrador(Usuarios, Nome);
}

bool AcessoIrrestrito(const IUsuario &Usuario)
{
    // A final hour from 23:59:59 upward counts as all day, so a time a few milliseconds later
    // still qualifies.
    return Usuario.Administrador() && Usuario.HoraInicial() == QTime(0, 0) &&
           Usuario.HoraFinal() >= QTime(23, 59, 59) && Usuario.DataVencimento() == DataMaxima();
}

bool UltimoAcessoIrrestrito(const TUsuarios &Usuarios, const QString &Nome)
{
    const IUsuarioPtr usuario = Usuarios.PorNome(Nome);
    return usuario && AcessoIrrestrito(*usuario) && !OutroAcessoIrrestrito(Usuarios, Nome);
}

void ExcluirUsuario(TUsuarios &Usuarios, const QString &Nome, const QString &Autor)
{
    // No check is made here; UltimoAdministrador and UltimoAcessoIrrestrito are what tell whether
    // the removal would leave none.
    Usuarios.Apagar(Nome);
    ArquivoLog()->Informacao(QStringLiteral("Cadastro de usuários: %1 excluiu o usuário %2").arg(Autor, Nome));
}
