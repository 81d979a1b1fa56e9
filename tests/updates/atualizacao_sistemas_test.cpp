// System updates against the stand-in site: which installed systems are current, and the
// installation of the chosen ones with the stand-in installer (as ".exe" or inside a
// ".bck"), its exit codes, a failed download, a cancel, and the hub's own update.
#include "apoio_atualizacoes.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/ui_hooks.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"
#include "shell/ui/grade_selecao.h"
#include "shell/ui/registro_acoes.h"
#include "common/tabelas_catalogo.h"
#include "foundation/servicos/servicos.h"
#include "systems/catalogo_sistemas.h"
#include "updates/atualizacao_sistemas.h"
#include "updates/ui/acoes_atualizacao.h"
#include "updates/ui/frm_atualizacao_sistemas.h"

#include "network/http/erros_rede.h"
#include "support/log_teste.h"

#include <QAction>
#include <QPushButton>
#include <QStandardItemModel>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

// Path of the published versions packet. Origens points EnderecoVersoes at it on the test site,
// PublicarVersoes serves each new packet there, and the https test appends it to a plain-http
// host.
const QString kVersoes = QStringLiteral("/clientekviweb/download/trivenor/Versao130.xml");

// One row of the versions packet: the system's code, its published version text, an optional
// fuller version and the edition date as dd/MM/yyyy. PacoteVersoes writes each field as an
// attribute of a ROW.
struct Registro {
    int codigo;
    QString versao;
    QString versaoSistema;
    QString dataExe;
    // The installer's: empty takes the hash of the installer the test published for the
    // system; kSemSha256 publishes none.
    QString sha256 = {};
};
// Non-empty on purpose. PublicarVersoes fills in only empty hashes, so this value survives it.
// PacoteVersoes then leaves out the Sha256 attribute just as it does for an empty one.
const QString kSemSha256 = QStringLiteral("-");
using TRegistroVersao = Registro; // the fixture's own "Registro" is the installers' log

// Builds the DATAPACKET document the update manager downloads: field declarations in METADATA,
// then one ROW per record, every row on Plataforma 2, encoded as UTF-8.
QByteArray PacoteVersoes(const std::vector<Registro> &registros)
{
    // Declares the six attributes the rows carry. Sha256 has width 64, the length of a hex SHA-256
    // digest.
    QString xml = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                 "<FIELD attrname=\"Plataforma\" fieldtype=\"i4\"/><FIELD attrname=\"Codigo\" fieldtype=\"i4\"/>"
                                 "<FIELD attrname=\"Versao\" fieldtype=\"string\" WIDTH=\"30\"/>"
                                 "<FIELD attrname=\"VersaoSistema\" fieldtype=\"string\" WIDTH=\"30\"/>"
                                 "<FIELD attrname=\"DataExe\" fieldtype=\"string\" WIDTH=\"10\"/>"
                                 "<FIELD attrname=\"Sha256\" fieldtype=\"string\" WIDTH=\"64\"/>"
                                 "</FIELDS></METADATA><ROWDATA>");
    // The integer goes in first, so the four strings fill %2 to %5 in order. For example, {1,
    // "6.0", "", "01/06/2024"} gives Codigo="1" Versao="6.0" VersaoSistema="" DataExe="01/06/2024"
    // with no Sha256 attribute, because the hash is empty.
    for (const auto &r : registros)
        xml += QStringLiteral("<ROW Plataforma=\"2\" Codigo=\"%1\" Versao=\"%2\" VersaoSistema=\"%3\" DataExe=\"%4\"%5/>")
                   .arg(r.codigo)
                   .arg(r.versao, r.versaoSistema, r.dataExe,
                        r.sha256.isEmpty() || r.sha256 == kSemSha256 ? QString()
                                                                     : QStringLiteral(" Sha256=\"%1\"").arg(r.sha256));
    // Closes ROWDATA and the packet after the last row. An empty list still yields a valid packet
    // with no rows.
    return (xml + QStringLiteral("</ROWDATA></DATAPACKET>")).toUtf8();
}

