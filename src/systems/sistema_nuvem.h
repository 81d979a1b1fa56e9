#pragma once
// A system hosted in the software house's cloud, reached through remote desktop: by a
// configuration the office stored, or by an older ready ".rdp" file.

#include "systems/arquivo_desktop_remoto.h"
#include "systems/configuracao_nuvem.h"
#include "systems/sistema.h"

class ISistemaNuvem : public virtual ISistema
{
public:
    // The older remote-desktop file found for the system, or nothing.
    virtual IArquivoDesktopRemotoPtr ArquivoDesktopRemoto() const = 0;
    // The configuration the office stored for this system, or nothing.
    virtual IConfiguracaoNuvemPtr ConfiguracaoNuvem() const = 0;
    // A manual configuration with the catalogue's cloud values, or nothing without them.
    virtual IConfiguracaoNuvemPtr ConfiguracaoNuvemPadrao() const = 0;
};
using ISistemaNuvemPtr = std::shared_ptr<ISistemaNuvem>;

class TSistemaNuvem : public TSistema, public virtual ISistemaNuvem
{
public:
    // From the row with the platform forced to Nuvem; the remote-desktop file is the
    // executable's name with ".rdp", looked up in the row's folder.
    explicit TSistemaNuvem(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente = nullptr);

    QString Chave() const override;
    void Atualizar(const IObjetoListavelPtr &Outro) override;
    // Configured, or its remote-desktop file exists.
    bool Instalado() const override;
    // Without a configuration, opens the remote-desktop file; with one, launches
    // through it.
    void Executar() override;

    IArquivoDesktopRemotoPtr ArquivoDesktopRemoto() const override { return FArquivoDesktopRemoto; }
    IConfiguracaoNuvemPtr ConfiguracaoNuvem() const override;
    IConfiguracaoNuvemPtr ConfiguracaoNuvemPadrao() const override;

    QString NomeArquivoDesktopRemoto() const { return FNomeArquivoDesktopRemoto; }
    // The first cloud row of the catalogue with this system's code (empty values and port
    // 0 when there is none): what a standard configuration connects to.
    TDadosSistemaNuvem PrimeiroDadosNuvem() const;

protected:
    // The title's placeholders are filled with the customer and the configured server;
    // without a configuration the rows are skipped.
    void AtualizarJanelas() override;

    QString FNomeArquivoDesktopRemoto;
    IArquivoDesktopRemotoPtr FArquivoDesktopRemoto;
};
