/*
 * Builds, on the calling thread, one plain query value per database of a backup entry, then walks
 * those values opening a Firebird connection for each to read the office's registration.
 * ConsultasCadastroBackup reads the catalogue for each database's customer-table description;
 * BuscarCadastro needs only the resulting vector, calls LerCadastro for every entry that has SQL
 * and stops at the first registration found, returning its index.
 */
#include "customer/busca_cadastro_backup.h"

#include "customer/consulta_cadastro_cliente.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistema_banco_dados.h"

#include <limits>

std::vector<TConsultaCadastroBanco> ConsultasCadastroBackup(const IBackupSistema &Backup)
{
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    std::vector<TConsultaCadastroBanco> consultas;
    // Null systems and null databases are skipped, so indices in the result count only the
    // databases kept.
    for (const ISistemaBancoDadosPtr &sistema : *Backup.Sistemas()) {
        if (!sistema)
            continue;
        for (const IBancoDadosPtr &banco : *sistema->BancosDados()) {
            if (!banco)
                continue;
            TConsultaCadastroBanco c;
            c.CodigoSistema = sistema->Codigo();
            c.RotuloSistema = sistema->Rotulo();
            c.RotuloBanco = banco->Rotulo();
            c.Conexao = banco->Conexao().Dados();
            QString motivo;
            c.Sql = ConsultaCadastroCliente(
                catalogo ? catalogo->Tabelas().TabelaCliente(c.CodigoSistema, banco->NomeArquivo()) : nullptr, &motivo);
            if (!c.Sql && !motivo.isEmpty())
                ArquivoLog()->Alerta(motivo);
            consultas.push_back(std::move(c));
        }
    }
    return consultas;
}

namespace {

std::optional<TDadosCliente> LerCadastro(const TConsultaCadastroBanco &Consulta, TSituacaoConsultaCadastro &Situacao)
{
    // Situacao starts as Falha so any exception leaves it there; it becomes Ignorado only once the
    // query has run.
    Situacao = TSituacaoConsultaCadastro::Falha;
    TConexaoFirebird conexao(Consulta.Conexao);
    try {
        conexao.Conectar();
        const TResultadoFirebird linhas = ConsultarFirebird(conexao, *Consulta.Sql);
        conexao.Desconectar();
        Situacao = TSituacaoConsultaCadastro::Ignorado;
        if (linhas.Linhas.isEmpty())
            return std::nullopt;
        bool ok = false;
        const qlonglong codigo = linhas.Valor(0, QStringLiteral("CD_ESCRITORIO")).toLongLong(&ok);
        // Only the first row is read; a code that does not parse, is at or below
        // TCliente::kCodigoPadrao, or exceeds the int32 range counts as no registration.
        if (!ok || codigo <= TCliente::kCodigoPadrao || codigo > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        TDadosCliente dados;
        dados.Codigo = static_cast<int32_t>(codigo);
        dados.RazaoSocial = linhas.Texto(0, QStringLiteral("DS_RAZAOSOCIAL"));
        dados.CNPJ = linhas.Texto(0, QStringLiteral("NR_CNPJCPF"));
        dados.NomeFantasia = linhas.Texto(0, QStringLiteral("DS_NOMEFANTASIA"));
        dados.Telefone = linhas.Texto(0, QStringLiteral("NR_TELEFONE"));
        Situacao = TSituacaoConsultaCadastro::Encontrado;
        return dados;
    } catch (const Exception &e) {
        // Disconnection is attempted in both handlers because the error may come after Conectar
        // succeeded.
        conexao.Desconectar();
        ArquivoLog()->Erro(e.ClassName() + QStringLiteral(": ") + e.Message() + QStringLiteral(" | Conexão -> ") +
                           Consulta.Conexao.Caminho);
    } catch (const std::exception &e) {
        conexao.Desconectar();
        ArquivoLog()->Erro(QStringLiteral("Exception: ") + QString::fromUtf8(e.what()) +
                           QStringLiteral(" | Conexão -> ") + Consulta.Conexao.Caminho);
    }
    return std::nullopt;
}

} // namespace

std::optional<TCadastroEncontrado> BuscarCadastro(const std::vector<TConsultaCadastroBanco> &Consultas,
                                                  std::vector<TSituacaoConsultaCadastro> *Situacoes)
{
    // Every situation is preset to NaoConsultado so the entries after the one that answered keep
    // it.
    if (Situacoes)
        Situacoes->assign(Consultas.size(), TSituacaoConsultaCadastro::NaoConsultado);
    for (size_t i = 0; i < Consultas.size(); ++i) {
        // An entry without SQL keeps SemTabela, since LerCadastro is never called for it.
        TSituacaoConsultaCadastro situacao = TSituacaoConsultaCadastro::SemTabela;
        std::optional<TDadosCliente> dados;
        if (Consultas[i].Sql)
            dados = LerCadastro(Consultas[i], situacao);
        if (Situacoes)
            (*Situacoes)[i] = situacao;
        if (dados)
            return TCadastroEncontrado{*dados, static_cast<int>(i)};
    }
    return std::nullopt;
}
