/*
 * Finds an installed remote-desktop file by probing a fixed list of program folders, and opens it
 * through the platform shell.
 */
#include "systems/arquivo_desktop_remoto.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "platform/known_folders.h"
#include "platform/process.h"

#include <QFile>
#include <QFileInfo>

uint32_t TArquivoDesktopRemoto::Executar()
{
    return platform::ShellOpen(QFile::encodeName(FCaminho).toStdString(), std::string(),
                               QFile::encodeName(FDiretorio->Caminho()).toStdString());
}

QString TArquivoDesktopRemoto::ProcurarCaminho(const QString &NomeArquivo, const QString &NomeDiretorio)
{
    // An empty name gives empty, and Procurar then gives no object.
    if (NomeArquivo.isEmpty())
        return {};
    // For example, "Nuvem.rdp" with no folder name is looked for in the sub-folder "Nuvem".
    const QString sub = NomeDiretorio.isEmpty() ? caminhos::TrocarExtensao(NomeArquivo, QString()) : NomeDiretorio;
    const QString raizes[] = {QString::fromStdString(platform::OwnExecutableFolder()),
                              DiretorioFabricante32()->Caminho(), DiretorioFabricante()->Caminho()};
    // The first root holding the file wins. Folder and file are resolved separately so that each
    // may differ in letter case.
    for (const QString &raiz : raizes) {
        const QString pasta = caminhos::ResolverSemCaixa(caminhos::Juntar(raiz, sub));
        const QString candidato = caminhos::ResolverSemCaixa(caminhos::Juntar(pasta, NomeArquivo));
        if (QFileInfo(candidato).isFile())
            return candidato;
    }
    return {};
}

IArquivoDesktopRemotoPtr TArquivoDesktopRemoto::Procurar(const QString &NomeArquivo, const QString &NomeDiretorio)
{
    const QString caminho = ProcurarCaminho(NomeArquivo, NomeDiretorio);
    if (caminho.isEmpty())
        return nullptr;
    return std::make_shared<TArquivoDesktopRemoto>(caminho);
}
