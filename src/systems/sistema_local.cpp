/*
 * Implements a system installed on this machine. The public constructor looks the executable up
 * only for rows that LocalProgramaAceito accepts; the shared constructor then collects the
 * catalogue's installation files in the executable's folder. Instalado requires the executable and
 * every one of those files, and Executar throws rather than launch a program that has vanished.
 * Atualizar replaces the executable, folder, name and installation files together, so they stay
 * consistent after a reload.
 */
#include "systems/sistema_local.h"

#include "foundation/files/erros_arquivo.h"
#include "foundation/paths.h"
#include "common/tabelas_catalogo.h"
#include "systems/local_programa.h"

#include <QDir>
#include <QFileInfo>

TSistemaLocal::TSistemaLocal(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente)
    : TSistemaLocal(Dados,
                    LocalProgramaAceito(Dados) ? TArquivoExecutavel::Procurar(Dados.Executavel, Dados.Pasta) : nullptr,
                    std::move(Ambiente))
{
}

TSistemaLocal::TSistemaLocal(const TDadosSistema &Dados, IArquivoExecutavelPtr Executavel,
                             TAmbienteCatalogoConstPtr Ambiente)
    : TSistema(Dados, std::move(Ambiente)), FNomeExecutavel(Dados.Executavel), FParametroExecutavel(Dados.Parametro),
      FExecutavel(std::move(Executavel)), FNomeDownload(Dados.NomeDownload), FGrupoAtualizacao(Dados.GrupoAtualizacao)
{
    FInclusaoAutomatica = Dados.InclusaoAutomatica;
    // Without an executable, no installation files are collected, and Instalado decides from the
    // executable alone.
    if (!FExecutavel)
        return;
    const QString pasta = FExecutavel->Diretorio()->Caminho();
    // Each installation row with this system's code is joined to the executable's folder and its
    // letter case resolved; rows with other codes are skipped.
    for (const TDadosArquivoInstalacao &arquivo : FAmbiente->Tabelas.ArquivosInstalacao)
        if (arquivo.CodigoSistema == FCodigo)
            FArquivosInstalacao.push_back(
                std::make_shared<TArquivoDisco>(caminhos::ResolverSemCaixa(caminhos::Juntar(pasta, arquivo.NomeArquivo))));
}

// The suffix keeps a local system's key apart from a plain system's key for the same code and
// platform: "12;1" becomes "12;1;LOCAL".
QString TSistemaLocal::Chave() const { return TSistema::Chave() + QStringLiteral(";LOCAL"); }

void TSistemaLocal::Atualizar(const IObjetoListavelPtr &Outro)
{
    TSistema::Atualizar(Outro);
    const auto outro = std::dynamic_pointer_cast<ISistemaLocal>(Outro);
    if (!outro || outro.get() == this)
        return;
    // The label, small pictures and automatic inclusion were already taken by the base merge
    // above.
    FParametroExecutavel = outro->ParametroExecutavel();
    FNomeDownload = outro->NomeDownload();
    FExecutavel = outro->Executavel();
    // The folder and name follow the executable that was found; a system that lost its executable
    // gets both cleared.
    if (FExecutavel) {
        FPasta = FExecutavel->Diretorio()->Caminho();
        FNomeExecutavel = FExecutavel->Nome();
    } else {
        FPasta.clear();
        FNomeExecutavel.clear();
    }
    // The installation files go with the executable: a system installed after the first
    // load must not count as installed without them.
    FArquivosInstalacao = outro->ArquivosInstalacao();
}

bool TSistemaLocal::Instalado() const
{
    if (!FExecutavel || !FExecutavel->Existe())
        return false;
    // The catalogue names the files as Windows does, without regard to letter case.
    for (const IArquivoDiscoPtr &arquivo : FArquivosInstalacao)
        if (!arquivo->Existe() && !QFileInfo(caminhos::ResolverSemCaixa(arquivo->Caminho())).isFile())
            return false;
    return true;
}

void TSistemaLocal::Executar()
{
    if (!FExecutavel)
        return;
    // The program may have been removed while the hub runs: the desktop's opener would fail
    // without a word, so the missing file is named to the caller.
    const QString caminho = FExecutavel->Caminho();
    // These are the same two checks that Instalado makes on the executable; the installation files
    // are not checked here.
    if (!FExecutavel->Existe() && !QFileInfo(caminhos::ResolverSemCaixa(caminho)).isFile())
        throw EArquivoNaoEncontrado(FExecutavel, QStringLiteral("O programa do sistema %1 não foi encontrado: %2")
                                                     .arg(Rotulo(), QDir::toNativeSeparators(caminho)));
    // The program's working folder is the executable's own folder.
    FExecutavel->Executar(FParametroExecutavel, FExecutavel->Diretorio()->Caminho(), false);
}

TVersaoExecutavel TSistemaLocal::Versao() const
{
    // Without an executable, a default-constructed version is returned, just as DataVersao returns
    // an invalid date.
    return FExecutavel ? FExecutavel->VersaoExecutavel() : TVersaoExecutavel();
}

QDateTime TSistemaLocal::DataVersao() const { return FExecutavel ? FExecutavel->DataHora() : QDateTime(); }
