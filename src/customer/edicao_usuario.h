#pragma once
// The user administration's confirmation without the window: the checks in their order with
// their messages, then the user written into the list. The window gathers the texts and
// the boxes; the caller saves the file.

#include "customer/usuarios.h"

#include <QDateTime>
#include <vector>

enum TOperacaoCadastro : uint8_t {
    opNavegacao = 0,
    opInclusao = 1,
    opAlteracao = 2,
    opExclusao = 3,
};

// The control a refusal sends the focus to.
enum class TCampoEdicao { Nenhum, Usuario, Senha, DataVencimento, HoraInicial, Administrador };

struct TEdicaoUsuario
{
    TOperacaoCadastro Operacao = opInclusao;
    // The user being changed (the user list's text); unused when adding.
    QString NomeOriginal;
    QString Nome;
    // False: the password boxes still show the placeholder and the stored password of
    // NomeOriginal is kept. True: Senha and Confirmacao are what was typed.
    bool SenhaAlterada = true;
    QString Senha;
    QString Confirmacao;
    bool Administrador = false;
    // The masked texts as shown ("dd/mm/yyyy", "hh:nn:ss").
    QString DataVencimento;
    QString HoraInicial;
    QString HoraFinal;
    // Each box's own system with the right it gives.
    std::vector<std::pair<ISistemaPtr, TPermissaoAcessoSistema>> Permissoes;
    bool ImprimeBoleto = false;
    // Nothing: the user gets the theme of id 0.
    ITemaPtr Tema;
    // Who makes the change, for the log.
    QString Autor;
};

struct TResultadoEdicao
{
    // Empty when the user was written.
    QString Mensagem;
    TCampoEdicao Campo = TCampoEdicao::Nenhum;
    IUsuarioPtr Usuario;
};

// The refusals, exactly as the window shows them.
namespace mensagens_cadastro {
extern const QString UsuarioInvalido;
extern const QString SenhaCurta;
extern const QString ConfirmacaoDiferente;
extern const QString DataInvalida;
extern const QString HoraFinalAnterior;
extern const QString UsuarioJaCadastrado;
extern const QString SemAdministrador;
extern const QString SemAcessoIrrestrito;
} // namespace mensagens_cadastro

// A masked hour with every blank ('_', ' ') read as "0"; raises EConvertError when it is
// not a time.
QTime LerHoraMascara(const QString &Texto);
// A masked "dd/mm/yyyy"; raises EConvertError when it is not a date.
QDate LerDataMascara(const QString &Texto);

// Checks the edit against Usuarios (already reloaded by the caller) and, when it passes,
// replaces or adds the user; the changed user goes to the end of the list. A rename onto
// another user, a change that leaves no administrator and a change to an administrator
// that leaves none with unrestricted access are refused. The change is logged
// (who, which user, which fields; never a password). Bad dates and hours raise
// EConvertError before anything changes.
TResultadoEdicao ConfirmarEdicaoUsuario(TUsuarios &Usuarios, const TEdicaoUsuario &Edicao, const QDateTime &Agora);

// Whether removing the user would leave the list without an administrator.
bool UltimoAdministrador(const TUsuarios &Usuarios, const QString &Nome);
// An administrator who can log in at any hour of any day (all day, never expiring): the
// list must keep one, or a narrowed window or a passed date locks everybody out.
bool AcessoIrrestrito(const IUsuario &Usuario);
// Whether removing the user would leave no administrator with unrestricted access.
bool UltimoAcessoIrrestrito(const TUsuarios &Usuarios, const QString &Nome);
// Removes the user and logs who removed it.
void ExcluirUsuario(TUsuarios &Usuarios, const QString &Nome, const QString &Autor);
