/*
 * Re-reads the office's registration from a backup's databases and, when no user matches the trade
 * name, lets the caller choose which users stay. ReconfigurarCliente runs in a fixed order. It
 * searches through Etapas.Buscar or BuscarCadastro, asks for the selection, applies the
 * registration, then applies and saves the selection. Before each write it keeps a copy of what it
 * will change, and if saving throws it restores that copy in memory and reports FalhaGravacao. The
 * selection helpers share TItemSelecaoUsuario lists whose trade-name line is flagged by
 * NomeFantasia.
 */
#include "customer/reconfiguracao_cliente.h"

#include "foundation/datas.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

IUsuarioPtr UsuarioNomeFantasia(const TUsuarios &Usuarios, const QString &NomeFantasia)
{
    // A blank trade name never matches, so no selection is ever asked for it.
    if (NomeFantasia.trimmed().isEmpty())
        return nullptr;
    if (IUsuarioPtr usuario = Usuarios.PorNome(NomeFantasia))
        return usuario;
    // This fallback runs when PorNome misses: a case-insensitive comparison of the whole name,
    // where the first match in list order wins.
    for (const IUsuarioPtr &u : Usuarios)
        if (u && u->Nome().compare(NomeFantasia, Qt::CaseInsensitive) == 0)
            return u;
    return nullptr;
}

QList<TItemSelecaoUsuario> ItensSelecaoUsuarios(const TUsuarios &Usuarios, const QString &NomeFantasia)
{
    // The trade-name line comes first and starts ticked. AplicarSelecaoUsuarios tells it apart by
    // its NomeFantasia flag, not by its position.
    QList<TItemSelecaoUsuario> itens{{NomeFantasia, true, true}};
    // With a single user, that user's line starts unticked, so accepting the defaults removes it.
    // Example: users A and B give trade name, A and B all ticked; user A alone gives trade name
    // ticked and A unticked.
    const bool varios = Usuarios.Quantidade() > 1;
    for (const IUsuarioPtr &u : Usuarios)
        if (u)
            itens.append({u->Nome(), varios, false});
    return itens;
}

bool AplicarSelecaoUsuarios(TUsuarios &Usuarios, const QString &NomeFantasia,
                            const QList<TItemSelecaoUsuario> &Itens, const TSistemas *Instalados)
{
    for (const TItemSelecaoUsuario &item : Itens) {
        if (item.NomeFantasia) {
            // An unticked trade-name line adds nothing. A ticked one adds an administrator with no
            // password, never expiring, allowed from 00:00 to 23:59:59 on every installed system.
            if (item.Marcado) {
                const TPermissoesSistemas permissoes(Instalados, psPermitido);
                Usuarios.Adicionar(NomeFantasia, QString(), true, DataMaxima(), QTime(0, 0), QTime(23, 59, 59),
                                   &permissoes, true, true);
            }
        } else if (!item.Marcado) {
            // User lines only ever remove users; a ticked user line leaves its user as it is.
            Usuarios.Apagar(item.Nome);
        }
    }
    const IUsuarioPtr atual = UsuarioAtual();
    // With no logged-in user, or one still in the list, the current user is not touched and the
    // result is false.
    if (!atual || Usuarios.Possui(atual))
        return false;
    IUsuarioPtr novo = UsuarioNomeFantasia(Usuarios, NomeFantasia);
    // The trade-name user comes first, then the first remaining user. With an empty list the
    // current user becomes nothing, and the result is still true.
    if (!novo && Usuarios.Quantidade() > 0)
        novo = Usuarios.PorIndice(0);
    DefinirUsuarioAtual(novo);
    return true;
}

