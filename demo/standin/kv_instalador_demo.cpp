// Stand-in of a suite system's installer for the demo and the update tests.
//
// What to do comes from "<program>.instalacao" beside the program (it travels inside a
// ".bck" with it), or else from the file named by KV_INSTALADOR_CONFIG; one "name=value"
// a line:
//   alvo=/path/of/the/installed/program   replaced by novo (or, without novo, touched), so
//                                          the system's program is newer afterwards
//   novo=/path/of/the/newer/program        optional; a relative path is taken from the
//                                          installer's folder (a program inside the ".bck")
//   codigo=3                               exit code (0 by default)
//   espera=2                               seconds to wait before ending (optional)
//   registro=/path/of/a/log                one line "instalado <program>" appended per run
//   sinal=9                                ends by that signal instead (a killed installer)
//   titulo=Instalador                      shows a window with this title while it works,
//   classe=TApplication                    and this class (X11: WM_CLASS), as the
//                                          catalogue names the system's installer window
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace fs = std::filesystem;

namespace {

// Long enough for the hub, which looks for the window while it waits, to see it.
constexpr int kJanelaMinimaMs = 1500;

std::map<std::string, std::string> LerConfiguracao(const std::string &programa)
{
    std::map<std::string, std::string> valores;
    std::string caminho = programa + ".instalacao";
    if (!fs::exists(caminho)) {
        const char *ambiente = std::getenv("KV_INSTALADOR_CONFIG");
        caminho = ambiente ? ambiente : "";
    }
    std::ifstream entrada(caminho);
    std::string linha;
    while (std::getline(entrada, linha)) {
        const auto igual = linha.find('=');
        if (igual != std::string::npos && igual > 0)
            valores[linha.substr(0, igual)] = linha.substr(igual + 1);
    }
    return valores;
}

int Instalar(std::map<std::string, std::string> &config, const fs::path &pasta)
{
    const std::string alvo = config["alvo"];
    if (!alvo.empty()) {
        std::error_code erro;
        if (!config["novo"].empty()) {
            // Beside, then renamed: the running old program is never written into.
            const std::string provisorio = alvo + ".novo";
            fs::copy_file(pasta / config["novo"], provisorio, fs::copy_options::overwrite_existing, erro);
            if (!erro)
                fs::rename(provisorio, alvo, erro);
        } else {
            fs::last_write_time(alvo, fs::file_time_type::clock::now(), erro);
        }
        if (erro) {
            std::fprintf(stderr, "instalador: %s: %s\n", alvo.c_str(), erro.message().c_str());
            return 2;
        }
    }
    return std::atoi(config["codigo"].c_str());
}

// Both parts of WM_CLASS, so a search by either finds the window (Qt writes its own once).
void DefinirClasseX11(QWidget &janela, const std::string &classe)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return; // no X display (offscreen): nothing to name
    const QByteArray valor = QByteArray::fromStdString(classe) + '\0' + QByteArray::fromStdString(classe) + '\0';
    xcb_connection_t *c = x11->connection();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(janela.winId()), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(valor.size()), valor.constData());
    xcb_flush(c);
}

// The installer's window stays up while it waits and works; the code is the installation's.
int InstalarComJanela(int argc, char **argv, std::map<std::string, std::string> &config, const fs::path &pasta)
{
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string classe = config["classe"].empty() ? "TApplication" : config["classe"];
    QApplication::setApplicationName(QString::fromStdString(classe));
    QWidget janela;
    janela.setWindowTitle(QString::fromStdString(config["titulo"]));
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLabel(QStringLiteral("Instalando a nova versão..."), &janela));
    janela.resize(320, 120);
    DefinirClasseX11(janela, classe);
    janela.show();

    int codigo = 0;
    const int espera = std::max(kJanelaMinimaMs, std::atoi(config["espera"].c_str()) * 1000);
    QTimer::singleShot(espera, &app, [&] {
        codigo = Instalar(config, pasta);
        app.quit();
    });
    app.exec();
    return codigo;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string programa = fs::absolute(argv[0]).string();
    auto config = LerConfiguracao(programa);
    if (!config["registro"].empty()) {
        std::ofstream registro(config["registro"], std::ios::app);
        registro << "instalado " << fs::path(programa).filename().string() << "\n";
    }
    if (!config["sinal"].empty())
        std::raise(std::atoi(config["sinal"].c_str()));
    const fs::path pasta = fs::path(programa).parent_path();
    if (!config["titulo"].empty())
        return InstalarComJanela(argc, argv, config, pasta);
    if (!config["espera"].empty())
        std::this_thread::sleep_for(std::chrono::seconds(std::atoi(config["espera"].c_str())));
    return Instalar(config, pasta);
}
