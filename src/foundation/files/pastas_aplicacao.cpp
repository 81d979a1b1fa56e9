#include "foundation/files/pastas_aplicacao.h"

#include "foundation/files/diretorio.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "platform/known_folders.h"

namespace {

const QString kFabricante = QStringLiteral("Kavelin Zizavidadav");

// The folders of one run: built once and never changed, so any thread may read them.
struct Pastas
{
    IDiretorioPtr programas, programas32, fabricante, fabricante32, fdb, fdb32, dadosComuns, dadosFabricante,
        dadosAplicacao, dadosKVDPessoal, temporario;
};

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

IDiretorioPtr Pasta(IDiretorioPtr Pastas::*membro)
{
    if (const auto pastas = Servico<Pastas>())
        return (*pastas).*membro;
    // Before start-up configured them (a test, a command that needs no data folder): named
    // from the well-known folders as they are now, nothing created and nothing kept.
    return Montar().*membro;
}

} // namespace

void ConfigurarPastasAplicacao()
{
    Pastas p = Montar();
    p.dadosAplicacao->Criar();
    p.temporario->Criar();
    RegistrarServico<Pastas>(std::make_shared<Pastas>(std::move(p)));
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