namespace {

void RegistrarFalha(TResultadoReconfiguracao &Resultado, const QString &Arquivo, const QString &Motivo)
{
    // The same text goes into the result for the caller and into the error log.
    Resultado.Situacao = TSituacaoReconfiguracao::FalhaGravacao;
    Resultado.Falha = QStringLiteral("Não foi possível gravar %1: %2").arg(Arquivo, Motivo);
    ArquivoLog()->Erro(QStringLiteral("Reconfiguração do cliente: ") + Resultado.Falha);
}

QString Motivo(const std::exception_ptr &Falha)
{
    try {
        // The exception is rethrown only to read its message: Message for the program's Exception,
        // or what() read as UTF-8 for a std::exception.
        std::rethrow_exception(Falha);
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

TResultadoReconfiguracao ReconfigurarCliente(TCliente &Cliente, TUsuarios &Usuarios, const IBackupSistema &Backup,
                                             const TEtapasReconfiguracao &Etapas)
{
    TResultadoReconfiguracao resultado;
    // The queries come from the backup entry and are kept in the result, so the caller can show
    // what was searched next to Situacoes.
    resultado.Consultas = ConsultasCadastroBackup(Backup);
    resultado.Encontrado = Etapas.Buscar ? Etapas.Buscar(resultado.Consultas, resultado.Situacoes)
                                         : BuscarCadastro(resultado.Consultas, &resultado.Situacoes);

    // The selection is asked before anything is written: backing out of it leaves the office
    // and the users as they were.
    const QString nomeFantasia = resultado.Encontrado ? resultado.Encontrado->Dados.NomeFantasia : Cliente.NomeFantasia();
    // The selection is asked only when a callback exists, the name is not blank and no user
    // carries it yet. Example: trade name "Loja" with a user "LOJA" already present skips the
    // selection.
    const bool selecionar =
        Etapas.Selecionar && !nomeFantasia.trimmed().isEmpty() && !UsuarioNomeFantasia(Usuarios, nomeFantasia);
    QList<TItemSelecaoUsuario> itens;
    if (selecionar) {
        itens = ItensSelecaoUsuarios(Usuarios, nomeFantasia);
        // Selecionar edits itens in place, and those edited ticks are what AplicarSelecaoUsuarios
        // applies later.
        if (!Etapas.Selecionar(itens)) {
            resultado.Situacao = TSituacaoReconfiguracao::Cancelada;
            return resultado;
        }
    }

    if (resultado.Encontrado) {
        // The five fields are copied before applying, because the catch below puts them back one
        // by one if AplicarCadastro throws.
        TDadosCliente anterior;
        anterior.Codigo = Cliente.Codigo();
        anterior.RazaoSocial = Cliente.RazaoSocial();
        anterior.CNPJ = Cliente.CNPJ();
        anterior.NomeFantasia = Cliente.NomeFantasia();
        anterior.Telefone = Cliente.Telefone();
        try {
            Cliente.AplicarCadastro(resultado.Encontrado->Dados);
        } catch (...) {
            const QString motivo = Motivo(std::current_exception());
            Cliente.SetCodigo(anterior.Codigo);
            Cliente.SetRazaoSocial(anterior.RazaoSocial);
            Cliente.SetCNPJ(anterior.CNPJ);
            Cliente.SetNomeFantasia(anterior.NomeFantasia);
            Cliente.SetTelefone(anterior.Telefone);
            // Users are not renamed after a registration that could not be kept.
            RegistrarFalha(resultado, TCliente::NomeArquivo(), motivo);
            return resultado;
        }
    }

    if (selecionar) {
        // A snapshot of the members and of the logged-in user, so a failed save can rebuild the
        // list exactly as it was before AplicarSelecaoUsuarios.
        QList<IUsuarioPtr> membros;
        for (const IUsuarioPtr &u : Usuarios)
            membros.append(u);
        const IUsuarioPtr atual = UsuarioAtual();
        resultado.UsuarioAtualAlterado =
            AplicarSelecaoUsuarios(Usuarios, nomeFantasia, itens, Cliente.SistemasInstalados().get());
        // Both flags are set before saving and the catch clears them again, so the result shows
        // them true only after a successful save.
        resultado.UsuariosAlterados = true;
        try {
            Usuarios.Salvar();
        } catch (...) {
            const QString motivo = Motivo(std::current_exception());
            // The same user objects are re-added from the snapshot. The registration applied above
            // stays in place; only the users are put back.
            Usuarios.Limpar();
            for (const IUsuarioPtr &u : membros)
                Usuarios.Adicionar(u, false);
            DefinirUsuarioAtual(atual);
            resultado.UsuariosAlterados = false;
            resultado.UsuarioAtualAlterado = false;
            RegistrarFalha(resultado, TUsuarios::NomeArquivo(), motivo);
            return resultado;
        }
    }
    // Without a found registration the result is NaoEncontrada, even when a selection was applied
    // and saved.
    resultado.Situacao =
        resultado.Encontrado ? TSituacaoReconfiguracao::Reconfigurada : TSituacaoReconfiguracao::NaoEncontrada;
    return resultado;
}
