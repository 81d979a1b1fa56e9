/*
 * Covers the cloud launch path: the remote-desktop file lines and name, the per-launch private
 * file, running the configured client program, and turning its exit code and output into a reason.
 * LancamentoNuvem points the Nuvem/ClienteDesktopRemoto setting at a shell script. The script
 * records its arguments, standard input, a copy of the file and its pid in the gravacao folder,
 * then sleeps. Tests wait for the pronto marker before reading these records. TearDown kills the
 * recorded pid so a sleeping script never outlives its test.
 */
#include "nuvem_teste.h"

#include "cloud/arquivo_rdp.h"
#include "cloud/cliente_desktop_remoto.h"
#include "cloud/lancamento_nuvem.h"
#include "cloud/motivo_falha_conexao.h"
#include "cloud/pergunta_credenciais.h"
#include "foundation/settings/configuracoes.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/caixa_mensagem.h"
#include "support/log_teste.h"

#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <sys/stat.h>

namespace {

// Polls until the condition holds or the limit passes.
bool Esperar(const std::function<bool()> &Condicao, int Ms = 15000)
{
    // Checks every 20 ms without processing Qt events, so the condition must come from outside the
    // event loop, such as files the child process writes. It returns false once Ms (15 s by
    // default) has passed.
    QElapsedTimer relogio;
    relogio.start();
    while (!Condicao()) {
        if (relogio.elapsed() > Ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Returns an empty array when the file cannot be opened, so a missing record reads as empty text.
QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LancamentoNuvem : public NuvemTeste
{
protected:
    void SetUp() override
    {
        NuvemTeste::SetUp();
        // Each test records into its own folder under FRaiz.
        FGravacao = FRaiz.Sub(QStringLiteral("gravacao"));
        QDir().mkpath(FGravacao);
    }
    void TearDown() override
    {
        bool ok = false;
        // Kills only when the pid file parses to a positive number, since kill with 0 or a
        // negative pid targets process groups. When no script ran, nothing is killed.
        const int pid = Ler(FGravacao + QStringLiteral("/pid")).trimmed().toInt(&ok);
        if (ok && pid > 0)
            ::kill(pid, SIGKILL);
    }

    // A stand-in client that records its arguments, standard input, a copy of the file and
    // its process id, then stays (Segundos) so its process can be looked at.
    void ClienteGravador(int Saida = 0, int Segundos = 0, const QString &Erro = QStringLiteral("falha simulada"))
    {
        // The text written here is what the script later copies to standard error, playing the
        // client's output lines.
        FRaiz.WriteFile(QStringLiteral("gravacao-erro.txt"), Erro.toUtf8());
        // The placeholders are %1 the record folder, %2 the sleep seconds, %3 the exit code and %4
        // the error file. The pid goes to a temporary name and is then moved, so a reader never
        // sees it half written. $1 is the file path, copied before the launcher removes it.
        // Standard input is read until closed, and pronto is touched only afterwards.
        const QString script = FRaiz.WriteFile(
            QStringLiteral("bin/cliente-gravador"),
            QStringLiteral("#!/bin/sh\n"
                           "d='%1'\n"
                           "echo $$ > \"$d/pid.tmp\"; mv \"$d/pid.tmp\" \"$d/pid\"\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args\"\n"
                           "cat \"$1\" > \"$d/arquivo\"\n"
                           "cat > \"$d/entrada\"\n"
                           "cat '%4' >&2\n"
                           "touch \"$d/pronto\"\n"
                           "sleep %2\n"
                           "exit %3\n")
                .arg(FGravacao)
                .arg(Segundos)
                .arg(Saida)
                .arg(FRaiz.Sub(QStringLiteral("gravacao-erro.txt")))
                .toUtf8());
        ::chmod(QFile::encodeName(script).constData(), 0755);
        // From here on every launch runs this script instead of the configured client.
        Configuracoes().Gravar(QStringLiteral("Nuvem"), QStringLiteral("ClienteDesktopRemoto"), script);
    }
    // Reads one record from the gravacao folder as UTF-8 text; a missing record gives an empty
    // string.
    QString Gravado(const char *Nome) const { return QString::fromUtf8(Ler(FGravacao + QLatin1Char('/') + QLatin1String(Nome))); }

    QString FGravacao;
};

} // namespace

// With user and domain set there are 31 lines, and username and domain come first. Clearing both
// leaves 29, and redirectclipboard moves up to the first line.
TEST(ArquivoDesktopRemoto, TheLinesFollowTheFixedOrderAndSkipAnEmptyUserOrDomain)
{
    TValoresDesktopRemoto v{QStringLiteral("APP"), QStringLiteral("srv"), 3390, QStringLiteral("dom"),
                            QStringLiteral("joão"), QStringLiteral("/x")};
    const QStringList linhas = LinhasArquivoDesktopRemoto(v);
    ASSERT_EQ(linhas.size(), 31);
    EXPECT_EQ(linhas[0], QStringLiteral("username:s:joão"));
    EXPECT_EQ(linhas[1], QStringLiteral("domain:s:dom"));
    EXPECT_EQ(linhas[15], QStringLiteral("server port:i:3390"));
    EXPECT_EQ(linhas[23], QStringLiteral("full address:s:srv"));
    EXPECT_EQ(linhas[24], QStringLiteral("alternate shell:s:||APP"));
    EXPECT_EQ(linhas[25], QStringLiteral("remoteapplicationprogram:s:||APP"));
    EXPECT_EQ(linhas[26], QStringLiteral("remoteapplicationname:s:APP"));
    EXPECT_EQ(linhas[27], QStringLiteral("remoteapplicationcmdline:s:/x"));
    EXPECT_EQ(linhas[28], QStringLiteral("workspace id:s:srv"));
    EXPECT_EQ(linhas[30], QStringLiteral("loadbalanceinfo:s:tsv://MS Terminal Services Plugin.1.QuickSessionCollection"));
    v.Usuario.clear();
    v.Dominio.clear();
    const QStringList menos = LinhasArquivoDesktopRemoto(v);
    ASSERT_EQ(menos.size(), 29);
    EXPECT_EQ(menos[0], QStringLiteral("redirectclipboard:i:1"));
}

TEST(ArquivoDesktopRemoto, AValueWithAControlCharacterIsRefused)
{
    // Four values with CR, LF or tab are each put into every one of the five fields. All 20
    // combinations must throw.
    const QString injecoes[] = {QStringLiteral("srv\r\n/cert:ignore"), QStringLiteral("srv\n/cert-ignore"),
                                QStringLiteral("a\rb"), QStringLiteral("tab\there")};
    for (const QString &injecao : injecoes) {
        for (int campo = 0; campo < 5; ++campo) {
            TValoresDesktopRemoto v{QStringLiteral("APP"), QStringLiteral("srv"), 1, QStringLiteral("d"),
                                    QStringLiteral("u"), QString()};
            // campo 0 to 4 picks Aplicacao, Servidor, Dominio, Usuario or Parametro in this order.
            QString *alvos[] = {&v.Aplicacao, &v.Servidor, &v.Dominio, &v.Usuario, &v.Parametro};
            *alvos[campo] = injecao;
            EXPECT_THROW(LinhasArquivoDesktopRemoto(v), EValorDesktopRemotoInvalido) << campo << injecao.toStdString();
        }
    }
}

TEST(ArquivoDesktopRemoto, TheFileNameIsCleanedOfSeparatorsAndParentSteps)
{
    EXPECT_EQ(NomeArquivoDesktopRemoto(QStringLiteral("../../x")), QStringLiteral("____x.rdp"));
    // For each input, however odd, the result has no separator and no "..", and it ends in .rdp.
    // The empty input gives just ".rdp", as checked below.
    for (const QString &nome : {QStringLiteral("../../x"), QStringLiteral("a/b\\c"), QStringLiteral(".."), QString()}) {
        const QString limpo = NomeArquivoDesktopRemoto(nome);
        EXPECT_FALSE(limpo.contains(QLatin1Char('/')) || limpo.contains(QLatin1Char('\\')) || limpo.contains(QStringLiteral("..")))
            << limpo.toStdString();
        EXPECT_TRUE(limpo.endsWith(QStringLiteral(".rdp")));
    }
    EXPECT_EQ(NomeArquivoDesktopRemoto(QStringLiteral("APP-1234")), QStringLiteral("APP-1234.rdp"));
    EXPECT_EQ(NomeArquivoDesktopRemoto(QString()), QStringLiteral(".rdp"));
}

TEST_F(LancamentoNuvem, TheFileIsAPrivateUtf8FileOfItsOwnPerLaunch)
{
    // Non-ASCII application and user names test the file's encoding.
    TConfiguracaoNuvemManual c(FFolha, QStringLiteral("Gestão"), QStringLiteral("srv"), 1, QString(),
                               QStringLiteral("Conceição"), QString());
    const QString pasta = FRaiz.Sub(QStringLiteral("tmp"));
    // Two writes into the same folder must give different paths. The first is still named
    // Gestão.rdp, so launches do not collide.
    const QString primeiro = GravarArquivoConfiguracao(c, pasta);
    const QString segundo = GravarArquivoConfiguracao(c, pasta);
    EXPECT_NE(primeiro, segundo) << "a second launch never meets the first one's file";
    EXPECT_EQ(QFileInfo(primeiro).fileName(), QStringLiteral("Gestão.rdp"));
    struct stat st{};
    // lstat does not follow links, so the mode checked is the path's own. Only the owner may read
    // or write it.
    ASSERT_EQ(::lstat(QFile::encodeName(primeiro).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QByteArray bytes = Ler(primeiro);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "FreeRDP reads a file without a byte-order mark as UTF-8";
    // The first line is the user, in UTF-8 bytes and ending in CRLF.
    EXPECT_TRUE(bytes.startsWith("username:s:Concei\xC3\xA7\xC3\xA3o\r\n"));
    EXPECT_TRUE(bytes.contains("remoteapplicationname:s:Gest\xC3\xA3o\r\n"));
    // Deleting the first file removes its folder too and leaves the second launch's file in place.
    ApagarArquivoDesktopRemoto(primeiro);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(primeiro).absolutePath())) << "its folder goes with it";
    EXPECT_TRUE(QFileInfo::exists(segundo));
}

TEST_F(LancamentoNuvem, TheClientGetsTheFileTheDomainAndThePasswordOnlyOnItsInput)
{
    // The script stays 30 s so its /proc entries can still be read after pronto.
    ClienteGravador(0, 30);
    TConfiguracaoNuvemManual c(FFolha, QStringLiteral("APP"), QStringLiteral("srv"), 3390, QStringLiteral("dom.exemplo"),
                               QStringLiteral("u"), QStringLiteral("S3gredo!")); // typed, not yet stored
    QElapsedTimer relogio;
    relogio.start();
    LancarConfiguracaoNuvem(c);
    // LancarConfiguracaoNuvem returns only after kEsperaLeituraArquivoMs, with 100 ms slack for
    // timer resolution.
    EXPECT_GE(relogio.elapsed(), kEsperaLeituraArquivoMs - 100) << "the file stays while the client reads it";

    ASSERT_TRUE(Esperar([&] { return QFile::exists(FGravacao + QStringLiteral("/pronto")); }));
    const QStringList args = Gravado("args").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly three arguments: the file, /v: with the domain, and /from-stdin:force. The password
    // never appears among them.
    ASSERT_EQ(args.size(), 3);
    EXPECT_TRUE(args[0].endsWith(QStringLiteral("/APP.rdp")));
    EXPECT_EQ(args[1], QStringLiteral("/v:dom.exemplo"));
    EXPECT_EQ(args[2], QStringLiteral("/from-stdin:force"));
    // The password reaches the client only on standard input, followed by a newline.
    EXPECT_EQ(Gravado("entrada"), QStringLiteral("S3gredo!\n"));
    EXPECT_TRUE(Gravado("arquivo").contains(QStringLiteral("full address:s:srv\r\n")));
    EXPECT_FALSE(QFile::exists(args[0])) << "removed once read";
    EXPECT_EQ(TCredenciais::Ler(QStringLiteral("dom.exemplo"))->Senha, QStringLiteral("S3gredo!")) << "stored first";

    const QString pid = Gravado("pid").trimmed();
    // On Linux, /proc exposes a process's command line and environment. Neither may contain the
    // password, and both must be readable so the check means something.
    for (const char *nome : {"cmdline", "environ"}) {
        const QByteArray conteudo = Ler(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(nome)));
        EXPECT_FALSE(conteudo.isEmpty()) << nome;
        EXPECT_FALSE(conteudo.contains("S3gredo!")) << nome;
    }
}

TEST_F(LancamentoNuvem, WithoutAStoredPasswordTheUserIsAskedAndCancelLaunchesNothing)
{
    ClienteGravador();
    // A PADRÃO configuration with no password, so the launch must ask for one.
    TConfiguracaoNuvem padrao(FFolha, QStringLiteral("u"), QString());
    QString perguntado;
    DefinirPerguntaCredenciais([&](const QString &Sistema, QString &, QString &) {
        perguntado = Sistema;
        return false;
    });
    // Declining the question must stop before any client starts. The 300 ms pause gives a wrongly
    // started script time to leave its args record.
    LancarConfiguracaoNuvem(padrao);
    EXPECT_EQ(perguntado, QStringLiteral("Folha Nuvem"));
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(FGravacao + QStringLiteral("/args")));

    DefinirPerguntaCredenciais([&](const QString &, QString &Usuario, QString &Senha) {
        Usuario = QStringLiteral("digitado");
        Senha = QStringLiteral("perguntada");
        return true;
    });
    // An accepted answer is passed on standard input, and nothing from the question is stored.
    LancarConfiguracaoNuvem(padrao);
    ASSERT_TRUE(Esperar([&] { return QFile::exists(FGravacao + QStringLiteral("/pronto")); }));
    EXPECT_EQ(Gravado("entrada"), QStringLiteral("perguntada\n"));
    EXPECT_FALSE(TCredenciais::Ler(QStringLiteral("dominio.exemplo"))) << "nothing asked is stored";
}

TEST_F(LancamentoNuvem, AMissingOrFailingClientIsReportedWithItsPackageOrItsOutput)
{
    TConfiguracaoNuvemManual c(FFolha, QStringLiteral("APP"), QStringLiteral("srv"), 1, QStringLiteral("d"),
                               QStringLiteral("u"), QStringLiteral("p"));
    // A program name that cannot be found. The error names the package to install.
    Configuracoes().Gravar(QStringLiteral("Nuvem"), QStringLiteral("ClienteDesktopRemoto"), QStringLiteral("xfreerdp-que-nao-existe"));
    try {
        LancarConfiguracaoNuvem(c);
        ADD_FAILURE() << "a missing client must be reported";
    } catch (const EClienteDesktopRemoto &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("freerdp2-x11"))) << e.what();
    }

    // The script exits at once with code 3. The message then names the configured program and the
    // code, not its standard error.
    ClienteGravador(3);
    try {
        LancarConfiguracaoNuvem(c);
        ADD_FAILURE() << "a client failing at once must be reported";
    } catch (const EClienteDesktopRemoto &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("\"Prezado Cliente\"\r\rA conexão em Nuvem falhou: o programa de conexão \"")
                                   + Configuracoes().Texto(QStringLiteral("Nuvem"), QStringLiteral("ClienteDesktopRemoto"))
                                   + QStringLiteral("\" terminou com o código 3. Os detalhes estão no log do KVTrivenor."));
        EXPECT_FALSE(e.Message().contains(QStringLiteral("falha simulada"))) << "the client's lines go to the log only";
    }
    const QStringList args = Gravado("args").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(args.isEmpty());
    // The file is deleted even when the client fails.
    EXPECT_FALSE(QFile::exists(args[0])) << "the file goes after a failure too";
}

