/*
 * Shared machinery for the launch tests: a poll loop, a private Xvfb server that DISPLAY points at
 * while the object lives, copies of the demo program installed next to a side file naming the
 * window to open, and a start log whose path launched programs find in an environment variable.
 * LancamentoTeste::SetUp prepares the application folders and then creates the log under the
 * temporary root. TearDown drops the catalogue before the log, and the log's destructor sends
 * SIGTERM to every PID it lists.
 */
#include "lancamento_teste.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "systems/provedores_sistemas.h"
#include "common/tabelas_catalogo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

namespace {

// This binary's tests also open real X11 windows in the test process (the hub's own
// windows): Qt must reach the X server instead of drawing offscreen. Set before main
// builds the application object.
const bool kPlataformaX11 = [] {
    // Without DISPLAY the variable is left alone, so xcb is never forced where no server exists;
    // the X tests skip themselves through TemDisplay.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}();

// RegistroInicios sets this to the log path in its constructor and removes it in its destructor.
constexpr const char *kVariavelRegistro = "KV_SISTEMA_DEMO_REGISTRO";

} // namespace

bool TemDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// The condition is tried before any sleep, so one already true returns at once; with the default
// 15000 ms and 20 ms sleeps that is about 750 tries.
bool Esperar(const std::function<bool()> &Condicao, int Milissegundos)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!Condicao()) {
        if (relogio.elapsed() > Milissegundos)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// -displayfd 1 makes Xvfb print its display number on its standard output, which is read below;
// TCP listening is turned off.
TelaPropria::TelaPropria()
{
    // Xvfb picks a free display and writes its number once it accepts clients.
    FServidor.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                     QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // On failure FPronta stays false and DISPLAY is untouched, so the fixture skips.
    if (!FServidor.waitForStarted(10000))
        return;
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    // Each wait lasts at most 500 ms, so the 20 s deadline and Xvfb exiting early are noticed
    // promptly.
    while (!saida.contains('\n') && relogio.elapsed() < 20000 && FServidor.state() == QProcess::Running)
        if (FServidor.waitForReadyRead(500))
            saida += FServidor.readAllStandardOutput();
    // Output "99\n" gives numero "99" and DISPLAY ":99".
    const QByteArray numero = saida.trimmed();
    if (numero.isEmpty())
        return;
    FDisplayAnterior = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":" + numero);
    FPronta = true;
}

TelaPropria::~TelaPropria()
{
    // DISPLAY is restored only if it was changed; the server gets SIGTERM and is killed after 10
    // s.
    if (FPronta)
        qputenv("DISPLAY", FDisplayAnterior);
    if (FServidor.state() != QProcess::NotRunning) {
        FServidor.terminate();
        if (!FServidor.waitForFinished(10000)) {
            FServidor.kill();
            FServidor.waitForFinished();
        }
    }
}

// An empty pair comes back when no catalogue is registered or no row matches.
JanelaCatalogo JanelaPrincipal(int32_t Codigo, TPlataforma Plataforma)
{
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    if (!catalogo)
        return {};
    for (const TDadosJanelaSistema &linha : catalogo->Tabelas().Janelas)
        if (linha.CodigoSistema == Codigo && linha.Plataforma == Plataforma && !linha.Atualizacao)
            return {linha.Classe, linha.Titulo};
    return {};
}

QString InstalarSubstituto(const QString &Pasta, const QString &Programa, const JanelaCatalogo &Janela)
{
    const QString pasta = caminhos::Juntar(DiretorioFabricante()->Caminho(), Pasta);
    QDir().mkpath(pasta);
    const QString programa = caminhos::Juntar(pasta, Programa);
    // QFile::copy does not overwrite, so an earlier copy is removed first.
    QFile::remove(programa);
    EXPECT_TRUE(QFile::copy(QStringLiteral(KV_SISTEMA_DEMO_PATH), programa));
    QFile janela(programa + QStringLiteral(".janela"));
    EXPECT_TRUE(janela.open(QIODevice::WriteOnly));
    // In UTF-8 so accented titles survive; nome is the folder name.
    janela.write(QStringLiteral("classe=%1\ntitulo=%2\nnome=%3\n").arg(Janela.Classe, Janela.Titulo, Pasta).toUtf8());
    return programa;
}

// A log left by an earlier run is deleted so only this fixture's starts count.
RegistroInicios::RegistroInicios(const QString &Caminho) : FCaminho(Caminho)
{
    QFile::remove(FCaminho);
    qputenv(kVariavelRegistro, FCaminho.toUtf8());
}

RegistroInicios::~RegistroInicios()
{
    qunsetenv(kVariavelRegistro);
    // Started detached, so they are no children of ours to reap: ask each to end.
    for (qint64 pid : Pids())
        ::kill(static_cast<pid_t>(pid), SIGTERM);
}

QStringList RegistroInicios::Linhas() const
{
    QFile f(FCaminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped, so a trailing newline adds no entry.
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QList<qint64> RegistroInicios::Pids() const
{
    QList<qint64> pids;
    for (const QString &linha : Linhas())
        if (const qint64 pid = linha.section(u' ', 0, 0).toLongLong(); pid > 0)
            pids << pid;
    return pids;
}

void LancamentoTeste::SetUp()
{
    ConfigurarPastasAplicacao();
    FInicios = std::make_unique<RegistroInicios>(FRaiz.Sub(QStringLiteral("inicios.txt")));
}

void LancamentoTeste::TearDown()
{
    FCatalogo.reset();
    FInicios.reset();
}

void LancamentoTeste::CarregarCatalogo(bool Arquivo)
{
    // Built only once per fixture, so later calls reload the same object and system pointers stay
    // comparable.
    if (!FCatalogo) {
        FCatalogo = std::make_shared<TCatalogoSistemas>();
        RegistrarCatalogoSistemas(FCatalogo);
        FCatalogo->Preparar(TListasImagensSistemas::Criar());
    }
    if (Arquivo)
        ASSERT_TRUE(FCatalogo->Recarregar());
    else
        FCatalogo->UsarCatalogoPadrao();
}

void AbrirSistema(ISistema &Sistema)
{
    if (Sistema.Executando())
        Sistema.Focar();
    else
        Sistema.Executar();
}
