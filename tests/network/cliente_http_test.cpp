// The HTTP layer against the stand-in site: faults of the server and of the disk, TLS
// trust, redirects, size caps, progress and cancel, and the safe replace of downloads.
#include "network/http/cliente_http.h"
#include "network/http/texto_resposta.h"
#include "support/servidor_site.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Returns empty bytes when the file cannot be opened, so a missing file compares as empty.
QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. A failed ASSERT here only returns from the helper; the test goes on.
void Gravar(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

int PortaLivre()
{
    // Bound and closed again at once: nothing listens there afterwards.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    // Port 0 lets the kernel choose a free port, and getsockname reads back which one it chose.
    bind(s, reinterpret_cast<sockaddr *>(&a), n);
    getsockname(s, reinterpret_cast<sockaddr *>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

// Every fixture client uses these options. Only TempoVelocidadeMinima differs from the defaults.
TOpcoesHTTP OpcoesRapidas()
{
    TOpcoesHTTP o;
    o.TempoVelocidadeMinima = 5;
    return o;
}

class ClienteHTTP : public ::testing::Test
{
protected:
    // One site serves the whole suite. It is started before the first test and deleted after the
    // last.
    static void SetUpTestSuite() { Site = new TServidorSite; }
    static void TearDownTestSuite() { delete Site; }
    void SetUp() override
    {
        ASSERT_TRUE(Site->Ativo());
        // Clears the scenarios and republishes 5000 'n' bytes, so every test starts from the same
        // file.
        Site->LimparCenarios();
        Site->Publicar(QStringLiteral("/dados/arquivo.kvi"), QByteArray(5000, 'n'));
    }
    static TServidorSite *Site;
    TClienteHTTP Cliente{OpcoesRapidas()};
};
TServidorSite *ClienteHTTP::Site = nullptr;

TEST_F(ClienteHTTP, ObtemTextoEGuardaSoAsLinhasDoServidor)
{
    Site->Publicar(QStringLiteral("/pagina.txt"), "Olá");
    const TRespostaHTTP r = Cliente.Obter(Site->Endereco(QStringLiteral("/pagina.txt")));
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Texto(), QStringLiteral("Olá"));
    ASSERT_FALSE(r.LinhasServidor.isEmpty());
    // The first server line kept is the status line of the reply.
    EXPECT_TRUE(r.LinhasServidor.first().startsWith(QStringLiteral("HTTP/1.1 200")));
    // Our own request lines (which carry credentials for FTP and SMTP) are never kept.
    EXPECT_FALSE(r.LinhasServidor.join(u'\n').contains(QStringLiteral("User-Agent")));
}

// Each failure of the server is a failure of the call, never an empty "success".
TEST_F(ClienteHTTP, FalhasDoServidorChegamAoChamador)
{
    struct Caso {
        const char *nome;
        QJsonObject cenario;
        long status; // 0: no status kept (the transfer itself failed)
    };
    const Caso casos[] = {
        {"404", {{"status", 404}}, 404},
        {"500", {{"status", 500}}, 500},
        {"corpo cortado", {{"truncate", true}}, 0},
        {"conexao derrubada", {{"drop", true}}, 0},
        {"corpo enorme", {{"huge", 20 * 1024 * 1024}}, 0},
    };
    // Each pass sets both the scenario and the content. An HTTP error status must raise
    // EFalhaHTTP, with the status in its message and the server's lines kept. A failed transfer
    // raises EFalhaRede, allowed only where the case expects no status; this includes a 20 MiB
    // body that exceeds the size cap.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Site->DefinirCenario(QStringLiteral("/pagina.txt"), caso.cenario);
        Site->Publicar(QStringLiteral("/pagina.txt"), QByteArray(1000, 'x'));
        try {
            Cliente.Obter(Site->Endereco(QStringLiteral("/pagina.txt")));
            ADD_FAILURE() << "sem falha";
        } catch (const EFalhaHTTP &e) {
            EXPECT_EQ(e.Status(), caso.status);
            EXPECT_TRUE(e.Message().contains(QString::number(caso.status)));
            EXPECT_FALSE(e.LinhasServidor().isEmpty());
        } catch (const EFalhaRede &e) {
            EXPECT_EQ(caso.status, 0) << e.Message().toStdString();
        }
    }
}

TEST_F(ClienteHTTP, ServidorForaDoArEhFalhaDeConexao)
{
    // A port nobody listens on must fail with a message about connecting.
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(PortaLivre());
    try {
        Cliente.Obter(url);
        FAIL();
    } catch (const EFalhaRede &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("conectar"))) << e.Message().toStdString();
    }
}