TEST_F(LancamentoNuvem, AnInjectedValueLaunchesNothing)
{
    ClienteGravador();
    // CR and LF in the server make the file build throw before anything else happens.
    TConfiguracaoNuvemManual c(FFolha, QStringLiteral("APP"), QStringLiteral("srv\r\n/cert:ignore"), 1,
                               QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_THROW(LancarConfiguracaoNuvem(c), EValorDesktopRemotoInvalido);
    // Nothing is stored under the domain, and after 200 ms no client has run.
    EXPECT_FALSE(TCredenciais::Ler(QStringLiteral("d")));
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(FGravacao + QStringLiteral("/args")));
}

// Lines xfreerdp 2.11 wrote on this machine for an address that does not resolve and for a
// closed port.
const char kLinhaDns[] = "[04:52:25:996] [7581:7594] [ERROR][com.freerdp.core] - freerdp_tcp_is_hostname_resolvable:"
                         "freerdp_set_last_error_ex ERRCONNECT_DNS_NAME_NOT_FOUND [0x00020005]";
const char kLinhasPortaFechada[] =
    "[04:52:31:605] [7806:7817] [ERROR][com.freerdp.core.transport] - BIO_should_retry returned a system error 32: Broken pipe\n"
    "[04:52:31:608] [7806:7817] [ERROR][com.freerdp.core] - transport_write:freerdp_set_last_error_ex "
    "ERRCONNECT_CONNECT_TRANSPORT_FAILED [0x0002000D]\n"
    "[04:52:31:663] [7806:7817] [ERROR][com.freerdp.core] - freerdp_post_connect failed";
