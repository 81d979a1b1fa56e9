/*
 * Executables are located among the hub's install folders, read for version data when constructed,
 * and started either through the platform shell without waiting or through QProcess with waiting.
 * On the waiting path the process is started, the focus windows are probed in order until one is
 * found, and only then is the exit awaited. Information lines go to a registered TRegistroExecucao
 * with a non-empty function, otherwise to the run's log; DefinirRegistro installs or removes that
 * service.
 */
#include "foundation/files/arquivo_executavel.h"

#include "foundation/log/arquivo_log.h"
#include "foundation/servicos/servicos.h"

#include "foundation/files/exe_version_data.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "platform/known_folders.h"
#include "platform/process.h"

#include <QFileInfo>
#include <QProcess>
#include <mutex>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Where the information lines go when something other than the log should take them.
struct TRegistroExecucao
{
    std::function<void(const QString &)> Registro;
};

void Registrar(const QString &linha)
{
    // Looked up for every line, so a registration made or removed between runs takes effect at
    // once.
    if (const auto registro = Servico<TRegistroExecucao>(); registro && registro->Registro)
        registro->Registro(linha);
    else
        ArquivoLog()->Informacao(linha);
}

bool ArquivoExiste(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.exists() && !info.isDir();
}

// folder/sub/name, with sub and name matched without regard to case where the file
// system is case-sensitive; the name without ".exe" when only the stand-in exists.
QString Candidato(const QString &pasta, const QString &sub, const QString &nome)
{
    // The exact path is tried first, so the case-insensitive resolution is only a fallback.
    const QString caminho = caminhos::Juntar(caminhos::Juntar(pasta, sub), nome);
    if (ArquivoExiste(caminho))
        return caminho;
#ifndef _WIN32
    // The sub-folder is resolved on its own so the name is then looked up inside the folder
    // actually found.
    const QString pastaSub = caminhos::ResolverSemCaixa(caminhos::Juntar(pasta, sub));
    QString resolvido = caminhos::ResolverSemCaixa(caminhos::Juntar(pastaSub, nome));
    if (ArquivoExiste(resolvido))
        return resolvido;
    if (nome.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        // chopped(4) drops ".exe": for "Tool.exe" the fallback is "Tool".
        resolvido = caminhos::ResolverSemCaixa(caminhos::Juntar(pastaSub, nome.chopped(4)));
        if (ArquivoExiste(resolvido))
            return resolvido;
    }
#endif
    return {};
}

#ifdef Q_OS_UNIX
// Runs in the child between fork and exec (async-signal-safe calls only): the program
// inherits no descriptor beyond the standard three (a lock file held by the hub would
// otherwise outlive it) and starts with no signal blocked.
void PrepararFilho()
{
    bool marcados = false;
#ifdef CLOSE_RANGE_CLOEXEC
    // Marks every descriptor from 3 upward close-on-exec in one call where available; marking
    // rather than closing leaves exec to drop them.
    marcados = ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) == 0;
#endif
    if (!marcados) {
        const long maximo = ::sysconf(_SC_OPEN_MAX);
        // Otherwise each descriptor is marked one by one up to the open-files limit, capped at
        // 65536 when that limit is unknown or larger.
        for (long fd = 3; fd < (maximo > 0 && maximo < 65536 ? maximo : 65536); ++fd)
            ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    }
    sigset_t nenhum;
    sigemptyset(&nenhum);
    ::sigprocmask(SIG_SETMASK, &nenhum, nullptr);
}
#endif

} // namespace

TArquivoExecutavel::TArquivoExecutavel(const QString &Caminho) : TArquivoDisco(Caminho)
{
    // A missing file leaves the version fields at their defaults rather than raising.
    if (!Existe())
        return;
    const TEXEVersionData dados = TEXEVersionData::Ler(Caminho);
    FVersaoExecutavel = TVersaoExecutavel::DeTexto(dados.ProductVersion);
    FVersaoArquivo = dados.FileVersion;
}

TArquivoExecutavel::TArquivoExecutavel(const QString &Caminho, const TJanelas &JanelasFoco)
    : TArquivoExecutavel(Caminho)
{
    // Delegating first means the version data is read before the windows are stored.
    FJanelasFoco = JanelasFoco;
}