// Each test gets its own temporary root (FRaiz), freshly configured application folders, a capture
// of every message box and the path of the installers' log. The HTTP site is shared by the whole
// suite.
class AtualizacaoSistemasTeste : public ::testing::Test
{
protected:
    // One site serves every test in the suite. It is created before the first test and deleted
    // after the last, so per-test state on it must be reset in SetUp.
    static void SetUpTestSuite() { Site = new TServidorSite; }
    static void TearDownTestSuite() { delete Site; }
    void SetUp() override
    {
        // A fatal failure here skips the test body: nothing below can work without the site.
        ASSERT_TRUE(Site->Ativo());
        // Clears the 404s and delays a previous test set on paths, so they cannot leak into this
        // one.
        Site->LimparCenarios();
        // Run for every test so the data and temporary folders the code under test uses are set up
        // before any system or installer is created.
        ConfigurarPastasAplicacao();
        // Replaces every message box with a record. The text goes to Caixas and the icon to
        // Icones, and Resposta is returned as the user's answer. Tests choose OK or Cancel by
        // setting Resposta before the call that asks.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone icone, ui_hooks::Botoes) {
            Caixas << texto;
            Icones.push_back(icone);
            return Resposta;
        });
        Registro = FRaiz.Sub(QStringLiteral("instalacoes.log"));
    }

    // A local system whose program is a copy of the demo stand-in (or of Programa), dated Data.
    ISistemaLocalPtr Instalar(int codigo, const QString &nome, bool automatico, const QString &grupo = {},
                              const QDateTime &data = QDateTime(QDate(2020, 1, 1), QTime(12, 0)),
                              const QString &Programa = QStringLiteral(KV_SISTEMA_DEMO_PATH))
    {
        // Each system's program lives in a folder named after it under the test root, so two
        // systems never share a program file.
        const QString pasta = FRaiz.Sub(QStringLiteral("opt/Kavelin Zizavidadav/") + nome);
        QDir().mkpath(pasta);
        const QString programa = caminhos::Juntar(pasta, nome);
        // QFile::copy does not overwrite an existing file. Without this removal, a second Instalar
        // with the same name would keep the old program.
        QFile::remove(programa);
        QFile::copy(Programa, programa);
        QFile arquivo(programa);
        // setFileTime only works on an open file. The date set here is what date-based currency
        // checks compare with the edition date.
        arquivo.open(QIODevice::ReadWrite);
        arquivo.setFileTime(data, QFileDevice::FileModificationTime);
        TDadosSistema dados;
        dados.CodigoSistema = codigo;
        dados.Rotulo = nome;
        dados.Descricao = nome;
        dados.Plataforma = ptWindows;
        dados.Pasta = nome;
        // The executable name the system declares is the name plus ".exe", while the copied
        // program keeps the bare name.
        dados.Executavel = nome + QStringLiteral(".exe");
        dados.InclusaoAutomatica = automatico;
        // NomeDownload is the key the manager passes to EnderecoDownload, which Origens looks up
        // in Downloads. GrupoAtualizacao is what merges systems into one window row.
        dados.NomeDownload = nome;
        dados.GrupoAtualizacao = grupo;
        auto sistema = std::make_shared<TSistemaLocal>(dados);
        // Programas gives the publishing helpers each system's program, used as the installer's
        // alvo. Nomes maps a version record's code back to the system, so its installer bytes can
        // be hashed.
        Programas[nome] = programa;
        Nomes[codigo] = nome;
        return sistema;
    }
    // Three key=value lines, then any lines in ExtraInstalador. For example, ("/r/KVA", 3) gives
    // alvo=/r/KVA, codigo=3 and registro=<log>, and the installer then exits with status 3.
    QString ConfigInstalador(const QString &alvo, int codigo) const
    {
        return QStringLiteral("alvo=%1\ncodigo=%2\nregistro=%3\n").arg(alvo).arg(codigo).arg(Registro) + ExtraInstalador;
    }
    // Publishes Versao130.xml, each record with its installer's hash unless it gives one;
    // published again whenever an installer is.
    void PublicarVersoes(const std::vector<TRegistroVersao> &Registros)
    {
        // Keeps the records exactly as given, empty hashes included. A later republish then
        // recomputes hashes from the newest installer bytes rather than reusing old ones.
        FVersoes = Registros;
        std::vector<TRegistroVersao> publicados = Registros;
        // Only empty hashes are filled, and only for a code whose system has a published
        // installer. A code with no system (such as 9 in the first test) maps to an empty name
        // that Publicados lacks, so its row goes out without Sha256.
        for (TRegistroVersao &r : publicados)
            if (r.sha256.isEmpty() && Publicados.contains(Nomes.value(r.codigo)))
                r.sha256 = QString::fromLatin1(
                    QCryptographicHash::hash(Publicados[Nomes.value(r.codigo)], QCryptographicHash::Sha256).toHex());
        Site->Publicar(kVersoes, PacoteVersoes(publicados));
    }
    // Publishes the installer of a system as NOME.exe (configured through the environment).
    void PublicarExe(const QString &nome, int codigo)
    {
        // The bytes are kept so the published hash is taken from exactly what the site serves.
        Publicados[nome] = LerArquivo(QStringLiteral(KV_INSTALADOR_DEMO_PATH));
        Site->Publicar(QStringLiteral("/instaladores/") + nome + QStringLiteral(".exe"), Publicados[nome]);
        // There is only one environment variable, so the last PublicarExe decides the
        // configuration every ".exe" installer reads. Installers inside a ".bck" carry their own.
        const QString config = FRaiz.WriteFile(QStringLiteral("config-") + nome, ConfigInstalador(Programas[nome], codigo).toUtf8());
        qputenv("KV_INSTALADOR_CONFIG", config.toLocal8Bit());
        Downloads[nome] = Site->Endereco(QStringLiteral("/instaladores/") + nome + QStringLiteral(".exe"));
        // Republishing lets records already published pick up this installer's hash.
        PublicarVersoes(FVersoes);
    }
    // Publishes setup.bck holding setup.exe, its configuration and another file.
    void PublicarBck(const QString &nome, int codigo)
    {
        // The folder and everything in it are removed when the helper returns. Only the archive
        // bytes copied into Publicados outlive it.
        QTemporaryDir pasta;
        const QString exe = caminhos::Juntar(pasta.path(), QStringLiteral("setup.exe"));
        QFile::copy(QStringLiteral(KV_INSTALADOR_DEMO_PATH), exe);
        // The configuration travels inside the archive as setup.exe.instalacao, next to the
        // installer. Installers from different archives therefore keep their own alvo even though
        // all are named setup.exe.
        QFile cfg(exe + QStringLiteral(".instalacao"));
        cfg.open(QIODevice::WriteOnly);
        cfg.write(ConfigInstalador(Programas[nome], codigo).toUtf8());
        cfg.close();
        // The notes name the system, so two archives never have the same bytes. With
        // novo=leiame.txt, each program ends up holding its own system's notes.
        QFile leia(caminhos::Juntar(pasta.path(), QStringLiteral("leiame.txt")));
        leia.open(QIODevice::WriteOnly);
        leia.write((QStringLiteral("notas da versão de ") + nome).toUtf8());
        leia.close();
        const QString bck = caminhos::Juntar(pasta.path(), QStringLiteral("setup.bck"));
        TArquivoBCK arquivo(bck);
        // A fatal failure here returns from this helper only. The test is marked failed, but its
        // body goes on.
        ASSERT_TRUE(arquivo.Copiar({exe, exe + QStringLiteral(".instalacao"), caminhos::Juntar(pasta.path(), QStringLiteral("leiame.txt"))}));
        Publicados[nome] = LerArquivo(bck);
        Site->Publicar(QStringLiteral("/instaladores/") + nome + QStringLiteral("/setup.bck"), Publicados[nome]);
        Downloads[nome] = Site->Endereco(QStringLiteral("/instaladores/") + nome + QStringLiteral("/setup.bck"));
        PublicarVersoes(FVersoes);
    }
    // Versions come from the site, and download addresses are looked up by system name in
    // Downloads (empty when none was published). Work files go to "sistemas" under the temporary
    // folder. KVTrivenor is set only when a test passes the hub's own system.
    TAtualizacaoSistemas::TOrigens Origens(const ISistemaLocalPtr &hub = nullptr) const
    {
        TAtualizacaoSistemas::TOrigens o;
        o.EnderecoVersoes = Site->Endereco(kVersoes);
        // The lookup happens when the manager calls it, through this. Installers published after
        // Origens() was built are still found.
        o.EnderecoDownload = [this](const QString &nome) { return Downloads.value(nome); };
        o.Pasta = caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("sistemas"));
        o.KVTrivenor = hub;
        return o;
    }
    QStringList Instalacoes() const
    {
        // One entry per line in the order the installers ran. Skipping empty parts keeps a
        // trailing newline from adding an entry.
        return QString::fromUtf8(LerArquivo(Registro)).split(u'\n', Qt::SkipEmptyParts);
    }

    // Shared by the whole suite; created and deleted by the suite hooks above.
    static TServidorSite *Site;
    TempRoot FRaiz;
    // Path of each system's program, by system name, as set by Instalar.
    QMap<QString, QString> Programas;
    // Address of each system's published installer, by system name.
    QMap<QString, QString> Downloads;
    QMap<QString, QByteArray> Publicados; // the installers' bytes
    QMap<int, QString> Nomes;              // the system of each code
    std::vector<TRegistroVersao> FVersoes; // the records last published
    QStringList Caixas;
    std::vector<ui_hooks::Icone> Icones;
    // OK unless a test asks otherwise. Read by the message-box hook each time a box appears.
    int Resposta = ui_hooks::RespostaOk;
    // Path of the installers' log under this test's root.
    QString Registro;
    QString ExtraInstalador; // more lines for the installers' configuration
};
// Stays null outside the suite's lifetime.
TServidorSite *AtualizacaoSistemasTeste::Site = nullptr;