// A logon-failure line. Below it is paired with exit code 1 to show that the output decides over
// the code.
const char kLinhaSenha[] = "[10:00:00:000] [1:2] [ERROR][com.freerdp.core] - nla_recv_pdu:freerdp_set_last_error_ex "
                           "ERRCONNECT_LOGON_FAILURE [0x00020014]";

TEST(MotivoFalhaConexao, TheClientsLinesOrExitCodeBecomeAReasonInPortuguese)
{
    const QString senha = QStringLiteral("o usuário ou a senha não foram aceitos pelo servidor. Confira-os na "
                                         "configuração em Nuvem.");
    const QString semResposta = QStringLiteral("o servidor não respondeu. Confira o servidor, a porta e a conexão com "
                                               "a Internet.");
    struct Caso
    {
        int codigo;
        const char *saida;
        QString motivo;
    };
    // Exit code 131 appears with three different outputs and gives three reasons, so the output
    // chooses among them. An empty output gives the generic connect reason. Code 3 with
    // unrecognised text falls back to naming the program and its code.
    const Caso casos[] = {
        {134, "", senha},
        {154, "", senha},
        {1, kLinhaSenha, senha}, // the line names it even when the code does not
        {140, kLinhaDns, QStringLiteral("o endereço do servidor não foi encontrado. Confira o servidor e a conexão "
                                        "com a Internet.")},
        {147, kLinhasPortaFechada, QStringLiteral("a conexão com o servidor foi recusada ou interrompida. Confira o "
                                                  "servidor e a porta.")},
        {131, "connect: Connection refused", QStringLiteral("o servidor recusou a conexão. Confira o servidor e a porta.")},
        {131, "[ERROR] - connect to 10.0.0.9:3389 timed out", semResposta},
        {131, "", QStringLiteral("não foi possível conectar ao servidor. Confira o servidor, a porta e a conexão com a "
                                 "Internet.")},
        {133, "ERRCONNECT_SECURITY_NEGO_CONNECT_FAILED [0x0002000C]",
         QStringLiteral("não foi possível estabelecer uma conexão segura com o servidor. Confira o servidor e a porta.")},
        {135, "", QStringLiteral("o usuário está bloqueado ou desativado no servidor. Procure o suporte.")},
        {148, "", QStringLiteral("a senha expirou e precisa ser trocada. Procure o suporte.")},
        {144, "", QStringLiteral("o usuário não tem permissão de acesso a este sistema. Procure o suporte.")},
        {3, "falha simulada", QStringLiteral("o programa de conexão \"xfreerdp\" terminou com o código 3. Os detalhes "
                                             "estão no log do KVTrivenor.")},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(MotivoFalhaConexao(QStringLiteral("xfreerdp"), caso.codigo, QString::fromUtf8(caso.saida)), caso.motivo)
            << caso.codigo << " " << caso.saida;
}

TEST_F(LancamentoNuvem, TheFailureBoxShowsTheReasonAndTheLogKeepsTheClientsLines)
{
    // log gathers the log text for the last check, where the client's lines must appear.
    LogLigado log;
    // Exit code 134 with the logon-failure line on standard error.
    ClienteGravador(134, 0, QString::fromUtf8(kLinhaSenha));
    TConfiguracaoNuvemManual c(FFolha, QStringLiteral("APP"), QStringLiteral("srv"), 1, QStringLiteral("d"),
                               QStringLiteral("u"), QStringLiteral("p"));
    // The application's real message box replaces any hook, so what the user would see is on
    // screen.
    InstalarCaixaMensagemAplicacao();
    QString mostrado;
    // Polled until the box is up; the box is closed whatever it shows, so the test cannot hang.
    QTimer olhar;
    olhar.setInterval(20);
    // Every 20 ms it looks for a visible modal dialog. Once found, the timer stops, the dialog's
    // picture is saved and its text label is read. The accept is queued with a zero timer so it
    // runs after this handler returns.
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        auto *caixa = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible())
            return;
        olhar.stop();
        const QString pasta = QStringLiteral(KV_SCREENSHOTS_DIR "/../test/screenshots");
        QDir().mkpath(pasta);
        caixa->grab().save(pasta + QStringLiteral("/nuvem-falha-depois.png"));
        if (const auto *texto = caixa->findChild<QLabel *>(QStringLiteral("rotuloTexto")))
            mostrado = texto->text().remove(QChar(0x200B)); // the break marks after separators
        QTimer::singleShot(0, caixa, &QDialog::accept);
    });
    olhar.start();
    // As the main window reports a launch that failed.
    try {
        LancarConfiguracaoNuvem(c);
        ADD_FAILURE() << "the failed client must be reported";
    } catch (const Exception &e) {
        ui_hooks::MostrarCaixaMensagem(e.Message(), QString(), ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
    }
    // Clears what InstalarCaixaMensagemAplicacao set, so later tests do not open real boxes.
    ui_hooks::DefinirCaixaMensagem({});
    EXPECT_TRUE(mostrado.contains(QStringLiteral("A conexão em Nuvem falhou: o usuário ou a senha não foram aceitos "
                                                 "pelo servidor.")))
        << mostrado.toStdString();
    // The box shows only the reason in Portuguese, without the client's error codes or name.
    EXPECT_FALSE(mostrado.contains(QStringLiteral("ERRCONNECT"))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("freerdp"))) << mostrado.toStdString();
    EXPECT_TRUE(log.Texto().contains(QStringLiteral("ERRCONNECT_LOGON_FAILURE"))) << "the log keeps the client's lines";
}
