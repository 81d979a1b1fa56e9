// The working update list against the stand-in site: what is outdated, what is downloaded,
// what is recorded, and the faults of the published list and files.
#include "apoio_atualizacoes.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "network/http/erros_rede.h"
#include "support/servidor_site.h"
#include "support/log_teste.h"
#include "support/temp_root.h"
#include "updates/atualizacoes_arquivos.h"
#include "updates/lista_atualizacoes_xml.h"
#include "foundation/documents/arquivo_xml.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const QString kLista = QStringLiteral("/atualizacoes/kvtrivenor/atualizacoes.xml");

class ListaAtualizacoes : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Site = new TServidorSite; }
    static void TearDownTestSuite() { delete Site; }
    void SetUp() override
    {
        ASSERT_TRUE(Site->Ativo());
        Site->LimparCenarios();
        ConfigurarPastasAplicacao();
    }

    QString Dados(const QString &nome = QString()) const
    {
        const QString pasta = DiretorioDadosAplicacao()->Caminho();
        return nome.isEmpty() ? pasta : caminhos::Juntar(pasta, nome);
    }
    std::shared_ptr<TAtualizacoesArquivos> NovaLista() const
    {
        TOpcoesHTTP opcoes;
        opcoes.TempoVelocidadeMinima = 5;
        return std::make_shared<TAtualizacoesArquivos>(Dados(), caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("atualizacoes")),
                                                       Site->Endereco(kLista), std::make_shared<TClienteHTTP>(opcoes));
    }
    // Publishes a container named Nome holding <Raiz versao="Versao"/> and returns its link.
    QString PublicarKvi(const QString &nome, const QString &versao) const
    {
        const QString caminho = QStringLiteral("/dados/") + nome;
        Site->Publicar(caminho, ContainerKvi(nome, QStringLiteral("<dados versao=\"%1\"/>").arg(versao).toUtf8()));
        return Site->Endereco(caminho);
    }
    // The "versao" attribute of the local container Nome, or empty when it does not read.
    QString VersaoLocal(const QString &nome) const
    {
        try {
            TArquivoXML arquivo(Dados(nome));
            arquivo.Carregar();
            return arquivo.Documento().documentElement().attribute(QStringLiteral("versao"));
        } catch (const std::exception &) {
            return QString();
        }
    }
    // The local list as nome -> (data_hora, obrigatorio).
    std::map<QString, std::pair<QString, QString>> ListaLocal() const
    {
        std::map<QString, std::pair<QString, QString>> r;
        TArquivoXML arquivo(Dados(TAtualizacoesArquivos::NomeArquivo()));
        if (!arquivo.Existe())
            return r;
        arquivo.Carregar();
        for (QDomElement e = arquivo.Documento().documentElement().firstChildElement(QStringLiteral("atualizacao"));
             !e.isNull(); e = e.nextSiblingElement(QStringLiteral("atualizacao")))
            r[e.firstChildElement(QStringLiteral("nome")).text()] = {e.firstChildElement(QStringLiteral("data_hora")).text(),
                                                                    e.firstChildElement(QStringLiteral("obrigatorio")).text()};
        return r;
    }
    void Ciclo(TAtualizacoesArquivos &lista, const TExecutorProcedimento &executar = {}) const
    {
        lista.Carregar();
        lista.Atualizar(executar);
        lista.Salvar();
    }

    static TServidorSite *Site;
    TempRoot FRaiz;
};
TServidorSite *ListaAtualizacoes::Site = nullptr;

TEST(DatasAtualizacao, LidasDasPosicoesFixasOuNenhuma)
{
    EXPECT_EQ(LerDataHoraAtualizacao(QStringLiteral("2024-03-05T14:30:00")),
              QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    EXPECT_EQ(TextoDataHoraAtualizacao(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))), QStringLiteral("2024-03-05T14:30:00"));
    for (const char *ruim : {"", "2024-13-05T14:30:00", "2024-02-30T10:00:00", "2024-03-05 14:30:00", "05/03/2024 14:30:00",
                             "2024-03-05T25:00:00", "lixo"})
        EXPECT_FALSE(LerDataHoraAtualizacao(QString::fromLatin1(ruim)).isValid()) << ruim;
}

