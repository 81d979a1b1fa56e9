/*
 * Constructors of the special systems: each passes its row to its base type after adjusting what
 * that system needs. The hub's window lookup skips windows of the running process.
 */
#include "systems/sistemas_especiais.h"

#include "platform/known_folders.h"
#include "platform/windows.h"
#include "systems/janelas_proprias.h"

namespace {

TDadosSistema ComExecutavel(TDadosSistema Dados, const QString &Executavel)
{
    Dados.Executavel = Executavel;
    return Dados;
}

IArquivoExecutavelPtr ProprioPrograma()
{
    return std::make_shared<TArquivoExecutavel>(QString::fromStdString(platform::OwnExecutablePath()));
}

} // namespace

TKVDPessoal::TKVDPessoal(const TDadosSistema &Dados, const TDadosBanco *Banco, TAmbienteCatalogoConstPtr Ambiente)
    : TSistemaBancoDados(Dados, Banco, std::move(Ambiente))
{
}

TDeDodoz::TDeDodoz(const TDadosSistema &Dados, int CodigoCliente, TAmbienteCatalogoConstPtr Ambiente)
    : TSistemaNuvem(ComExecutavel(Dados, NomeExecutavelDeDodoz()), std::move(Ambiente)), FCodigoCliente(CodigoCliente)
{
}

TKVTrivenor::TKVTrivenor(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente)
    : TSistemaLocal(Dados, ProprioPrograma(), std::move(Ambiente))
{
}

IJanelaPtr TKVTrivenor::ProcurarJanela(const TDadosJanelaSistema &Dados)
{
    // Every window with the class and title, not just the first: the first may be this
    // hub's own while another hub's window comes after it.
    for (platform::WindowHandle handle :
         platform::FindTopLevelWindows(Dados.Classe.toStdString(), Dados.Titulo.toStdString()))
        if (!JanelaDesteProcesso(handle))
            return std::make_shared<TJanela>(Dados.Classe, Dados.Titulo, handle);
    // When no matching window belongs to another process, the window is returned without a handle.
    return std::make_shared<TJanela>(Dados.Classe, Dados.Titulo);
}
