/*
 * Builds a cloud system from a catalogue row with the platform forced to cloud. The system can be
 * reached in two ways: a configuration the cloud provider holds, asked for on each call, or a
 * remote-desktop file looked up once at construction. Instalado and Executar prefer the
 * configuration and fall back to the file.
 */
#include "systems/sistema_nuvem.h"

#include "foundation/paths.h"
#include "systems/local_programa.h"
#include "systems/provedores_sistemas.h"
#include "common/tabelas_catalogo.h"

namespace {

TDadosSistema DadosNuvem(TDadosSistema Dados)
{
    Dados.Plataforma = ptNuvem;
    return Dados;
}

} // namespace

// FNomeArquivoDesktopRemoto is declared before FArquivoDesktopRemoto, so it is set first and the
// file lookup can use it. When LocalProgramaAceito rejects the row, no file is sought and only a
// configuration can make the system installed.
TSistemaNuvem::TSistemaNuvem(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente)
    : TSistema(DadosNuvem(Dados), std::move(Ambiente)),
      FNomeArquivoDesktopRemoto(caminhos::TrocarExtensao(Dados.Executavel, QStringLiteral(".rdp"))),
      FArquivoDesktopRemoto(LocalProgramaAceito(Dados)
                                ? TArquivoDesktopRemoto::Procurar(FNomeArquivoDesktopRemoto, Dados.Pasta)
                                : nullptr)
{
}

QString TSistemaNuvem::Chave() const { return TSistema::Chave() + QStringLiteral(";NUVEM"); }

void TSistemaNuvem::Atualizar(const IObjetoListavelPtr &Outro)
{
    TSistema::Atualizar(Outro);
    // A remote-desktop file installed after the first load is seen after the next one.
    if (const auto outro = std::dynamic_pointer_cast<TSistemaNuvem>(Outro); outro && outro.get() != this) {
        FNomeArquivoDesktopRemoto = outro->FNomeArquivoDesktopRemoto;
        FArquivoDesktopRemoto = outro->FArquivoDesktopRemoto;
    }
}

bool TSistemaNuvem::Instalado() const
{
    if (ConfiguracaoNuvem())
        return true;
    // Existe is asked now, so a file removed after construction no longer counts.
    return FArquivoDesktopRemoto && FArquivoDesktopRemoto->Existe();
}

void TSistemaNuvem::Executar()
{
    // Read once, so the configuration tested is the same one handed to the provider.
    const IConfiguracaoNuvemPtr configuracao = ConfiguracaoNuvem();
    if (!configuracao) {
        if (FArquivoDesktopRemoto && FArquivoDesktopRemoto->Existe())
            FArquivoDesktopRemoto->Executar();
        return;
    }
    ProvedorNuvem().Executar(*this, configuracao);
}

IConfiguracaoNuvemPtr TSistemaNuvem::ConfiguracaoNuvem() const { return ProvedorNuvem().ConfiguracaoNuvem(*this); }

TDadosSistemaNuvem TSistemaNuvem::PrimeiroDadosNuvem() const
{
    if (const TDadosSistemaNuvem *dados = FAmbiente->Tabelas.PrimeiroSistemaNuvem(FCodigo))
        return *dados;
    TDadosSistemaNuvem vazio;
    vazio.CodigoSistema = FCodigo;
    return vazio;
}

IConfiguracaoNuvemPtr TSistemaNuvem::ConfiguracaoNuvemPadrao() const
{
    // The last cloud row of the code, whereas PrimeiroDadosNuvem takes the first.
    const TDadosSistemaNuvem *dados = FAmbiente->Tabelas.UltimoSistemaNuvem(FCodigo);
    if (!dados)
        return nullptr;
    // weak_from_this yields a null pointer when this object is not owned by a shared_ptr; the
    // const cast only undoes the method's const.
    auto eu = std::dynamic_pointer_cast<ISistemaNuvem>(
        std::const_pointer_cast<TSistema>(weak_from_this().lock()));
    return ProvedorNuvem().ConfiguracaoManual(eu, *dados);
}

void TSistemaNuvem::AtualizarJanelas()
{
    // Cleared first, so an early return leaves no windows from an earlier load.
    FJanelas.clear();
    // Reloaded before the lookup, so a configuration stored since the last load is found.
    ProvedorNuvem().CarregarConfiguracoes();
    const IConfiguracaoNuvemPtr configuracao = ConfiguracaoNuvem();
    if (!configuracao)
        return;
    const int codigoCliente = ProvedorCliente().CodigoCliente();
    const QString razaoSocial = ProvedorCliente().RazaoSocial();
    const QString servidor = configuracao->Servidor();
    const std::vector<TDadosJanelaSistema> linhas = FAmbiente->Tabelas.Janelas;
    for (const TDadosJanelaSistema &linha : linhas) {
        if (linha.CodigoSistema != FCodigo || linha.Plataforma != FPlataforma)
            continue;
        auto janela = std::make_shared<TJanela>(linha.Classe, linha.Titulo);
        janela->Focar(codigoCliente, razaoSocial, servidor);
        FJanelas.push_back(std::move(janela));
    }
}