TEST(NomesArquivoAtualizacao, SoNomeSimplesQueNaoSejaDocumentoProprio)
{
    for (const char *bom : {"sistemas.kvi", "TeamViewer.exe", "temas.kvi", "a..b.kvi", "usuarios.kvi2", "credenciais.dat"})
        EXPECT_TRUE(NomeArquivoAtualizacaoAceito(QString::fromLatin1(bom))) << bom;
    for (const char *ruim : {"", ".", "..", "...", ". .", "../sistemas.kvi", "sub/a.kvi", "..\\a.kvi", "C:\\a.kvi",
                             "C:a.kvi", "/etc/passwd", "usuarios.kvi", "CLIENTE.KVI", "backup.kvi", "atualizacoes.kvi",
                             "nuvem.kvi", "restauracoes-incompletas.kvi", "kvtrivenor.ini", "KVTrivenor.log",
                             "credenciais_nuvem.dat", "CREDENCIAIS_NUVEM.CHAVE", "usuarios.kvi.novo",
                             "credenciais_nuvem.dat.novo", "Temp", "KVChat", "a\nb.kvi"})
        EXPECT_FALSE(NomeArquivoAtualizacaoAceito(QString::fromLatin1(ruim))) << ruim;
}

// First start, then a second start with nothing new, then a newer publication.
TEST_F(ListaAtualizacoes, PrimeiroInicioBaixaObrigatoriosERegistraSoEles)
{
    const QString linkSistemas = PublicarKvi(QStringLiteral("sistemas.kvi"), QStringLiteral("1"));
    const QString linkTemas = PublicarKvi(QStringLiteral("temas.kvi"), QStringLiteral("1"));
    Site->Publicar(QStringLiteral("/dados/TeamViewer.exe"), "programa");
    Site->Publicar(kLista, ListaPublicada({
                               {QStringLiteral("sistemas.kvi"), QStringLiteral("sistemas.kvi"), linkSistemas},
                               {QStringLiteral("temas.kvi"), QStringLiteral("temas.kvi"), linkTemas},
                               {QStringLiteral("TeamViewer.exe"), QStringLiteral("TeamViewer.exe"),
                                Site->Endereco(QStringLiteral("/dados/TeamViewer.exe")), QStringLiteral("2030-01-01T00:00:00"), false,
                                QStringLiteral("<sha256>%1</sha256><executavel><versao><major>15</major><minor>x</minor>"
                                               "</versao></executavel>")
                                    .arg(QString(64, QLatin1Char('a')))},
                           }));
    auto lista = NovaLista();
    QStringList ordem;
    lista->Carregar();
    lista->PorArquivo(atTemas)->AdicionarProcedimento({nullptr, [&] { ordem << QStringLiteral("temas"); }});
    lista->PorArquivo(atSistemas)->AdicionarProcedimento({nullptr, [&] { ordem << QStringLiteral("sistemas1"); }});
    lista->PorArquivo(atSistemas)->AdicionarProcedimento({nullptr, [&] { ordem << QStringLiteral("sistemas2"); }});
    lista->Atualizar();
    lista->Salvar();

    EXPECT_EQ(ordem, (QStringList{QStringLiteral("sistemas1"), QStringLiteral("sistemas2"), QStringLiteral("temas")}));
    EXPECT_EQ(VersaoLocal(QStringLiteral("sistemas.kvi")), QStringLiteral("1"));
    EXPECT_EQ(VersaoLocal(QStringLiteral("temas.kvi")), QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(Dados(QStringLiteral("TeamViewer.exe")))); // never by the list, however old
    const auto programa = std::dynamic_pointer_cast<IInformacaoAtualizacaoArquivoExecutavel>(lista->PorArquivo(atTeamViewer));
    ASSERT_TRUE(programa);
    EXPECT_EQ(programa->VersaoExecutavel().Texto(), QStringLiteral("15.0.0.0"));
    const auto local = ListaLocal();
    ASSERT_EQ(local.size(), 2u);
    EXPECT_EQ(local.at(QStringLiteral("sistemas.kvi")), std::make_pair(QStringLiteral("2024-03-05T14:30:00"), QStringLiteral("Sim")));
    // The published list stays in the list's own working folder.
    EXPECT_TRUE(QFileInfo::exists(caminhos::Juntar(lista->PastaTrabalho(), QStringLiteral("atualizacoes.xml"))));

    // Nothing new: nothing downloaded, the local list not rewritten.
    const QDateTime gravada = QFileInfo(Dados(TAtualizacoesArquivos::NomeArquivo())).lastModified();
    Site->LimparRequisicoes();
    auto segunda = NovaLista();
    Ciclo(*segunda);
    EXPECT_TRUE(segunda->Atualizados().isEmpty());
    EXPECT_EQ(Site->Requisicoes(), QStringList{QStringLiteral("GET ") + kLista});
    EXPECT_EQ(QFileInfo(Dados(TAtualizacoesArquivos::NomeArquivo())).lastModified(), gravada);
}