// VersaoPublicada pads the part before "/" to four numbers, unless a fuller version is given.
// SistemaAtualizado compares file and edition dates when the installed version is empty, and
// versions otherwise.
TEST(VersoesSistemas, TextoDaVersaoEDataDeEdicao)
{
    EXPECT_EQ(VersaoPublicada(QStringLiteral("5.13/2020"), QString()).Texto(), QStringLiteral("5.13.0.0"));
    // A non-empty fuller version wins over the published text as it stands.
    EXPECT_EQ(VersaoPublicada(QStringLiteral("5.13/2020"), QStringLiteral("5.14.2.1")).Texto(), QStringLiteral("5.14.2.1"));
    EXPECT_EQ(VersaoPublicada(QStringLiteral("7.1"), QString()).Texto(), QStringLiteral("7.1.0.0"));
    // The program file is dated 10 May 2024. It is current for an edition of that same day and
    // behind for one a day later.
    const QDateTime arquivo(QDate(2024, 5, 10), QTime(9, 0));
    EXPECT_TRUE(SistemaAtualizado({}, arquivo, {5, 13, 0, 0}, QDate(2024, 5, 10)));   // no version: by date
    EXPECT_FALSE(SistemaAtualizado({}, arquivo, {5, 13, 0, 0}, QDate(2024, 5, 11)));
    EXPECT_TRUE(SistemaAtualizado({5, 13, 0, 1}, arquivo, {5, 13, 0, 0}, QDate(2030, 1, 1)));
    EXPECT_FALSE(SistemaAtualizado({5, 12, 9, 9}, arquivo, {5, 13, 0, 0}, QDate(2000, 1, 1)));
}

// Only systems both installed and either automatic or contracted get a row. A published record for
// code 9, which has no installed system, yields none.
TEST_F(AtualizacaoSistemasTeste, VersoesSoDosInstaladosAutomaticosOuContratados)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    const auto b = Instalar(2, QStringLiteral("KVB"), false); // neither automatic nor contracted
    const auto c = Instalar(3, QStringLiteral("KVC"), true, {}, QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    // Program files are dated 2020, except KVC's, which is dated 2025. The editions are dated 1
    // June 2024.
    PublicarVersoes({{1, QStringLiteral("5.13/2020"), {}, QStringLiteral("01/06/2024")},
                                            {2, QStringLiteral("1.0"), {}, QStringLiteral("01/06/2024")},
                                            {3, QStringLiteral("2.0"), {}, QStringLiteral("01/06/2024")},
                                            {9, QStringLiteral("1.0"), {}, QStringLiteral("01/06/2024")}});
    TAtualizacaoSistemas gerente({a, b, c}, Origens());
    const auto &v = gerente.VersoesSistemas();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Sistema, a);
    EXPECT_EQ(v[0].DescricaoVersao, QStringLiteral("5.13/2020"));
    EXPECT_EQ(v[0].DataVersao, QDate(2024, 6, 1));
    EXPECT_FALSE(v[0].Atualizado);
    EXPECT_EQ(v[1].Sistema, c);
    EXPECT_TRUE(v[1].Atualizado); // no version data, file newer than the edition

    // Adding KVB to the contracted systems makes it count without automatic inclusion, so all
    // three get rows.
    auto contratados = std::make_shared<TSistemas>();
    contratados->Adicionar(b, true);
    auto origens = Origens();
    origens.Contratados = contratados;
    TAtualizacaoSistemas comContrato({a, b, c}, origens);
    EXPECT_EQ(comContrato.VersoesSistemas().size(), 3u);
}

