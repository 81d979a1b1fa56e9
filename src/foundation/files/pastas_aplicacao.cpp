#include "foundation/files/pastas_aplicacao.h"

#include "foundation/errors.h"
#include "foundation/files/diretorio.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "platform/known_folders.h"
#include "platform/user_account.h"

#include <QFileInfo>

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

// A folder this user may list, enter and write in.
bool Utilizavel(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.isDir() && info.isReadable() && info.isWritable() && info.isExecutable();
}

// Whether `caminho` fails for want of rights: the nearest part of it that this user can
// see is a folder the user may not use. A file in the way is another fault.
bool SemAcesso(const QString &caminho)
{
    for (QString atual = QFileInfo(caminho).absoluteFilePath();;) {
        const QFileInfo info(atual);
        if (info.exists())
            return info.isDir() && !Utilizavel(atual);
        const QString pai = info.absolutePath();
        if (pai == atual)
            return false;
        atual = pai;
    }
}

// What the user is to ask for, short enough to read in a box; the command is the one the
// README gives for a user added after the installation.
QString MensagemSemAcesso(const QString &pasta)
{
    const QString usuario = QString::fromStdString(platform::CurrentUserName());
    return QStringLiteral("Seu usuário (%1) está sem permissão para usar a pasta de dados do KVTrivenor:\r%2\r\r"
                          "Peça ao administrador do computador para incluí-lo no grupo %3 com o comando\r"
                          "sudo adduser %1 %3\r"
                          "e depois saia da sessão e entre de novo.")
        .arg(usuario, pasta, kGrupoUsuariosHub);
}

// Creates the folder, or says plainly why this user cannot have it.
void CriarUtilizavel(const IDiretorioPtr &pasta, const QString &pastaDados)
{
    try {
        pasta->Criar();
    } catch (const EOSError &) {
        if (SemAcesso(pasta->Caminho()))
            throw EOSError(MensagemSemAcesso(pastaDados));
        throw;
    }
    // A folder that exists but refuses this user fails later at every save: say it now.
    if (!Utilizavel(pasta->Caminho()))
        throw EOSError(MensagemSemAcesso(pastaDados));
}

} // namespace

const QString kGrupoUsuariosHub = QStringLiteral("kvtrivenor");

void ConfigurarPastasAplicacao()
{
    Pastas p = Montar();
    CriarUtilizavel(p.dadosAplicacao, p.dadosAplicacao->Caminho());
    CriarUtilizavel(p.temporario, p.dadosAplicacao->Caminho());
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