// Each row: what changed since the first start, and whether sistemas.kvi is fetched again.
TEST_F(ListaAtualizacoes, DecideOQueEstaDesatualizado)
{
    struct Caso {
        const char *nome;
        QString nomePublicado;
        QString data;
        bool apagarLocal;
        bool baixa;
    };
    const Caso casos[] = {
        {"mesma data", QStringLiteral("sistemas.kvi"), QStringLiteral("2024-03-05T14:30:00"), false, false},
        {"data mais nova", QStringLiteral("sistemas.kvi"), QStringLiteral("2024-03-06T08:00:00"), false, true},
        {"data mais antiga", QStringLiteral("sistemas.kvi"), QStringLiteral("2023-01-01T00:00:00"), false, false},
        {"arquivo local apagado", QStringLiteral("sistemas.kvi"), QStringLiteral("2024-03-05T14:30:00"), true, true},
        {"nome em outra caixa", QStringLiteral("SISTEMAS.KVI"), QStringLiteral("2024-03-05T14:30:00"), false, true},
        {"data publicada ilegivel", QStringLiteral("sistemas.kvi"), QStringLiteral("ontem"), false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Dados(TAtualizacoesArquivos::NomeArquivo()));
        const QString link1 = PublicarKvi(QStringLiteral("sistemas.kvi"), QStringLiteral("1"));
        Site->Publicar(kLista, ListaPublicada({{QStringLiteral("sistemas.kvi"), QStringLiteral("sistemas.kvi"), link1}}));
        auto primeira = NovaLista();
        Ciclo(*primeira);
        ASSERT_EQ(VersaoLocal(QStringLiteral("sistemas.kvi")), QStringLiteral("1"));
        if (caso.apagarLocal)
            QFile::remove(Dados(QStringLiteral("sistemas.kvi")));

        const QString link2 = PublicarKvi(QStringLiteral("sistemas.kvi"), QStringLiteral("2"));
        Site->Publicar(kLista, ListaPublicada({{caso.nomePublicado, QStringLiteral("sistemas.kvi"), link2, caso.data}}));
        auto segunda = NovaLista();
        Ciclo(*segunda);
        EXPECT_EQ(VersaoLocal(QStringLiteral("sistemas.kvi")), caso.baixa ? QStringLiteral("2") : QStringLiteral("1"));
        if (caso.baixa) { // the record follows the download, under the published name
            EXPECT_EQ(ListaLocal().at(caso.nomePublicado).first, LerDataHoraAtualizacao(caso.data).isValid() ? caso.data : QString());
        }
    }
}