// A 404 on the versions list makes the constructor throw to the caller. An empty packet instead
// builds a manager with no rows.
TEST_F(AtualizacaoSistemasTeste, ListaDeVersoesInacessivelChegaAoChamador)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    Site->DefinirCenario(kVersoes, {{"status", 404}});
    EXPECT_ANY_THROW(TAtualizacaoSistemas({a}, Origens()));
    Site->LimparCenarios();
    PublicarVersoes({});
    TAtualizacaoSistemas vazio({a}, Origens());
    EXPECT_TRUE(vazio.VersoesSistemas().empty());
}

// Installers as ".exe" and inside "setup.bck": each runs, replaces its system's program
// (which then counts as current) and is deleted.
TEST_F(AtualizacaoSistemasTeste, InstalaExeEBckEMarcaAtualizado)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    const auto c = Instalar(3, QStringLiteral("KVC"), true);
    // Editions dated today, in the dd/MM/yyyy form the packet uses.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    PublicarVersoes({{1, QStringLiteral("6.0"), {}, hoje}, {3, QStringLiteral("6.0"), {}, hoje}});
    // The 0 is the installer's exit status, so both installers succeed.
    PublicarExe(QStringLiteral("KVA"), 0);
    PublicarBck(QStringLiteral("KVC"), 0);
    TAtualizacaoSistemas gerente({a, c}, Origens());
    ASSERT_FALSE(gerente.VersoesSistemas()[0].Atualizado);
    int passos = 0;
    TInterfaceInstalacao interface;
    // The manager reports two steps and hands over the work to run. The test runs it at once on
    // this thread, counting each step the work reports. The cancel function goes unused.
    interface.ComProgresso = [&](int n, const auto &trabalho, const auto &) {
        EXPECT_EQ(n, 2);
        trabalho([&] { ++passos; });
    };
    gerente.Instalar({a, c}, interface);
    EXPECT_EQ(passos, 2);
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'|').toStdString();
    // The installers ran in the order the systems were given. The archive's installer appears
    // under its inner name, setup.exe.
    EXPECT_EQ(Instalacoes(), (QStringList{QStringLiteral("instalado KVA.exe"), QStringLiteral("instalado setup.exe")}));
    ASSERT_EQ(gerente.VersoesSistemas().size(), 2u);
    EXPECT_TRUE(gerente.VersoesSistemas()[0].Atualizado);
    EXPECT_TRUE(gerente.VersoesSistemas()[1].Atualizado);
    // Installers and archives deleted; the extracted companions stay only in the manager's folder.
    QStringList restantes;
    // Collects bare file names from the whole work folder, subfolders included.
    for (QDirIterator it(Origens().Pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        restantes << it.next().section(u'/', -1);
    EXPECT_FALSE(restantes.contains(QStringLiteral("KVA.exe"))) << restantes.join(u',').toStdString();
    EXPECT_FALSE(restantes.contains(QStringLiteral("setup.bck"))) << restantes.join(u',').toStdString();
}

// Two systems whose installers are both published as "setup.bck" holding "setup.exe": all are
// downloaded before any runs, so each must keep its own place and each row runs its own
// installer (each replaces only its own system's program).
TEST_F(AtualizacaoSistemasTeste, InstaladoresDeMesmoNomeNaoSeSobrepoem)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    const auto c = Instalar(3, QStringLiteral("KVC"), true);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    PublicarVersoes({{1, QStringLiteral("6.0"), {}, hoje}, {3, QStringLiteral("6.0"), {}, hoje}});
    // Each installer puts its own new program in place ("novo" inside its archive).
    ExtraInstalador = QStringLiteral("novo=leiame.txt\n");
    PublicarBck(QStringLiteral("KVA"), 0);
    PublicarBck(QStringLiteral("KVC"), 0);
    // Without distinct archives, the checks below could not tell which installer replaced which
    // program.
    ASSERT_NE(Publicados[QStringLiteral("KVA")], Publicados[QStringLiteral("KVC")]);
    TAtualizacaoSistemas gerente({a, c}, Origens());
    // With no interface argument, the default interface is used. Both archives must have been
    // downloaded and extracted into separate places for each setup.exe to find its own
    // configuration.
    gerente.Instalar({a, c});
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'|').toStdString();
    EXPECT_EQ(Instalacoes(), (QStringList{QStringLiteral("instalado setup.exe"), QStringLiteral("instalado setup.exe")}));
    // Each program replaced by the file from its own system's archive.
    EXPECT_EQ(QString::fromUtf8(LerArquivo(Programas[QStringLiteral("KVA")])), QStringLiteral("notas da versão de KVA"));
    EXPECT_EQ(QString::fromUtf8(LerArquivo(Programas[QStringLiteral("KVC")])), QStringLiteral("notas da versão de KVC"));
}