void TArquivoExecutavel::DefinirRegistro(std::function<void(const QString &)> Registro)
{
    if (Registro) {
        RegistrarServico(std::make_shared<TRegistroExecucao>(TRegistroExecucao{std::move(Registro)}));
    } else if (TServicos *servicos = ServicosAtuais()) {
        servicos->Remover<TRegistroExecucao>();
    }
}

uint32_t TArquivoExecutavel::Executar(const QString &Parametros, const QString &DiretorioExecucao, bool Esperar)
{
    // Without waiting, DiretorioExecucao is not used: the program starts in its own folder.
    if (!Esperar)
        return platform::ShellOpen(QFile::encodeName(FCaminho).toStdString(), Parametros.toStdString(),
                                   QFile::encodeName(FDiretorio->Caminho()).toStdString());

    // linhaComando only feeds the log; the process itself gets the split argument list.
    QString linhaComando = QLatin1Char('"') + FCaminho + QLatin1Char('"');
    if (!Parametros.isEmpty())
        linhaComando += QLatin1Char(' ') + Parametros;
    const QString pastaTrabalho = DiretorioExecucao.isEmpty() ? FDiretorio->Caminho() : DiretorioExecucao;

    // Started here rather than through a single start-and-wait call: the windows are
    // looked for between the start and the wait.
    QStringList argumentos;
    for (const std::string &argumento : platform::SplitParameters(Parametros.toStdString()))
        argumentos << QString::fromStdString(argumento);
    QProcess processo;
    processo.setProgram(FCaminho);
    processo.setArguments(argumentos);
    processo.setWorkingDirectory(pastaTrabalho);
    // Output and input are shared with the hub's own, so nothing has to be read from the process.
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.setInputChannelMode(QProcess::ForwardedInputChannel);
#ifdef Q_OS_UNIX
    processo.setChildProcessModifier(PrepararFilho);
#endif
    processo.start();
    // -1 waits with no time limit.
    const bool iniciado = processo.waitForStarted(-1);

    // Logged even when the start failed, before 0 is returned.
    Registrar(QStringLiteral("Processo criado -> ") + linhaComando);
    if (!iniciado)
        return 0;

    Registrar(QStringLiteral("Janelas -> ") + QString::number(FJanelasFoco.size()));
    for (const IJanelaPtr &janela : FJanelasFoco) {
        const QString descricao = QStringLiteral("  Janela -> ") + janela->Classe() + QStringLiteral(": ") +
                                  janela->Titulo() + QStringLiteral(" - ");
        if (janela->Procurar()) {
            Registrar(descricao + QString::number(janela->Handle()));
            // The first window found ends the search; the windows after it are not probed.
            break;
        }
        Registrar(descricao + QStringLiteral("Não encontrada"));
    }

    processo.waitForFinished(-1);
    // A program ended by a signal reports 128 + the signal, as the shells do.
    if (processo.exitStatus() == QProcess::CrashExit)
        return 128u + static_cast<uint32_t>(processo.exitCode());
    return static_cast<uint32_t>(processo.exitCode());
}

QString TArquivoExecutavel::ProcurarCaminho(const QString &NomeExecutavel, const QString &NomeDiretorio)
{
    // For "Tool.exe" with no folder name, the sub-folder is "Tool".
    const QString sub =
        NomeDiretorio.isEmpty() ? caminhos::TrocarExtensao(NomeExecutavel, QString()) : NomeDiretorio;
    const QString pastas[] = {QString::fromStdString(platform::OwnExecutableFolder()),
                              DiretorioFabricante32()->Caminho(), DiretorioFabricante()->Caminho()};
    for (const QString &pasta : pastas)
        if (QString caminho = Candidato(pasta, sub, NomeExecutavel); !caminho.isEmpty())
            return caminho;
    return {};
}

IArquivoExecutavelPtr TArquivoExecutavel::Procurar(const QString &NomeExecutavel, const QString &NomeDiretorio)
{
    const QString caminho = ProcurarCaminho(NomeExecutavel, NomeDiretorio);
    if (caminho.isEmpty())
        return nullptr;
    // Programs found this way are built without focus windows.
    return std::make_shared<TArquivoExecutavel>(caminho);
}
