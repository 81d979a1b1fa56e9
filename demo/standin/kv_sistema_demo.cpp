// Stand-in of one of the suite's programs for the demo and the launch tests: one top-level
// window with the class and title by which the hub recognises that program running.
//
// What to show comes from the file "<program>.janela" beside the program (UTF-8, one
// "name=value" a line):
//   classe=TfrmPrincipalKVDPessoal   window class (X11: the class part of WM_CLASS)
//   titulo=KVDPessoal                window title, exactly
//   nome=Departamento Pessoal        text under the picture (optional)
//   imagem=kvdpessoal.bmp            picture, relative to the file's folder (optional)
// "<program>" is the path the program was started by, so one build copied or linked
// under each system's folder reads that folder's file. Without the file the names come
// from the program's own name: class "TfrmPrincipal<name>", title "<name>".
//
// Ends when its window is closed, on SIGTERM/SIGINT, or after --sair-apos=N seconds.
// When KV_SISTEMA_DEMO_REGISTRO names a file, the program appends "<pid> <title>" to it
// as it starts, before its window exists, so a test can count the starts.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

struct Janela
{
    QString classe;
    QString titulo;
    QString nome;
    QString imagem; // absolute path, or empty
};

// The path we were started by (argv[0] made absolute): unlike the resolved
// /proc/self/exe it names the symlink when the program is linked into a system folder.
QString CaminhoInvocado(const char *argv0)
{
    return QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
}

Janela LerJanela(const QString &programa)
{
    Janela j;
    const QFileInfo info(programa);
    QString base = info.fileName();
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        base.chop(4);
    j.classe = QStringLiteral("TfrmPrincipal") + base;
    j.titulo = base;
    j.nome = base;

    QFile arquivo(programa + QStringLiteral(".janela"));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return j;
    QTextStream in(&arquivo);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        const QString chave = linha.left(igual).trimmed();
        // Values are taken as written: a title must match to the last blank.
        const QString valor = linha.mid(igual + 1);
        if (chave == QLatin1String("classe"))
            j.classe = valor;
        else if (chave == QLatin1String("titulo"))
            j.titulo = valor;
        else if (chave == QLatin1String("nome"))
            j.nome = valor;
        else if (chave == QLatin1String("imagem") && !valor.isEmpty())
            j.imagem = info.dir().absoluteFilePath(valor);
    }
    return j;
}

// Qt 6.4 on xcb writes WM_CLASS once, when the native window is made, as the "-name"
// argument or RESOURCE_NAME or the program's base name, then the application name.
// The search matches either part exactly, so both are written here: the instance is the
// program's base name, the class the catalogue's class.
void DefinirClasseX11(QWidget &janela, const QString &instancia, const QString &classe)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return; // another platform plugin (offscreen): there is no X window to name
    const QByteArray valor = instancia.toLocal8Bit() + '\0' + classe.toLocal8Bit() + '\0';
    xcb_connection_t *c = x11->connection();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(janela.winId()), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(valor.size()), valor.constData());
    xcb_flush(c);
}

// SIGTERM and SIGINT end the event loop through a pipe, the only safe way out of a
// signal handler.
int gPipeSinal[2] = {-1, -1};

void AoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(gPipeSinal[1], &c, 1);
}

void InstalarSinais(QApplication &app)
{
    if (::pipe2(gPipeSinal, O_CLOEXEC) != 0)
        return;
    struct sigaction acao = {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
    auto *notificador = new QSocketNotifier(gPipeSinal[0], QSocketNotifier::Read, &app);
    QObject::connect(notificador, &QSocketNotifier::activated, &app, &QApplication::quit);
}

int SegundosParaSair(const QStringList &args)
{
    for (const QString &a : args)
        if (a.startsWith(QLatin1String("--sair-apos=")))
            return a.mid(12).toInt();
    return 0;
}

// The address a chat client is started with ("--url='ADDRESS'", quotes doubled inside),
// shown under the name when this program stands in for the chat client.
QString EnderecoChat(const QStringList &args)
{
    for (const QString &a : args)
        if (a.startsWith(QLatin1String("--url="))) {
            QString valor = a.mid(6);
            if (valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\'')))
                valor = valor.mid(1, valor.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            return valor;
        }
    return {};
}

void RegistrarInicio(const Janela &j)
{
    const QString caminho = qEnvironmentVariable("KV_SISTEMA_DEMO_REGISTRO");
    if (caminho.isEmpty())
        return;
    QFile registro(caminho);
    if (registro.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        registro.write(QByteArray::number(QCoreApplication::applicationPid()) + ' ' + j.titulo.toUtf8() + '\n');
}

} // namespace

int main(int argc, char **argv)
{
    const QString programa = CaminhoInvocado(argv[0]);
    const Janela j = LerJanela(programa);

    // The hub recognises programs by their X11 windows: a platform inherited from the
    // starting process (the tests run offscreen) must not make this one windowless.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The class part Qt itself writes, should the property below ever be rewritten.
    QApplication::setApplicationName(j.classe);
    InstalarSinais(app);
    RegistrarInicio(j);

    QWidget janela;
    janela.setWindowTitle(j.titulo);
    janela.setStyleSheet(QStringLiteral("background: #F5F8FC; color: #16263A;"));
    auto *layout = new QVBoxLayout(&janela);
    auto *figura = new QLabel(&janela);
    figura->setAlignment(Qt::AlignCenter);
    if (!j.imagem.isEmpty())
        figura->setPixmap(QPixmap(j.imagem));
    auto *nome = new QLabel(j.nome, &janela);
    nome->setAlignment(Qt::AlignCenter);
    QFont fonte = nome->font();
    fonte.setPointSize(fonte.pointSize() + 4);
    fonte.setBold(true);
    nome->setFont(fonte);
    auto *aviso = new QLabel(QStringLiteral("Programa de demonstração"), &janela);
    aviso->setAlignment(Qt::AlignCenter);
    layout->addWidget(figura);
    layout->addWidget(nome);
    if (const QString endereco = EnderecoChat(QApplication::arguments()); !endereco.isEmpty()) {
        auto *rotulo = new QLabel(endereco, &janela);
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setWordWrap(true);
        rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(rotulo);
    }
    layout->addWidget(aviso);
    janela.resize(360, 240);

    DefinirClasseX11(janela, QFileInfo(programa).fileName(), j.classe);
    janela.show();

    if (const int segundos = SegundosParaSair(QApplication::arguments()); segundos > 0)
        QTimer::singleShot(segundos * 1000, &app, &QApplication::quit);
    return app.exec();
}