// An installer that ends with 3 or is killed stops the chain; a failed download installs
// nothing and says why; a cancel aborts without a box.
TEST_F(AtualizacaoSistemasTeste, FalhasInterrompemACadeia)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    const auto c = Instalar(3, QStringLiteral("KVC"), true);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    PublicarVersoes({{1, QStringLiteral("6.0"), {}, hoje}, {3, QStringLiteral("6.0"), {}, hoje}});
    PublicarBck(QStringLiteral("KVC"), 0);

    // Published after the archive, so this ".exe" configuration with exit status 3 is the one the
    // environment holds.
    PublicarExe(QStringLiteral("KVA"), 3); // exits 3
    TAtualizacaoSistemas gerente({a, c}, Origens());
    // KVA's installer logs its line and exits 3. KVC's installer never runs, and the manager
    // counts as cancelled.
    gerente.Instalar({a, c});
    EXPECT_EQ(Instalacoes(), QStringList{QStringLiteral("instalado KVA.exe")});
    EXPECT_TRUE(gerente.Cancelado());
    // Removing the log between phases lets each phase's Instalacoes start empty.
    QFile::remove(Registro);

    // A killed installer stops the chain the same way.
    const QString config = FRaiz.WriteFile(QStringLiteral("config-morto"),
                                           (ConfigInstalador(Programas[QStringLiteral("KVA")], 0) + QStringLiteral("sinal=9\n")).toUtf8());
    // Swaps only the configuration, without republishing. The served KVA.exe and its hash stay as
    // they were, and the installer now logs and is then killed.
    qputenv("KV_INSTALADOR_CONFIG", config.toLocal8Bit());
    gerente.Instalar({a, c});
    EXPECT_EQ(Instalacoes(), QStringList{QStringLiteral("instalado KVA.exe")});
    EXPECT_TRUE(gerente.Cancelado());
    QFile::remove(Registro);

    // A download that fails: an error box naming the failure, nothing installed.
    Site->DefinirCenario(QStringLiteral("/instaladores/KVA.exe"), {{"status", 404}});
    // KVA's download fails with a 404, and KVC's archive, still published, is not installed
    // either. One error box shows a text that begins with the exception's class name.
    gerente.Instalar({a, c});
    EXPECT_TRUE(Instalacoes().isEmpty());
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Caixas[0].startsWith(QStringLiteral("EFalhaHTTP: "))) << Caixas[0].toStdString();
    EXPECT_EQ(Icones[0], ui_hooks::Icone::Erro);
    // Cleared so the cancel phase can check that no box appeared.
    Caixas.clear();

    // Cancel while a slow download runs: aborted, no box, nothing installed.
    Site->DefinirCenario(QStringLiteral("/instaladores/KVA.exe"), {{"delay", 60}});
    TInterfaceInstalacao interface;
    // The download processes no events: the cancel comes from another thread, as the
    // progress window's Cancel reaches a download running on a worker.
    interface.ComProgresso = [&](int, const auto &trabalho, const auto &cancelar) {
        // After 300 ms, a separate thread calls the cancel function, while trabalho blocks in the
        // download the site delays by 60 seconds.
        std::thread cancelamento([cancelar] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancelar();
        });
        // No step callback is needed, since no installer should run.
        trabalho({});
        // Joined before returning, so the thread never outlives the lambda's captures.
        cancelamento.join();
    };
    QElapsedTimer relogio;
    relogio.start();
    gerente.Instalar({a, c}, interface);
    // Well under the site's delay, so the cancel really cut the download short.
    EXPECT_LT(relogio.elapsed(), 30000);
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_TRUE(Instalacoes().isEmpty());
}

// The hub's own update is downloaded but never run with the others; OK closes the hub,
// Cancel keeps it pending and running.
TEST_F(AtualizacaoSistemasTeste, AtualizacaoPropriaPerguntadaAParte)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    const auto hub = Instalar(11, QStringLiteral("KVTrivenor"), true);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    PublicarVersoes({{1, QStringLiteral("6.0"), {}, hoje}, {11, QStringLiteral("6.0"), {}, hoje}});
    // The hub's installer is published once as an archive. Only KVA's is republished each round.
    PublicarBck(QStringLiteral("KVTrivenor"), 0);
    for (const int resposta : {ui_hooks::RespostaOk, ui_hooks::RespostaCancelar}) {
        SCOPED_TRACE(resposta);
        // Republishing each round also resets the environment to KVA's configuration.
        PublicarExe(QStringLiteral("KVA"), 0);
        QFile::remove(Registro);
        Caixas.clear();
        Resposta = resposta;
        bool encerrou = false;
        TInterfaceInstalacao interface;
        interface.AtualizarEncerrar = [&] { encerrou = true; };
        // Passing the hub as KVTrivenor marks its system as the hub's own update, set apart from
        // the rest.
        TAtualizacaoSistemas gerente({a, hub}, Origens(hub));
        gerente.Instalar({a, hub}, interface);
        // Only KVA's installer ran. The hub's setup.exe was downloaded and extracted but not
        // started.
        EXPECT_EQ(Instalacoes(), QStringList{QStringLiteral("instalado KVA.exe")});
        ASSERT_EQ(Caixas.size(), 1);
        // The only box is the question about the hub's own update, asked after the others are
        // done.
        EXPECT_EQ(Caixas[0], TextoConfirmarAtualizacaoPropria());
        // AtualizarEncerrar is called only when the answer is OK.
        EXPECT_EQ(encerrou, resposta == ui_hooks::RespostaOk);
        // With either answer, the extracted setup.exe remains as the pending own update.
        const auto pendente = AtualizacaoKVTrivenor();
        ASSERT_TRUE(pendente);
        ASSERT_TRUE(pendente->Arquivo());
        EXPECT_TRUE(pendente->Arquivo()->Existe());
        EXPECT_EQ(QFileInfo(pendente->Arquivo()->Caminho()).fileName(), QStringLiteral("setup.exe"));
    }
}

