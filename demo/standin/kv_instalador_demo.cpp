// Stand-in of a suite system's installer for the demo and the update tests.
//
// What to do comes from "<program>.instalacao" beside the program (it travels inside a
// ".bck" with it), or else from the file named by KV_INSTALADOR_CONFIG; one "name=value"
// a line:
//   alvo=/path/of/the/installed/program   replaced by novo (or, without novo, touched), so
//                                          the system's program is newer afterwards
//   novo=/path/of/the/newer/program        optional
//   codigo=3                               exit code (0 by default)
//   espera=2                               seconds to wait before ending (optional)
//   registro=/path/of/a/log                one line "instalado <program>" appended per run
//   sinal=9                                ends by that signal instead (a killed installer)
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace fs = std::filesystem;

static std::map<std::string, std::string> LerConfiguracao(const std::string &programa)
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

int main(int, char **argv)
{
    const std::string programa = fs::absolute(argv[0]).string();
    auto config = LerConfiguracao(programa);
    if (!config["registro"].empty()) {
        std::ofstream registro(config["registro"], std::ios::app);
        registro << "instalado " << fs::path(programa).filename().string() << "\n";
    }
    if (!config["sinal"].empty())
        std::raise(std::atoi(config["sinal"].c_str()));
    if (!config["espera"].empty())
        std::this_thread::sleep_for(std::chrono::seconds(std::atoi(config["espera"].c_str())));
    const std::string alvo = config["alvo"];
    if (!alvo.empty()) {
        std::error_code erro;
        if (!config["novo"].empty()) {
            // Beside, then renamed: the running old program is never written into.
            const std::string provisorio = alvo + ".novo";
            fs::copy_file(config["novo"], provisorio, fs::copy_options::overwrite_existing, erro);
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
