/*
 * Puts a database's safety copy back through the server's restore service, and keeps the database
 * shut down when that cannot be done. RecolocarCopiaSeguranca brings the database on line,
 * restores the copy over it, and clears its mark in TRestauracoesIncompletas only on success. On
 * failure it shuts the database again through ManterForaDeUso. OferecerRecolocacoes asks the user
 * about each mark with a copy before calling it.
 */
#include "backup/recolocacao_restauracao.h"

#include "backup/mensagens_restauracao.h"
#include "backup/restauracoes_incompletas.h"
#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/propriedades_banco_firebird.h"

namespace msg = mensagens_restauracao;
using namespace restauracao;

void ManterForaDeUso(TContextoRestauracao &C, IBancoDados &Banco)
{
    // Encerrar logs its own failures (a server that is down cannot be told now; the mark
    // keeps the hub from bringing the database on line later).
    Banco.Encerrar();
    C.Log(QStringLiteral("banco %1 mantido fora de uso").arg(Banco.CaminhoArquivo()));
}

bool RecolocarCopiaSeguranca(TContextoRestauracao &C, const IBancoDadosPtr &Banco, const QString &Copia)
{
    C.P.SetMensagem(msg::Recolocando());
    QString falha;
    try {
        PrepararServico(C.Restauracao, Banco);
        C.Restauracao.Conectar();
        // A database kept shut down cannot be replaced: back on line just before.
        try {
            IniciarBancoFirebird(C.Restauracao, Banco->CaminhoArquivo());
        } catch (const EFirebird &e) {
            // Only the invalid-shutdown-mode code is swallowed, so the restore still runs; any
            // other Firebird error reaches the outer catch and becomes the failure text.
            if (!e.PossuiCodigo(gds::ModoEncerramentoInvalido))
                throw;
        }
        C.Restauracao.Desconectar();
        // A service that ends without its final line counts as a failure, just like an exception.
        if (!C.SeguirServico(
                [&](const TLinhaSaidaServico &l, const TAguardaSaidaServico &a) {
                    return RestaurarFirebird(C.Restauracao, Copia, Banco->CaminhoArquivo(), true, l, a);
                },
                true, false))
            falha = msg::SemLinhaFinal();
    } catch (const Exception &e) {
        falha = TextoErro(e);
    }
    C.Restauracao.Desconectar();
    if (!falha.isEmpty()) {
        ManterForaDeUso(C, *Banco);
        C.Falhar(msg::RecolocacaoFalhou(Banco->Rotulo(), falha, Copia), ui_hooks::Icone::Erro);
        return false;
    }
    // On failure the mark stays, so the copy is offered again on a later run.
    TRestauracoesIncompletas().Desmarcar(Banco->Chave());
    C.Log(QStringLiteral("conteúdo anterior de %1 recolocado a partir de %2").arg(Banco->CaminhoArquivo(), Copia));
    C.P.MsgBox(msg::Recolocado(Banco->Rotulo()), ui_hooks::Icone::Informacao, ui_hooks::Botoes::Ok);
    return true;
}

int OferecerRecolocacoes(TContextoRestauracao &C)
{
    std::vector<TRestauracaoIncompleta> marcas;
    try {
        // A mark file that cannot be read is logged and treated as holding no marks, so nothing is
        // offered.
        marcas = TRestauracoesIncompletas().Todas();
    } catch (const Exception &e) {
        C.LogErro(TextoErro(e));
    }
    int recolocados = 0;
    for (const TRestauracaoIncompleta &marca : marcas) {
        // Marks without a safety copy have nothing to put back; they are left in the file.
        if (marca.CopiaSeguranca.isEmpty())
            continue;
        for (const IBancoDadosPtr &banco : *C.Backup.BancosDadosAtuais()) {
            if (banco->Chave().compare(marca.Chave, Qt::CaseInsensitive) != 0)
                continue;
            if (C.P.MsgBox(msg::RecolocarPendente(banco->Rotulo(), marca.Data, marca.CopiaSeguranca),
                           ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao) == ui_hooks::RespostaSim &&
                RecolocarCopiaSeguranca(C, banco, marca.CopiaSeguranca))
                ++recolocados;
            // Each mark is offered for at most one database: the first case-insensitive key match,
            // whatever the answer.
            break;
        }
    }
    return recolocados;
}