// A published file that is not whole never takes the place of the good one, and stops the run.
TEST_F(ListaAtualizacoes, ArquivoPublicadoDefeituosoNaoSubstituiOBom)
{
    const QString link1 = PublicarKvi(QStringLiteral("sistemas.kvi"), QStringLiteral("1"));
    Site->Publicar(kLista, ListaPublicada({{QStringLiteral("sistemas.kvi"), QStringLiteral("sistemas.kvi"), link1}}));
    {
        auto primeira = NovaLista();
        Ciclo(*primeira);
    }
    const QByteArray bom = LerArquivo(Dados(QStringLiteral("sistemas.kvi")));
    const auto localAntes = ListaLocal();
    const QByteArray novo = ContainerKvi(QStringLiteral("sistemas.kvi"), "<dados versao=\"2\"/>");

    struct Caso {
        const char *nome;
        QByteArray conteudo;
        QJsonObject cenario;
        QString sha;
    };
    const Caso casos[] = {
        {"vazio", novo, {{"empty", true}}, {}},
        {"cortado na transferencia", novo, {{"truncate", true}}, {}},
        {"cortado na origem", novo.left(novo.size() / 2), {}, {}},
        {"nao eh container", QByteArray(4000, 'x'), {}, {}},
        {"404", novo, {{"status", 404}}, {}},
        {"sha256 diferente", novo, {}, QString(64, QLatin1Char('0'))},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Site->LimparCenarios();
        Site->Publicar(QStringLiteral("/dados/sistemas.kvi"), caso.conteudo);
        if (!caso.cenario.isEmpty())
            Site->DefinirCenario(QStringLiteral("/dados/sistemas.kvi"), caso.cenario);
        const QString extra = caso.sha.isEmpty() ? QString() : QStringLiteral("<sha256>%1</sha256>").arg(caso.sha);
        Site->Publicar(kLista, ListaPublicada({{QStringLiteral("sistemas.kvi"), QStringLiteral("sistemas.kvi"), link1,
                                                QStringLiteral("2025-01-01T00:00:00"), true, extra}}));
        auto lista = NovaLista();
        lista->Carregar();
        EXPECT_ANY_THROW(lista->Atualizar());
        EXPECT_EQ(LerArquivo(Dados(QStringLiteral("sistemas.kvi"))), bom);
        EXPECT_EQ(ListaLocal(), localAntes);
        EXPECT_TRUE(QDir(lista->PastaTrabalho()).entryList({QStringLiteral("sistemas.kvi*")}, QDir::Files).isEmpty());
    }

    // With the matching hash the same file goes in.
    Site->LimparCenarios();
    Site->Publicar(QStringLiteral("/dados/sistemas.kvi"), novo);
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(novo, QCryptographicHash::Sha256).toHex());
    Site->Publicar(kLista, ListaPublicada({{QStringLiteral("sistemas.kvi"), QStringLiteral("sistemas.kvi"), link1,
                                            QStringLiteral("2025-01-01T00:00:00"), true,
                                            QStringLiteral("<sha256>%1</sha256>").arg(sha.toUpper())}}));
    auto lista = NovaLista();
    Ciclo(*lista);
    EXPECT_EQ(VersaoLocal(QStringLiteral("sistemas.kvi")), QStringLiteral("2"));
}