// The window: one row per update group, outdated rows checked; "&Instalar" installs the
// checked ones and shows them current afterwards.
TEST_F(AtualizacaoSistemasTeste, JanelaUmaLinhaPorGrupoEInstalaMarcados)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true, QStringLiteral("Folha"));
    const auto a2 = Instalar(2, QStringLiteral("KVA2"), true, QStringLiteral("Folha"));
    const auto c = Instalar(3, QStringLiteral("KVC"), true, {}, QDateTime::currentDateTime());
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    PublicarVersoes({{1, QStringLiteral("6.0/2024"), {}, hoje},
                                            {2, QStringLiteral("6.0/2024"), {}, hoje},
                                            {3, QStringLiteral("2.0"), {}, QStringLiteral("01/01/2020")}});
    PublicarExe(QStringLiteral("KVA"), 0);
    TfrmAtualizacaoSistemas janela(nullptr, {a, a2, c}, Origens());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("KVTrivenor - Atualização de Sistemas"));
    QStandardItemModel *dados = janela.Dados();
    ASSERT_EQ(dados->rowCount(), 2);
    const auto celula = [&](int linha, int coluna) { return dados->index(linha, coluna).data(Qt::EditRole); };
    EXPECT_EQ(celula(0, 1).toString(), QStringLiteral("Folha"));
    EXPECT_EQ(celula(0, 2).toString(), QStringLiteral("Windows"));
    EXPECT_EQ(celula(0, 3).toString(), QStringLiteral("6.0/2024"));
    EXPECT_EQ(celula(0, 4).toString(), hoje);
    EXPECT_EQ(celula(0, 5).toString(), QStringLiteral("Desatualizado"));
    EXPECT_TRUE(celula(0, 0).toBool());
    EXPECT_EQ(celula(1, 1).toString(), QStringLiteral("KVC"));
    EXPECT_EQ(celula(1, 5).toString(), QStringLiteral("Atualizado"));
    EXPECT_FALSE(celula(1, 0).toBool());
    EXPECT_EQ(janela.Grade()->ColunaSelecao(), 0);

    janela.show();
    janela.BotaoInstalar()->click();
    // Only the group's first system was installed.
    EXPECT_EQ(Instalacoes(), QStringList{QStringLiteral("instalado KVA.exe")});
    EXPECT_EQ(celula(0, 5).toString(), QStringLiteral("Atualizado"));
    EXPECT_TRUE(janela.isEnabled());
}

// "Atualizar e Encerrar" closes the main window only with a downloaded own update; the
// installer then starts at exit without being waited for.
TEST_F(AtualizacaoSistemasTeste, AtualizarEncerrarEInicioDoInstaladorProprio)
{
    TRegistroAcoes registro;
    RegistrarAcoesAtualizacao(registro);
    QWidget principal;
    principal.show();
    registro.JanelaPrincipal = &principal;
    registro.VerificarPermissao = [](TPermissaoAcao) { return true; };
    // With no downloaded own update, the action leaves the main window open.
    registro.Executar(QStringLiteral("actPrincipalAtualizarEncerrar"));
    EXPECT_TRUE(principal.isVisible());

    const auto hub = Instalar(11, QStringLiteral("KVTrivenor"), true);
    PublicarVersoes({{11, QStringLiteral("6.0"), {}, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}});
    PublicarBck(QStringLiteral("KVTrivenor"), 0);
    // Cancel keeps the downloaded update pending without closing anything.
    Resposta = ui_hooks::RespostaCancelar;
    TAtualizacaoSistemas gerente({hub}, Origens(hub));
    gerente.Instalar({hub});
    ASSERT_TRUE(AtualizacaoKVTrivenor());
    // Now an own update is pending, so the same action closes the main window.
    registro.Executar(QStringLiteral("actPrincipalAtualizarEncerrar"));
    EXPECT_FALSE(principal.isVisible());

    // Closing alone runs nothing: the installer starts only through IniciarAtualizacaoPropria.
    EXPECT_TRUE(Instalacoes().isEmpty());
    // It starts the installer without waiting for it, so the test polls the log for up to 20
    // seconds.
    IniciarAtualizacaoPropria();
    QElapsedTimer relogio;
    relogio.start();
    while (Instalacoes().isEmpty() && relogio.elapsed() < 20000)
        QThread::msleep(50);
    EXPECT_EQ(Instalacoes(), QStringList{QStringLiteral("instalado setup.exe")});
}

