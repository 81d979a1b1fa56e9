#pragma once
// Reading the office's registration again from the databases of one backup entry, and
// choosing which users go on when the trade name (which names the default administrator)
// changes. The windows and the command-line tool give the search and the choice; the rules
// and the saving are here, without a display.

#include "customer/busca_cadastro_backup.h"
#include "customer/usuarios.h"

#include <functional>

// One line of the user selection: the trade-name line first, then the users in list order.
struct TItemSelecaoUsuario
{
    QString Nome;
    bool Marcado = false;
    bool NomeFantasia = false;
};

// The user named like the trade name: PorNome first, then a comparison that also folds
// accented letters, so "João" finds a user typed as "JOÃO" instead of creating a second
// administrator beside it. Nothing when there is none or the trade name is blank.
IUsuarioPtr UsuarioNomeFantasia(const TUsuarios &Usuarios, const QString &NomeFantasia);

// The trade name ticked, then every user, ticked only when there is more than one.
QList<TItemSelecaoUsuario> ItensSelecaoUsuarios(const TUsuarios &Usuarios, const QString &NomeFantasia);

// The choice applied: the ticked trade-name line adds an administrator with every installed
// system allowed; an unticked user line removes that user. A logged-in user that was
// removed gives way to the trade-name user or the first of the list. True when the
// logged-in user changed. Nothing is saved here.
bool AplicarSelecaoUsuarios(TUsuarios &Usuarios, const QString &NomeFantasia,
                            const QList<TItemSelecaoUsuario> &Itens, const TSistemas *Instalados);

enum class TSituacaoReconfiguracao {
    Reconfigurada,  // registration found, the record (and the users, when changed) saved
    NaoEncontrada,  // no database of the entry gave a registration
    Cancelada,      // the user selection was abandoned
    FalhaGravacao,  // the record or the users file could not be written (Falha says why)
};

struct TResultadoReconfiguracao
{
    TSituacaoReconfiguracao Situacao = TSituacaoReconfiguracao::NaoEncontrada;
    std::vector<TConsultaCadastroBanco> Consultas;
    std::vector<TSituacaoConsultaCadastro> Situacoes; // what each query answered
    std::optional<TCadastroEncontrado> Encontrado; // and from which query
    bool UsuariosAlterados = false;
    bool UsuarioAtualAlterado = false;
    QString Falha;
};

struct TEtapasReconfiguracao
{
    // Runs BuscarCadastro (the window on a worker thread inside its progress window).
    std::function<std::optional<TCadastroEncontrado>(const std::vector<TConsultaCadastroBanco> &,
                                                     std::vector<TSituacaoConsultaCadastro> &)>
        Buscar;
    // Shows the selection over the items (edited in place); false when abandoned. Without
    // it the users are left alone.
    std::function<bool(QList<TItemSelecaoUsuario> &)> Selecionar;
};

// The confirmation: the search over the entry as it was loaded; when no user carries the
// (possibly new) trade name, the selection; only then the record applied and saved and the
// selection applied and saved. An abandoned selection writes nothing. A failed save is logged and reported, and what it was about is put back in memory: the
// record keeps its previous registration, the users list its previous members and the
// logged-in user.
TResultadoReconfiguracao ReconfigurarCliente(TCliente &Cliente, TUsuarios &Usuarios, const IBackupSistema &Backup,
                                             const TEtapasReconfiguracao &Etapas);