TEST_F(ClienteHTTP, LimiteDeTempoTotalNaoDeixaPendurar)
{
    Site->DefinirCenario(QStringLiteral("/lento"), {{"delay", 5}});
    TOpcoesHTTP o = OpcoesRapidas();
    // A reply delayed by 5 against a total limit of 1 must be abandoned rather than awaited.
    o.TempoTotal = 1;
    EXPECT_THROW(TClienteHTTP(o).Obter(Site->Endereco(QStringLiteral("/lento"))), EFalhaRede);
}

TEST_F(ClienteHTTP, RedirecionamentoSeguidoSoDentroDaWeb)
{
    Site->Publicar(QStringLiteral("/destino.txt"), "chegou");
    Site->DefinirCenario(QStringLiteral("/origem"), {{"redirect", "{base}/destino.txt"}});
    EXPECT_EQ(Cliente.ObterTexto(Site->Endereco(QStringLiteral("/origem"))), QStringLiteral("chegou"));
    // A loop of redirects stops after five.
    Site->DefinirCenario(QStringLiteral("/laco"), {{"redirect", "{base}/laco"}});
    // Each hop points back to itself, so only the redirect cap can end the request.
    EXPECT_THROW(Cliente.Obter(Site->Endereco(QStringLiteral("/laco"))), EFalhaRede);
    // A redirect to another scheme is refused.
    Site->DefinirCenario(QStringLiteral("/arquivo"), {{"redirect", "file:///etc/passwd"}});
    // Any Exception is accepted here, since the refusal may surface in more than one form.
    EXPECT_THROW(Cliente.Obter(Site->Endereco(QStringLiteral("/arquivo"))), Exception);
}

TEST_F(ClienteHTTP, EsquemasForaDaWebSaoRecusados)
{
    // Non-web schemes, and an address without a scheme, are refused before any connection.
    for (const char *url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "127.0.0.1/x"})
        EXPECT_THROW(Cliente.Obter(QString::fromLatin1(url)), EEnderecoRecusado) << url;
}

TEST_F(ClienteHTTP, DownloadSubstituiSoQuandoCompleto)
{
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("arquivo.kvi"));
    Gravar(alvo, "versao antiga");

    struct Caso {
        const char *nome;
        QJsonObject cenario;
    };
    const Caso casos[] = {
        {"404", {{"status", 404}}},
        {"500", {{"status", 500}}},
        {"corpo cortado", {{"truncate", true}}},
        {"corpo vazio", {{"empty", true}}},
        {"conexao derrubada", {{"drop", true}}},
    };
    // Each failed download, an empty body included, must leave the old content and no other file
    // in the folder, hidden files included.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Site->DefinirCenario(QStringLiteral("/dados/arquivo.kvi"), caso.cenario);
        EXPECT_THROW(Cliente.Baixar(Site->Endereco(QStringLiteral("/dados/arquivo.kvi")), alvo), EFalhaRede);
        EXPECT_EQ(Ler(alvo), QByteArray("versao antiga"));
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("arquivo.kvi")});
    }

    Site->LimparCenarios();
    // With the scenarios cleared, the same download replaces the file, and still no temporary file
    // is left behind.
    Cliente.Baixar(Site->Endereco(QStringLiteral("/dados/arquivo.kvi")), alvo);
    EXPECT_EQ(Ler(alvo), QByteArray(5000, 'n'));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("arquivo.kvi")});
}