// An entry that would write outside the data folder or over the hub's own documents is
// skipped; the others go on.
TEST_F(ListaAtualizacoes, ArquivoInseguroOuProtegidoEhIgnorado)
{
    const QByteArray usuarios = "usuarios originais";
    QFile f(Dados(QStringLiteral("usuarios.kvi")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(usuarios);
    f.close();
    const QString link = PublicarKvi(QStringLiteral("temas.kvi"), QStringLiteral("7"));
    Site->Publicar(kLista, ListaPublicada({
                               {QStringLiteral("a"), QStringLiteral("../fora.kvi"), link},
                               {QStringLiteral("b"), QStringLiteral("usuarios.kvi"), link},
                               {QStringLiteral("c"), QStringLiteral("/tmp/absoluto.kvi"), link},
                               {QStringLiteral("d"), QStringLiteral("KVTrivenor.log"), link},
                               {QStringLiteral("temas.kvi"), QStringLiteral("temas.kvi"), link},
                           }));
    auto lista = NovaLista();
    Ciclo(*lista);
    EXPECT_EQ(lista->Quantidade(), 1);
    EXPECT_EQ(lista->Atualizados(), QStringList{QStringLiteral("temas.kvi")});
    EXPECT_EQ(VersaoLocal(QStringLiteral("temas.kvi")), QStringLiteral("7"));
    EXPECT_EQ(LerArquivo(Dados(QStringLiteral("usuarios.kvi"))), usuarios);
    EXPECT_FALSE(QFileInfo::exists(caminhos::Juntar(caminhos::Diretorio(Dados()), QStringLiteral("fora.kvi"))));
}

// A published list that cannot be had ends the cycle before anything changes.
TEST_F(ListaAtualizacoes, ListaPublicadaInvalidaNaoMudaNada)
{
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        QJsonObject cenario;
    };
    const Caso casos[] = {
        {"malformada", "<atualizacoes><atualizacao>", {}},
        {"outra raiz", "<html><body>erro</body></html>", {}},
        {"404", "", {{"status", 404}}},
        {"enorme", "", {{"huge", 40 * 1024 * 1024}}},
        {"conexao derrubada", "", {{"drop", true}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Site->LimparCenarios();
        Site->Publicar(kLista, caso.conteudo);
        if (!caso.cenario.isEmpty())
            Site->DefinirCenario(kLista, caso.cenario);
        auto lista = NovaLista();
        EXPECT_ANY_THROW(lista->Carregar());
        EXPECT_EQ(lista->Quantidade(), 0);
        EXPECT_FALSE(QFileInfo::exists(Dados(TAtualizacoesArquivos::NomeArquivo())));
    }
}

// A program is run once downloaded: a published program (an "executavel" entry, or a
// ".exe") without its hash is left out and logged; data files need none. The local list,
// which never records hashes, keeps its programs.
TEST_F(ListaAtualizacoes, ProgramaPublicadoSemSha256EhIgnorado)
{
    LogLigado log;
    const QString sha(64, QLatin1Char('b'));
    const QString versao = QStringLiteral("<executavel><versao><major>1</major></versao></executavel>");
    const QString link = PublicarKvi(QStringLiteral("temas.kvi"), QStringLiteral("3"));
    Site->Publicar(kLista, ListaPublicada({
                               {QStringLiteral("TeamViewer.exe"), QStringLiteral("TeamViewer.exe"), link,
                                QStringLiteral("2024-03-05T14:30:00"), false, versao},
                               {QStringLiteral("dorareze.exe"), QStringLiteral("dorareze.exe"), link,
                                QStringLiteral("2024-03-05T14:30:00"), false},
                               {QStringLiteral("ferramenta"), QStringLiteral("ferramenta.bin"), link,
                                QStringLiteral("2024-03-05T14:30:00"), false, versao},
                               {QStringLiteral("assinado.exe"), QStringLiteral("assinado.exe"), link,
                                QStringLiteral("2024-03-05T14:30:00"), false,
                                QStringLiteral("<sha256>%1</sha256>").arg(sha) + versao},
                               {QStringLiteral("temas.kvi"), QStringLiteral("temas.kvi"), link},
                           }));
    // The local list as the hub writes it after installing a tool: no hash.
    {
        TArquivoXML local(Dados(TAtualizacoesArquivos::NomeArquivo()));
        ASSERT_TRUE(local.Documento().setContent(ListaPublicada(
            {{QStringLiteral("assinado.exe"), QStringLiteral("assinado.exe"), link, QStringLiteral("2024-03-05T14:30:00"),
              false}})));
        local.Salvar();
    }
    auto lista = NovaLista();
    lista->Carregar();
    QStringList nomes;
    for (int i = 0; i < lista->Quantidade(); ++i)
        nomes << lista->PorIndice(i)->Nome();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("assinado.exe"), QStringLiteral("temas.kvi")}));
    EXPECT_FALSE(lista->PorNome(QStringLiteral("assinado.exe"))->ArquivoDesatualizado()) << "recorded in the local list";
    EXPECT_EQ(lista->PorNome(QStringLiteral("assinado.exe"))->Sha256(), sha);
    for (const char *nome : {"TeamViewer.exe", "dorareze.exe", "ferramenta"})
        EXPECT_TRUE(log.Texto().contains(
            QStringLiteral("Atualização \"%1\" ignorada: programa publicado sem sha256").arg(QString::fromUtf8(nome))))
            << nome << log.Texto().toStdString();
}

// The published list comes from the software house's site over https; plain http only
// from this machine (the stand-in site). A remote http site is refused before any request.
TEST_F(ListaAtualizacoes, SiteSemHttpsEhRecusado)
{
    LogLigado log;
    TOpcoesHTTP opcoes;
    opcoes.TempoVelocidadeMinima = 5;
    for (const QString &site : {QStringLiteral("http://127.exemplo.invalid"), QStringLiteral("www.exemplo.invalid")}) {
        SCOPED_TRACE(site.toStdString());
        TAtualizacoesArquivos lista(Dados(), caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("atualizacoes")),
                                    site + kLista, std::make_shared<TClienteHTTP>(opcoes));
        try {
            lista.Carregar();
            FAIL() << "aceito";
        } catch (const EEnderecoRecusado &e) {
            EXPECT_TRUE(e.Message().startsWith(
                QStringLiteral("\"Prezado Cliente\"\r\rO endereço do site de atualizações não usa conexão segura (https)")))
                << e.Message().toStdString();
        }
        EXPECT_EQ(lista.Quantidade(), 0);
    }
    EXPECT_TRUE(log.Texto().contains(QStringLiteral("Endereço do site de atualizações recusado (somente https): "
                                                    "http://127.exemplo.invalid/atualizacoes/kvtrivenor/atualizacoes.xml")))
        << log.Texto().toStdString();
}

} // namespace
