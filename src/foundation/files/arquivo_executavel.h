#pragma once
// Executables: version data read once at creation, started with or without waiting, and
// recognised while running by their windows.

#include "foundation/files/arquivo_disco.h"
#include "foundation/files/janela.h"
#include "foundation/files/versao_executavel.h"

#include <functional>

class IArquivoExecutavel : public virtual IArquivoDisco
{
public:
    virtual TVersaoExecutavel VersaoExecutavel() const = 0;
    virtual QString VersaoArquivo() const = 0; // the FileVersion text
    virtual TJanelas JanelasFoco() const = 0;
    // With Esperar: the program's exit code (0 when it could not be started). Without:
    // the shell's "open" result (above 32 means success).
    virtual uint32_t Executar(const QString &Parametros, const QString &DiretorioExecucao, bool Esperar) = 0;
};
using IArquivoExecutavelPtr = std::shared_ptr<IArquivoExecutavel>;

class TArquivoExecutavel : public TArquivoDisco, public virtual IArquivoExecutavel
{
public:
    explicit TArquivoExecutavel(const QString &Caminho);
    TArquivoExecutavel(const QString &Caminho, const TJanelas &JanelasFoco);

    TVersaoExecutavel VersaoExecutavel() const override { return FVersaoExecutavel; }
    QString VersaoArquivo() const override { return FVersaoArquivo; }
    TJanelas JanelasFoco() const override { return FJanelasFoco; }
    uint32_t Executar(const QString &Parametros, const QString &DiretorioExecucao, bool Esperar) override;

    // An installed program: NomeExecutavel inside the sub-folder NomeDiretorio (or, when
    // that is empty, the program's name without extension) of the hub's own folder, then
    // DiretorioFabricante32, then DiretorioFabricante. Nothing / empty when not found.
    //
    // On POSIX the sub-folder and file names are matched without regard to letter case
    // (the names come from Windows documents), and when "NAME.exe" is missing a file
    // "NAME" is accepted instead, so native stand-ins of the suite's Windows programs
    // (demo, tests) are found under the same catalogue names.
    static IArquivoExecutavelPtr Procurar(const QString &NomeExecutavel, const QString &NomeDiretorio);
    static QString ProcurarCaminho(const QString &NomeExecutavel, const QString &NomeDiretorio);

    // Where Executar writes its information lines instead of the run's log (tests); an
    // empty function gives them back to the log.
    static void DefinirRegistro(std::function<void(const QString &)> Registro);

private:
    TVersaoExecutavel FVersaoExecutavel;
    QString FVersaoArquivo;
    TJanelas FJanelasFoco;
};
