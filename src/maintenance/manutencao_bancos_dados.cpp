/*
 * Backs the maintenance window without widgets. The constructor keeps the offered backups;
 * Selecionar and Atualizar rebuild FBancos and FUsuarios for the chosen system, carrying marks and
 * outcomes over by label. A run goes through three steps. Preparar resolves each marked row to a
 * database object. ReiniciarBancos refuses databases left marked by an unfinished restore,
 * restarts the rest and proves each by attaching. Concluir writes the outcomes back into the rows,
 * counts them into a TConclusao and refreshes.
 */
#include "maintenance/manutencao_bancos_dados.h"

#include "backup/backup_trabalho.h"
#include "backup/mensagens_restauracao.h"
#include "backup/restauracoes_incompletas.h"
#include "customer/usuarios.h"
#include "databases/firebird/conexao_firebird.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

#include <QMap>

namespace {

void LogErro(const QString &Texto)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Erro(Texto);
}

// Opening of every conclusion text; the two CRs leave a blank line before the sentence.
const QString PrezadoCliente = QStringLiteral("\"Prezado Cliente\"\r\r");

} // namespace

void VerificarOnline(IBancoDados &Banco)
{
    // A new connection from the database's own connection data: attaching and detaching is the
    // proof, and a failure to attach propagates to the caller as a failed restart.
    TConexaoFirebird conexao(Banco.Conexao().Dados());
    conexao.Conectar();
    conexao.Desconectar();
}

QString ReinicioRecusado(IBancoDados &Banco)
{
    std::optional<TRestauracaoIncompleta> marca;
    try {
        marca = TRestauracoesIncompletas().PorChave(Banco.Chave());
    } catch (const Exception &e) {
        // An unreadable record cannot tell the database is safe.
        return QStringLiteral("O registro de restaurações não concluídas não pôde ser lido: ") + e.Message();
    }
    // No mark for this key: the empty string lets the restart run.
    if (!marca)
        return {};
    Banco.Encerrar();
    return mensagens_restauracao::ReinicioRecusado(Banco.Rotulo(), marca->CopiaSeguranca);
}

void LogReinicio(const QString &Operador, const IBancoDados &Banco, const QString &Resultado)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Informacao(QStringLiteral("Manutenção: reinício do banco %1 (%2) pedido por %3: %4")
                            .arg(Banco.Rotulo(), Banco.CaminhoArquivo(), Operador, QString(Resultado).simplified()));
}

TManutencaoBancosDados::TManutencaoBancosDados(const TBackupsSistemasPtr &Todos, const TOferecido &Oferecido)
    : Reiniciar([](IBancoDados &Banco) { Banco.Reiniciar(); }), FBackups(std::make_shared<TBackupsSistemas>())
{
    if (!Todos)
        return;
    for (const IBackupSistemaPtr &b : *Todos)
        if (!Oferecido || Oferecido(*b))
            FBackups->Adicionar(b, false);
}

QStringList TManutencaoBancosDados::Sistemas() const
{
    QStringList rotulos;
    for (const IBackupSistemaPtr &b : *FBackups)
        rotulos << b->Rotulo();
    return rotulos;
}

IBackupSistemaPtr TManutencaoBancosDados::Backup() const { return FBackups->PorRotulo(FSistema); }

void TManutencaoBancosDados::Selecionar(const QString &Rotulo)
{
    // Rows are cleared before Atualizar so no mark or outcome of the previous system is carried
    // over.
    FBancos.clear();
    FUsuarios.clear();
    FSistema = Rotulo;
    Atualizar();
}

void TManutencaoBancosDados::Atualizar()
{
    // Marks and outcomes are saved by label before the rows go; a database whose label no longer
    // appears loses them.
    QMap<QString, bool> marcas;
    QMap<QString, std::optional<bool>> resultados;
    for (const TLinhaBancoManutencao &l : FBancos) {
        marcas[l.Rotulo] = l.Selecao;
        resultados[l.Rotulo] = l.Realizada;
    }
    FBancos.clear();
    FUsuarios.clear();
    const IBackupSistemaPtr backup = Backup();
    if (!backup)
        return;
    // A failed load is only logged; whatever BancosDadosAtuais then holds is still listed.
    try {
        backup->Carregar();
    } catch (const Exception &e) {
        LogErro(e.ClassName() + QStringLiteral(" -> ") + e.Message());
    }
    const TBancosDadosPtr bancos = backup->BancosDadosAtuais();
    for (const IBancoDadosPtr &banco : *bancos) {
        TLinhaBancoManutencao linha;
        linha.Rotulo = banco->Rotulo();
        linha.Chave = banco->Chave();
        try {
            const TUsuariosBancoPtr usuarios = banco->UsuariosConectados();
            linha.Usuarios = usuarios->Quantidade();
            // A lone database comes up marked, and a saved mark overrides that. Example: the only
            // database, unmarked by the user, stays unmarked after a refresh.
            linha.Selecao = bancos->Quantidade() == 1;
            if (marcas.contains(linha.Rotulo))
                linha.Selecao = marcas.value(linha.Rotulo);
            linha.Realizada = resultados.value(linha.Rotulo);
            // Without the connection table only the count is shown; no user rows are added for
            // this database.
            if (banco->Servidor()->PossuiTabelaConexoes())
                for (const IUsuarioBancoPtr &u : *usuarios)
                    FUsuarios.push_back({u->NomeLogin(), u->Estacao()});
        } catch (const Exception &e) {
            // The row is still added, with no count and a failed outcome.
            linha.Usuarios.reset();
            linha.Realizada = false;
            LogErro(e.ClassName() + QStringLiteral(" -> ") + e.Message());
        }
        FBancos.push_back(linha);
    }
}