TEST_F(ClienteHTTP, DiscoCheioNaoEstragaOArquivoAnterior)
{
    QTemporaryDir pasta;
    const QString ponto = pasta.filePath(QStringLiteral("pequeno"));
    QDir().mkpath(ponto);
    // A 64 KiB tmpfs cannot hold the 300 KiB download. Mounting needs privileges, so without them
    // the test is skipped.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=64k"), QStringLiteral("tmpfs"), ponto}) != 0)
        GTEST_SKIP() << "sem permissão para montar um tmpfs";
    const QString alvo = ponto + QStringLiteral("/grande.bin");
    Gravar(alvo, "anterior");
    Site->Publicar(QStringLiteral("/grande.bin"), QByteArray(300 * 1024, 'g'));
    // Running out of space mid-write must fail the call, keep the old file and leave no partial
    // file.
    EXPECT_THROW(Cliente.Baixar(Site->Endereco(QStringLiteral("/grande.bin")), alvo), EFalhaRede);
    EXPECT_EQ(Ler(alvo), QByteArray("anterior"));
    EXPECT_EQ(QDir(ponto).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grande.bin")});
    QProcess::execute(QStringLiteral("umount"), {ponto});
}

TEST_F(ClienteHTTP, AcompanhamentoMostraOProgressoECancela)
{
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("arquivo.kvi"));
    Gravar(alvo, "anterior");
    qint64 ultimo = 0, total = 0;
    // The callback receives bytes done and total; returning true lets the transfer go on.
    Cliente.Baixar(Site->Endereco(QStringLiteral("/dados/arquivo.kvi")), alvo, [&](qint64 feito, qint64 t) {
        ultimo = feito;
        total = t;
        return true;
    });
    // The last report covers the whole file: 5000 of 5000.
    EXPECT_EQ(ultimo, 5000);
    EXPECT_EQ(total, 5000);

    Gravar(alvo, "anterior");
    // Returning false cancels, which must raise ETransferenciaCancelada and keep the old file.
    EXPECT_THROW(Cliente.Baixar(Site->Endereco(QStringLiteral("/dados/arquivo.kvi")), alvo,
                                [](qint64, qint64) { return false; }),
                 ETransferenciaCancelada);
    EXPECT_EQ(Ler(alvo), QByteArray("anterior"));
}

TEST_F(ClienteHTTP, EnviaArquivo)
{
    QTemporaryDir pasta;
    const QString origem = pasta.filePath(QStringLiteral("copia.bck"));
    Gravar(origem, QByteArray(70000, 'b'));
    Cliente.Enviar(Site->Endereco(QStringLiteral("/envio/copia.bck")), origem);
    EXPECT_EQ(Ler(Site->Pasta() + QStringLiteral("/recebidos/copia.bck")), QByteArray(70000, 'b'));
}

TEST(ClienteHTTPS, CertificadoDesconhecidoEhRecusadoComOMotivo)
{
    // TServidorSite(true) serves TLS with a certificate the default trust store does not know.
    TServidorSite site(true);
    ASSERT_TRUE(site.Ativo());
    site.Publicar(QStringLiteral("/a.txt"), "seguro");
    try {
        TClienteHTTP().Obter(site.Endereco(QStringLiteral("/a.txt")));
        FAIL();
    } catch (const EFalhaCertificado &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("certificado"))) << e.Message().toStdString();
        // The message carries both the client's own wording and the TLS library's reason.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("certificate"))) << e.Message().toStdString();
    }
    TOpcoesHTTP o;
    o.ArquivoCA = site.ArquivoCA();
    // Trusting the site's CA file makes the same request succeed.
    EXPECT_EQ(TClienteHTTP(o).ObterTexto(site.Endereco(QStringLiteral("/a.txt"))), QStringLiteral("seguro"));

    // From https a redirect never goes down to http.
    TServidorSite claro;
    claro.Publicar(QStringLiteral("/b.txt"), "claro");
    site.DefinirCenario(QStringLiteral("/desce"), {{"redirect", claro.Endereco(QStringLiteral("/b.txt"))}});
    EXPECT_THROW(TClienteHTTP(o).Obter(site.Endereco(QStringLiteral("/desce"))), EFalhaRede);
    // The plain server received no request at all: the downgrade is refused before it is followed.
    EXPECT_TRUE(claro.Requisicoes().isEmpty());
}

TEST(TextoResposta, DecodificaPeloCharsetDeclaradoOuPeloConteudo)
{
    struct Caso {
        QByteArray corpo;
        QByteArray tipo;
        QString esperado;
    };
    // The declared charset wins. Without one, valid UTF-8 is read as UTF-8 and anything else as
    // Windows-1252, so 0x80 gives the euro sign. A UTF-8 BOM is dropped, and a UTF-16
    // little-endian BOM with no type given is read as UTF-16.
    const Caso casos[] = {
        {"Jo\xC3\xA3o", "text/plain; charset=utf-8", QStringLiteral("João")},
        {"Jo\xE3o", "text/plain; charset=ISO-8859-1", QStringLiteral("João")},
        {"Jo\xE3o \x80", "text/html", QStringLiteral("João €")},          // not UTF-8: Windows-1252
        {"Jo\xC3\xA3o", "text/html", QStringLiteral("João")},             // undeclared, valid UTF-8
        {"\xEF\xBB\xBF" "12;22", "text/plain", QStringLiteral("12;22")}, // BOM removed
        {QByteArray::fromHex("fffe31003200"), "", QStringLiteral("12")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DecodificarTextoResposta(c.corpo, c.tipo), c.esperado) << c.corpo.toHex().toStdString();
}

} // namespace