// The installer shows the window the catalogue names for it, which the hub finds while it
// waits; it puts the next release in place, whose version (read from the program) makes
// the system current at once.
TEST_F(AtualizacaoSistemasTeste, InstaladorComJanelaTrocaPelaVersaoNova)
{
    // Registered as a service so the manager finds the window entry for code 9. Retirar removes it
    // when the test ends, even if an ASSERT returns early.
    auto catalogo = std::make_shared<TCatalogoSistemas>();
    RegistrarCatalogoSistemas(catalogo);
    struct Retirar
    {
        ~Retirar() { ServicosAtuais()->Remover<TCatalogoSistemas>(); }
    } retirar;
    TDadosJanelaSistema janela;
    janela.CodigoSistema = 9;
    janela.Plataforma = ptWindows;
    janela.Classe = QStringLiteral("TApplication");
    // {DescricaoVersao} is filled with the published version text, giving "Instalador 5.13/2024",
    // the title the installer is told to show below.
    janela.Titulo = QStringLiteral("Instalador {DescricaoVersao}");
    janela.Atualizacao = true;
    catalogo->Tabelas().Janelas.push_back(janela);

    // Dated today: only the version tells it is behind.
    const auto portal = Instalar(9, QStringLiteral("KVP"), true, {}, QDateTime::currentDateTime(),
                                 QStringLiteral(KV_SISTEMA_DEMO_5_12_PATH));
    // Read from the program file itself: the installed program is at 5.12.
    EXPECT_EQ(portal->Versao().Texto(), QStringLiteral("5.12.0.0"));
    PublicarVersoes({{9, QStringLiteral("5.13/2024"), {}, QStringLiteral("01/01/2024")}});
    // The installer puts the 5.13 program in place of alvo and shows a window with this title and
    // class while it runs.
    ExtraInstalador = QStringLiteral("novo=%1\ntitulo=Instalador 5.13/2024\nclasse=TApplication\n")
                          .arg(QStringLiteral(KV_SISTEMA_DEMO_5_13_PATH));
    PublicarExe(QStringLiteral("KVP"), 0);

    TAtualizacaoSistemas gerente({portal}, Origens());
    ASSERT_EQ(gerente.VersoesSistemas().size(), 1u);
    EXPECT_FALSE(gerente.VersoesSistemas()[0].Atualizado);
    gerente.Instalar({portal});
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'|').toStdString();
    EXPECT_EQ(Instalacoes(), QStringList{QStringLiteral("instalado KVP.exe")});
    // The same system object now reports 5.13, read again from the replaced program file.
    EXPECT_EQ(portal->Versao().Texto(), QStringLiteral("5.13.0.0"));
    ASSERT_EQ(gerente.VersoesSistemas().size(), 1u);
    EXPECT_TRUE(gerente.VersoesSistemas()[0].Atualizado);

    // The manager keeps one update entry, holding the window it matched from the catalogue.
    ASSERT_EQ(gerente.AtualizacoesSistemas().Quantidade(), 1);
    const TJanelas &janelas = gerente.AtualizacoesSistemas().PorIndice(0)->Janelas();
    ASSERT_EQ(janelas.size(), 1u);
    EXPECT_EQ(janelas[0]->Titulo(), QStringLiteral("Instalador 5.13/2024"));
    // Only with a display can the installer's window exist to be found.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        EXPECT_NE(janelas[0]->Handle(), 0u) << "the installer's window was not found";
    }
}

// A published installer hash is checked for ".exe" and ".bck" alike: a mismatch is refused
// before anything runs; the right one installs.
TEST_F(AtualizacaoSistemasTeste, InstaladorQueNaoConfereComOHashPublicadoERecusado)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    const auto c = Instalar(3, QStringLiteral("KVC"), true);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    PublicarExe(QStringLiteral("KVA"), 0);
    PublicarBck(QStringLiteral("KVC"), 0);
    const auto hash = [this](const QString &nome) {
        return QString::fromLatin1(QCryptographicHash::hash(Publicados[nome], QCryptographicHash::Sha256).toHex());
    };
    const QString certoA = hash(QStringLiteral("KVA"));
    const QString certoC = hash(QStringLiteral("KVC"));
    const QString errado(64, QLatin1Char('0'));

    struct Caso
    {
        const char *nome;
        QString shaA, shaC;
        QStringList instalados;
    };
    // The third case gives KVA's hash in upper case, so the comparison ignores the case of hex
    // letters.
    const Caso casos[] = {
        {"exe differs", errado, certoC, {}},
        {"bck differs", certoA, errado, {}},
        {"both match", certoA.toUpper(), certoC, {QStringLiteral("instalado KVA.exe"), QStringLiteral("instalado setup.exe")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Registro);
        Caixas.clear();
        // Explicit hashes are kept as given: PublicarVersoes fills only empty ones.
        PublicarVersoes({{1, QStringLiteral("6.0"), {}, hoje, caso.shaA},
                                                {3, QStringLiteral("6.0"), {}, hoje, caso.shaC}});
        TAtualizacaoSistemas gerente({a, c}, Origens());
        gerente.Instalar({a, c});
        EXPECT_EQ(Instalacoes(), caso.instalados);
        // A mismatch in either installer refuses the whole install before any runs, with one box
        // naming EArquivoAtualizacaoInvalido.
        if (caso.instalados.isEmpty()) {
            ASSERT_EQ(Caixas.size(), 1);
            EXPECT_TRUE(Caixas[0].startsWith(QStringLiteral("EArquivoAtualizacaoInvalido: "))) << Caixas[0].toStdString();
        } else {
            EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'|').toStdString();
        }
    }
}

