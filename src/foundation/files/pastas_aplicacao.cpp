#include "foundation/files/pastas_aplicacao.h"

#include "foundation/files/diretorio.h"
#include "foundation/paths.h"
#include "platform/known_folders.h"

#include <mutex>

namespace {

const QString kFabricante = QStringLiteral("Kavelin Zizavidadav");

struct Pastas
{
    IDiretorioPtr programas, programas32, fabricante, fabricante32, fdb, fdb32, dadosComuns, dadosFabricante,
        dadosAplicacao, dadosKVDPessoal, temporario;
};

std::mutex g_mutex;
Pastas g_pastas;
bool g_configuradas = false;

IDiretorioPtr Criar(const QString &caminho) { return std::make_shared<TDiretorio>(caminho); }

QString Conhecida(platform::KnownFolder pasta)
{
    return QString::fromStdString(platform::KnownFolderPath(pasta));
}

Pastas Montar()
{
    Pastas p;
    p.programas = Criar(Conhecida(platform::KnownFolder::ProgramFiles));
    p.programas32 = Criar(Conhecida(platform::KnownFolder::ProgramFilesX86));
    p.fabricante = Criar(caminhos::Juntar(p.programas->Caminho(), kFabricante));
    p.fabricante32 = Criar(caminhos::Juntar(p.programas32->Caminho(), kFabricante));
    p.fdb = Criar(caminhos::Juntar(p.fabricante->Caminho(), QStringLiteral("FDB")));
    p.fdb32 = Criar(caminhos::Juntar(p.fabricante32->Caminho(), QStringLiteral("FDB")));
    p.dadosComuns = Criar(Conhecida(platform::KnownFolder::CommonAppData));
    p.dadosFabricante = Criar(caminhos::Juntar(p.dadosComuns->Caminho(), kFabricante));
    p.dadosAplicacao = Criar(caminhos::Juntar(p.dadosFabricante->Caminho(), QStringLiteral("KVTrivenor")));
    p.dadosKVDPessoal = Criar(caminhos::Juntar(p.dadosFabricante->Caminho(), QStringLiteral("KVDPessoal")));
    p.temporario = Criar(caminhos::Juntar(p.dadosAplicacao->Caminho(), QStringLiteral("Temp")));
    return p;
}

// A copy taken under the lock: start-up (or a test) may rebuild the folders while the
// file update thread reads them.
IDiretorioPtr Pasta(IDiretorioPtr Pastas::*membro)
{
    std::lock_guard lock(g_mutex);
    if (!g_configuradas) {
        // Used before start-up configured them (tests, the command-line tool): name them
        // without creating anything.
        g_pastas = Montar();
        g_configuradas = true;
    }
    return g_pastas.*membro;
}

} // namespace

void ConfigurarPastasAplicacao()
{
    Pastas p = Montar();
    p.dadosAplicacao->Criar();
    p.temporario->Criar();
    std::lock_guard lock(g_mutex);
    g_pastas = std::move(p);
    g_configuradas = true;
}

IDiretorioPtr DiretorioProgramas() { return Pasta(&Pastas::programas); }
IDiretorioPtr DiretorioProgramas32() { return Pasta(&Pastas::programas32); }
IDiretorioPtr DiretorioFabricante() { return Pasta(&Pastas::fabricante); }
IDiretorioPtr DiretorioFabricante32() { return Pasta(&Pastas::fabricante32); }
IDiretorioPtr DiretorioFDB() { return Pasta(&Pastas::fdb); }
IDiretorioPtr DiretorioFDB32() { return Pasta(&Pastas::fdb32); }
IDiretorioPtr DiretorioDadosComuns() { return Pasta(&Pastas::dadosComuns); }
IDiretorioPtr DiretorioDadosFabricante() { return Pasta(&Pastas::dadosFabricante); }
IDiretorioPtr DiretorioDadosAplicacao() { return Pasta(&Pastas::dadosAplicacao); }
IDiretorioPtr DiretorioDadosKVDPessoal() { return Pasta(&Pastas::dadosKVDPessoal); }
IDiretorioPtr DiretorioTemporario() { return Pasta(&Pastas::temporario); }

QString PastaTemporariaUsuario() { return Conhecida(platform::KnownFolder::UserTemp); }
