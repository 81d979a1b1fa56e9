// The office's registration read from the suite's own databases.
#include "customer/cliente.h"

#include "customer/consulta_cadastro_cliente.h"
#include "databases/bancos_dados.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistema_banco_dados.h"
#include "common/tabelas_catalogo.h"

#include <limits>

// The first row's CD_ESCRITORIO must be above 999 and fit in int32_t; only then are the fields
// replaced, the installed systems reloaded and the record saved.
bool TCliente::CarregarInformacoesCliente(int32_t CodigoSistema, IBancoDados &BancoDados)
{
    // The run's catalogue describes the customer tables; without it no table is known.
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    QString motivo;
    const std::optional<QString> sql = ConsultaCadastroCliente(
        catalogo ? catalogo->Tabelas().TabelaCliente(CodigoSistema, BancoDados.NomeArquivo()) : nullptr, &motivo);
    // No query means no known table for this system and database file; the reason, when one is
    // given, is logged as an alert and the record is untouched.
    if (!sql) {
        if (!motivo.isEmpty())
            ArquivoLog()->Alerta(motivo);
        return false;
    }
    TConexaoFirebird &conexao = BancoDados.Conexao();
    bool resultado = false;
    try {
        // Connects only when needed and disconnects afterwards, so a connection the caller left
        // open ends closed.
        if (!conexao.Conectada())
            conexao.Conectar();
        const TResultadoFirebird linhas = ConsultarFirebird(conexao, *sql);
        if (!linhas.Linhas.isEmpty()) {
            bool ok = false;
            const qlonglong codigo = linhas.Valor(0, QStringLiteral("CD_ESCRITORIO")).toLongLong(&ok);
            // For example, 999 or 3000000000 is refused, which leaves the record as it was and the
            // result false.
            if (ok && codigo > kCodigoPadrao && codigo <= std::numeric_limits<int32_t>::max()) {
                FCodigo = static_cast<int32_t>(codigo);
                FRazaoSocial = linhas.Texto(0, QStringLiteral("DS_RAZAOSOCIAL"));
                FCNPJ = linhas.Texto(0, QStringLiteral("NR_CNPJCPF"));
                FNomeFantasia = linhas.Texto(0, QStringLiteral("DS_NOMEFANTASIA"));
                FTelefone = linhas.Texto(0, QStringLiteral("NR_TELEFONE"));
                CarregarSistemas(true, false);
                Salvar();
                resultado = true;
            }
        }
        if (conexao.Conectada())
            conexao.Desconectar();
    } catch (const Exception &e) {
        // Any Exception, including one raised by Salvar, closes the connection, logs the database
        // path and gives false.
        conexao.Desconectar();
        ArquivoLog()->Erro(e.ClassName() + QStringLiteral(": ") + e.Message() + QStringLiteral(" | Conexão -> ") +
                           conexao.Dados().Caminho);
        return false;
    }
    return resultado;
}

void TCliente::AplicarCadastro(const TDadosCliente &Dados)
{
    FCodigo = Dados.Codigo;
    FRazaoSocial = Dados.RazaoSocial;
    FCNPJ = Dados.CNPJ;
    FNomeFantasia = Dados.NomeFantasia;
    FTelefone = Dados.Telefone;
    CarregarSistemas(true, false);
    Salvar();
}

// Tries each database of each system in the backup's order; the first database that yields a real
// code ends the search.
bool TCliente::CarregarInformacoesCliente(const IBackupSistema &Backup)
{
    for (const ISistemaBancoDadosPtr &sistema : *Backup.Sistemas())
        for (const IBancoDadosPtr &banco : *sistema->BancosDados())
            if (banco && CarregarInformacoesCliente(sistema->Codigo(), *banco))
                return true;
    return false;
}

// Progress counts every catalogue system, with or without a database, so positions run from 1 to
// the catalogue's size.
void TCliente::ProcurarInformacoesCliente(const TProgressoProcura &Progresso)
{
    // Fechar runs on every normal way out: no catalogue, a registration found, or the end of the
    // walk.
    const auto fechar = [&Progresso] {
        if (Progresso.Fechar)
            Progresso.Fechar();
    };
    TCatalogoSistemas *catalogo = CatalogoSistemas();
    if (!catalogo || !catalogo->Sistemas()) {
        fechar();
        return;
    }
    int numero = 0;
    for (const ISistemaPtr &sistema : *catalogo->Sistemas()) {
        ++numero;
        if (Progresso.Posicao)
            Progresso.Posicao(numero);
        try {
            const auto comBanco = std::dynamic_pointer_cast<ISistemaBancoDados>(sistema);
            if (!comBanco || !comBanco->Instalado())
                continue;
            comBanco->Carregar();
            // Only a database labelled "principal", in any letter case, is asked.
            for (const IBancoDadosPtr &banco : *comBanco->BancosDados())
                if (banco && banco->Rotulo().toLower() == QLatin1String("principal") &&
                    CarregarInformacoesCliente(comBanco->Codigo(), *banco) && FCodigo > 0) {
                    fechar();
                    return;
                }
        } catch (const Exception &e) {
            // A failing system is logged, and the walk goes on to the next.
            ArquivoLog()->Erro(e.ClassName() + QStringLiteral(": ") + e.Message());
        } catch (const std::exception &e) {
            ArquivoLog()->Erro(QStringLiteral("Exception: ") + QString::fromUtf8(e.what()));
        }
    }
    fechar();
}