// On Linux the hub's own installer is its package's install script: published with the
// package inside "setup.bck", started as the hub closes, it puts the package's programs in
// place of the installed ones and records that it ran.
TEST_F(AtualizacaoSistemasTeste, AtualizacaoPropriaInstalaOPacoteComOScript)
{
    // A separate install prefix under the test root, whose bin holds the 5.12 program the script
    // must replace.
    const QString prefixo = FRaiz.Sub(QStringLiteral("usr-local"));
    QDir().mkpath(prefixo + QStringLiteral("/bin"));
    const QString programa = prefixo + QStringLiteral("/bin/kvtrivenor");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SISTEMA_DEMO_5_12_PATH), programa));

    // The package as cpack lays it out, and the archive the site publishes.
    QTemporaryDir pasta;
    const QString raizPacote = pasta.filePath(QStringLiteral("kvtrivenor-9.9.9-Linux"));
    QDir().mkpath(raizPacote + QStringLiteral("/bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SISTEMA_DEMO_5_13_PATH), raizPacote + QStringLiteral("/bin/kvtrivenor")));
    // The package's top folder, kvtrivenor-9.9.9-Linux, is what the script installs from.
    const QString pacote = pasta.filePath(QStringLiteral("kvtrivenor-9.9.9-Linux.tar.gz"));
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-czf"), pacote, QStringLiteral("-C"), pasta.path(),
                                      QStringLiteral("kvtrivenor-9.9.9-Linux")});
    ASSERT_TRUE(tar.waitForFinished(60000) && tar.exitCode() == 0);
    // Named setup.exe so the hub treats the script as its installer.
    const QString script = pasta.filePath(QStringLiteral("setup.exe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/packaging/instalar-atualizacao.sh"), script));
    const QString bck = pasta.filePath(QStringLiteral("setup.bck"));
    // The archive holds only the script and the package, with no .instalacao configuration.
    ASSERT_TRUE(TArquivoBCK(bck).Copiar({script, pacote}));
    // Published directly rather than through PublicarBck, since this archive has a different
    // layout.
    Publicados[QStringLiteral("KVTrivenor")] = LerArquivo(bck);
    Site->Publicar(QStringLiteral("/instaladores/KVTrivenor/setup.bck"), Publicados[QStringLiteral("KVTrivenor")]);
    Downloads[QStringLiteral("KVTrivenor")] = Site->Endereco(QStringLiteral("/instaladores/KVTrivenor/setup.bck"));

    const auto hub = Instalar(11, QStringLiteral("KVTrivenor"), true);
    PublicarVersoes({{11, QStringLiteral("9.9.9"), {}, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}});
    // Cancel keeps the update pending, so it runs only when started below.
    Resposta = ui_hooks::RespostaCancelar;
    TAtualizacaoSistemas gerente({hub}, Origens(hub));
    gerente.Instalar({hub});
    ASSERT_TRUE(AtualizacaoKVTrivenor());

    // Given the bin folder of the prefix, so the script replaces the program there.
    IniciarAtualizacaoPropria(prefixo + QStringLiteral("/bin"));
    // The script writes its record under share in the same prefix. The test polls for it for up to
    // 30 seconds.
    const QString registro = prefixo + QStringLiteral("/share/kvtrivenor/atualizacoes.log");
    QElapsedTimer relogio;
    relogio.start();
    while (!QFileInfo::exists(registro) && relogio.elapsed() < 30000)
        QThread::msleep(100);
    const QString linhas = QString::fromUtf8(LerArquivo(registro));
    EXPECT_TRUE(linhas.contains(QStringLiteral("kvtrivenor-9.9.9-linux instalado em ") + prefixo)) << linhas.toStdString();
    // The program in the prefix now has the package's version.
    EXPECT_EQ(TArquivoExecutavel(programa).VersaoExecutavel().Texto(), QStringLiteral("5.13.0.0"));
}

// An installer runs as soon as it is downloaded: one published without its hash is not
// even asked for; the others go on, and the log says which was passed over.
TEST_F(AtualizacaoSistemasTeste, InstaladorSemHashPublicadoNaoEhBaixadoNemExecutado)
{
    LogLigado log;
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    const auto c = Instalar(3, QStringLiteral("KVC"), true);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    PublicarExe(QStringLiteral("KVA"), 0);
    PublicarBck(QStringLiteral("KVC"), 0);
    // KVA's record goes out without Sha256. KVC's gets the hash of its served archive.
    PublicarVersoes({{1, QStringLiteral("6.0"), {}, hoje, kSemSha256}, {3, QStringLiteral("6.0"), {}, hoje}});
    QStringList pedidos;
    TAtualizacaoSistemas::TOrigens origens = Origens();
    // Records each name the manager asks an address for, so the test can show KVA was never asked.
    origens.EnderecoDownload = [&](const QString &nome) {
        pedidos << nome;
        return Downloads.value(nome);
    };
    TAtualizacaoSistemas gerente({a, c}, origens);
    // Cleared after the constructor fetched the versions list, so only the installers' requests
    // remain.
    Site->LimparRequisicoes();
    gerente.Instalar({a, c});
    EXPECT_EQ(Instalacoes(), QStringList{QStringLiteral("instalado setup.exe")});
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("KVC")});
    // The site saw no request for KVA's installer at all.
    EXPECT_FALSE(Site->Requisicoes().contains(QStringLiteral("GET /instaladores/KVA.exe")));
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'|').toStdString();
    EXPECT_TRUE(log.Texto().contains(QStringLiteral("Instalador de KVA ignorado: versão publicada sem Sha256")))
        << log.Texto().toStdString();
}

// The published versions come from the customer portal over https; plain http only from
// this machine.
TEST_F(AtualizacaoSistemasTeste, PortalSemHttpsEhRecusado)
{
    const auto a = Instalar(1, QStringLiteral("KVA"), true);
    TAtualizacaoSistemas::TOrigens origens = Origens();
    // An http address on a host other than this machine. The tests' own site, also http but local,
    // is accepted.
    origens.EnderecoVersoes = QStringLiteral("http://portal.exemplo.invalid") + kVersoes;
    try {
        // The constructor refuses before any request, throwing EEnderecoRecusado.
        TAtualizacaoSistemas gerente({a}, origens);
        FAIL() << "aceito";
    } catch (const EEnderecoRecusado &e) {
        // The message separates its lines with "\r" and quotes the refused address in full, path
        // included.
        EXPECT_EQ(e.Message(), QStringLiteral("\"Prezado Cliente\"\r\rO endereço do portal do cliente não usa conexão segura "
                                              "(https) e não será acessado: http://portal.exemplo.invalid") +
                                   kVersoes +
                                   QStringLiteral("\rEntre em contato com o suporte técnico para corrigir a configuração."));
    }
}

} // namespace