std::vector<TManutencaoBancosDados::TReinicio> TManutencaoBancosDados::Preparar(bool Copiar) const
{
    std::vector<TReinicio> reinicios;
    const IBackupSistemaPtr backup = Backup();
    // Who asked, read here: the logged-in user belongs to this thread.
    QString operador = Operador;
    // An explicit Operador wins; otherwise the logged-in user's name, or "(sem login)", is
    // captured here so the worker thread never reads it.
    if (operador.isEmpty())
        operador = UsuarioAtual() ? UsuarioAtual()->Nome() : QStringLiteral("(sem login)");
    for (const TLinhaBancoManutencao &linha : FBancos) {
        if (!linha.Selecao)
            continue;
        // Banco stays null when no current database has the same label and, ignoring case, the
        // same key; ReiniciarBancos then logs it as not found.
        TReinicio reinicio{linha.Rotulo, linha.Chave, nullptr, false, operador, {}};
        // By label and key: the list may have been found again since the row was read.
        if (backup)
            for (const IBancoDadosPtr &b : *backup->BancosDadosAtuais())
                if (b->Rotulo() == linha.Rotulo && b->Chave().compare(linha.Chave, Qt::CaseInsensitive) == 0)
                    reinicio.Banco = Copiar ? ClonarBanco(*b) : b;
        reinicios.push_back(reinicio);
    }
    return reinicios;
}

void TManutencaoBancosDados::ReiniciarBancos(std::vector<TReinicio> &Reinicios,
                                             const std::function<void(IBancoDados &)> &Reiniciar,
                                             const std::function<void(const TReinicio &)> &AoIniciar)
{
    // Each entry has its own try, so one failure never stops the rest.
    for (TReinicio &reinicio : Reinicios) {
        if (AoIniciar)
            AoIniciar(reinicio);
        try {
            if (!reinicio.Banco)
                throw Exception(QStringLiteral("Banco de dados não encontrado: ") + reinicio.Rotulo);
            // The refusal is kept on the entry for Concluir and thrown so the database counts as
            // not restarted.
            reinicio.Recusa = ReinicioRecusado(*reinicio.Banco);
            if (!reinicio.Recusa.isEmpty())
                throw Exception(reinicio.Recusa);
            Reiniciar(*reinicio.Banco);
            // Reiniciar logs a failed "online" and returns: only an attachment tells.
            VerificarOnline(*reinicio.Banco);
            // Set only after the attach succeeds; any earlier throw leaves it false.
            reinicio.Realizado = true;
            LogReinicio(reinicio.Operador, *reinicio.Banco, QStringLiteral("realizado"));
        } catch (const Exception &e) {
            LogErro(e.ClassName() + QStringLiteral(" -> ") + e.Message() +
                    (reinicio.Banco ? QStringLiteral(" -> ") + reinicio.Banco->CaminhoArquivo() : QString()));
            if (reinicio.Banco)
                LogReinicio(reinicio.Operador, *reinicio.Banco, QStringLiteral("não realizado: ") + e.Message());
        }
    }
}

TManutencaoBancosDados::TConclusao TManutencaoBancosDados::Concluir(const std::vector<TReinicio> &Reinicios)
{
    int sucessos = 0, falhas = 0;
    FRecusas.clear();
    for (const TReinicio &reinicio : Reinicios) {
        if (!reinicio.Recusa.isEmpty())
            FRecusas << reinicio.Recusa;
        // Outcomes go into the rows by exact label and key; Atualizar then keeps them by label.
        for (TLinhaBancoManutencao &linha : FBancos)
            if (linha.Rotulo == reinicio.Rotulo && linha.Chave == reinicio.Chave)
                linha.Realizada = reinicio.Realizado;
        reinicio.Realizado ? ++sucessos : ++falhas;
    }
    Atualizar();
    // Example: three marked, two restarted and one refused or not found gives sucessos 2, falhas 1
    // and Parcial; an empty list gives NadaMarcado.
    if (sucessos == 0 && falhas == 0)
        return TConclusao::NadaMarcado;
    if (sucessos == 0)
        return TConclusao::Falhou;
    return falhas > 0 ? TConclusao::Parcial : TConclusao::Sucesso;
}

TManutencaoBancosDados::TConclusao TManutencaoBancosDados::Executar()
{
    // The group's own objects, not copies: the whole run stays on this thread.
    std::vector<TReinicio> reinicios = Preparar(false);
    ReiniciarBancos(reinicios, Reiniciar);
    return Concluir(reinicios);
}

QString TManutencaoBancosDados::Mensagem(TConclusao Conclusao)
{
    switch (Conclusao) {
    case TConclusao::NadaMarcado:
        return PrezadoCliente + QStringLiteral("Selecione ao menos um banco de dados para realizar a manutenção!");
    case TConclusao::Falhou:
        return PrezadoCliente + QStringLiteral("A Manutenção do(s) Banco(s) de Dados falhou!");
    case TConclusao::Parcial:
        return PrezadoCliente + QStringLiteral("A Manutenção do(s) Banco(s) de Dados foi concluída com algumas falhas!");
    case TConclusao::Sucesso:
        return PrezadoCliente + QStringLiteral("A Manutenção do(s) Banco(s) de Dados foi realizada com sucesso.");
    }
    return {};
}
