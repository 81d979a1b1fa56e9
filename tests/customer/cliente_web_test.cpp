// The customer record's web calls against the stand-in site: contracted systems with the
// reply checked, and the registration loaded by code.
#include "usuarios_teste.h"

#include "customer/cliente.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/settings/configuracoes.h"
#include "network/rede.h"
#include "support/arquivos_teste.h"
#include "support/servidor_site.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Fixture with the site up, a fresh empty log file opened as the log, the network pointed at the
// site, and two offices: 2718 with systems "12;22" and a full data row, 500 with a three-item row.
class ClienteWeb : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        ASSERT_TRUE(FSite.Ativo());
        FLog = Caminho(QStringLiteral("KVTrivenor.log"));
        EscreverArquivo(FLog, "");
        CriarArquivoLog();
        Configuracoes().Gravar("Rede", "EnderecoConsulta", FSite.EnderecoServico());
        IniciarRede();
        QJsonObject escritorio{{"sistemas", "12;22"},
                               {"dados", QJsonArray{"2718", "0", "Escritório Demo", "Demo Contábil Ltda", "Rua A",
                                                    "Centro", "São Paulo", "SP", "01000-000", "11.222.333/0001-44",
                                                    "Ana", "(11) 5555-2718"}}};
        QJsonObject curto{{"dados", QJsonArray{"500", "0", "Pequeno"}}};
        FSite.DefinirServico({{"clientes", QJsonObject{{"2718", escritorio}, {"500", curto}}}});
    }
    // Lists only the codes of the contracted systems, so platforms play no part in the
    // comparisons.
    QStringList Contratados(TCliente &cliente) const
    {
        QStringList chaves;
        for (const ISistemaPtr &s : *cliente.SistemasContratados())
            chaves << QString::number(s->Codigo());
        return chaves;
    }
    TServidorSite FSite;
    QString FLog;
};

TEST_F(ClienteWeb, SistemasContratadosSoComRespostaValida)
{
    TCliente cliente;
    cliente.SetCodigo(2718);
    cliente.CarregarSistemasContratados();
    // The same four codes are expected after each broken reply below, so a bad reply leaves the
    // list as the last good reply set it.
    EXPECT_EQ(Contratados(cliente), QStringList({"1", "2", "9", "11"})) << "the listed ones and the automatic ones";

    struct Caso {
        const char *nome;
        QJsonObject cenario;
    };
    // Four faulty replies: an HTML page with status 200, status 500, an empty body and a truncated
    // body.
    const Caso casos[] = {
        {"pagina de erro com status 200", {{"body", "<html><body>Erro 42</body></html>"}}},
        {"500", {{"status", 500}}},
        {"vazio", {{"empty", true}}},
        {"cortado", {{"truncate", true}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FSite.DefinirCenario(QStringLiteral("operacao:SistemaCliente"), caso.cenario);
        cliente.CarregarSistemasContratados();
        EXPECT_EQ(Contratados(cliente), QStringList({"1", "2", "9", "11"}));
    }
    // Both an invalid-reply entry and an HTTP-failure entry must reach the log.
    EXPECT_TRUE(LerLog(FLog).contains(QStringLiteral("ERespostaServicoInvalida -> ")));
    EXPECT_TRUE(LerLog(FLog).contains(QStringLiteral("EFalhaHTTP -> ")));
}

TEST_F(ClienteWeb, InformacoesPorCodigo)
{
    TCliente cliente;
    // The data row maps by position: item 2 is the trade name, 3 the company name, 6 the city, 9
    // the CNPJ, 10 the owner and 11 the phone.
    ASSERT_TRUE(cliente.CarregarInformacoesCliente(2718));
    EXPECT_EQ(cliente.Codigo(), 2718);
    EXPECT_EQ(cliente.NomeFantasia(), QStringLiteral("Escritório Demo"));
    EXPECT_EQ(cliente.RazaoSocial(), QStringLiteral("Demo Contábil Ltda"));
    EXPECT_EQ(cliente.CNPJ(), QStringLiteral("11.222.333/0001-44"));
    EXPECT_EQ(cliente.Telefone(), QStringLiteral("(11) 5555-2718"));
    const TDadosCliente dados = cliente.DadosCliente();
    EXPECT_EQ(dados.Cidade, QStringLiteral("São Paulo"));
    EXPECT_EQ(dados.Proprietario, QStringLiteral("Ana"));

    // A code below 1000, an unknown office or a service that is down: not loaded, 999.
    for (int32_t codigo : {500, 4321}) {
        EXPECT_FALSE(cliente.CarregarInformacoesCliente(codigo)) << codigo;
        EXPECT_EQ(cliente.Codigo(), TCliente::kCodigoPadrao);
    }
    // With the connection dropped, the load of 2718 fails and the trade name is still the one from
    // the earlier successful load.
    FSite.DefinirCenario(QStringLiteral("operacao:DadosCliente"), {{"drop", true}});
    EXPECT_FALSE(cliente.CarregarInformacoesCliente(2718));
    EXPECT_EQ(cliente.NomeFantasia(), QStringLiteral("Escritório Demo")) << "a failed load changes no text";
}

} // namespace
