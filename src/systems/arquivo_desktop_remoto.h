#pragma once
// A ready remote-desktop file (".rdp") installed with a cloud system in the software
// house's program folder: the older way of reaching a cloud system.

#include "foundation/files/arquivo_disco.h"

#include <cstdint>
#include <memory>

class IArquivoDesktopRemoto : public virtual IArquivoDisco
{
public:
    // Opens the file through the desktop's handler; the shell's result (above 32: success).
    virtual uint32_t Executar() = 0;
};
using IArquivoDesktopRemotoPtr = std::shared_ptr<IArquivoDesktopRemoto>;

class TArquivoDesktopRemoto : public TArquivoDisco, public virtual IArquivoDesktopRemoto
{
public:
    explicit TArquivoDesktopRemoto(const QString &Caminho) : TArquivoDisco(Caminho) {}
    uint32_t Executar() override;

    // NomeArquivo inside the sub-folder NomeDiretorio (or NomeArquivo without extension
    // when that is empty) of the hub's own folder, then DiretorioFabricante32, then
    // DiretorioFabricante; names matched without regard to letter case on POSIX.
    static IArquivoDesktopRemotoPtr Procurar(const QString &NomeArquivo, const QString &NomeDiretorio);
    static QString ProcurarCaminho(const QString &NomeArquivo, const QString &NomeDiretorio);
};
