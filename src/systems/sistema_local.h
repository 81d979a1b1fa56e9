#pragma once
// A system installed on this machine: an executable found in the software house's
// folders, the files that must sit beside it, launched through the shell.

#include "foundation/files/arquivo_executavel.h"
#include "systems/sistema.h"

#include <QDateTime>
#include <vector>

using TArquivosInstalacao = std::vector<IArquivoDiscoPtr>;

class ISistemaLocal : public virtual ISistema
{
public:
    // The executable found, or nothing.
    virtual IArquivoExecutavelPtr Executavel() const = 0;
    virtual TVersaoExecutavel Versao() const = 0;
    // The executable file's date; invalid without an executable.
    virtual QDateTime DataVersao() const = 0;
    virtual QString NomeDownload() const = 0;
    virtual QString ParametroExecutavel() const = 0;
    // The update group (the name keeps the spelling other modules call it by).
    virtual QString GrupoAtaulizacao() const = 0;
    virtual const TArquivosInstalacao &ArquivosInstalacao() const = 0;
    virtual void SetExecutavel(const IArquivoExecutavelPtr &Executavel) = 0;
};
using ISistemaLocalPtr = std::shared_ptr<ISistemaLocal>;

class TSistemaLocal : public TSistema, public virtual ISistemaLocal
{
public:
    // Looks the executable up (its name inside the row's folder, in the hub's folder and
    // the software house's program folders). A row whose folder or executable is not a
    // plain name has no executable, so it shows as not installed (LocalProgramaAceito).
    explicit TSistemaLocal(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente = nullptr);

    QString Chave() const override;
    void Atualizar(const IObjetoListavelPtr &Outro) override;
    // The executable exists and so does every installation file.
    bool Instalado() const override;
    // Opens the executable with the catalogue's parameter text in its own folder; does
    // not wait. Nothing happens without an executable.
    void Executar() override;

    IArquivoExecutavelPtr Executavel() const override { return FExecutavel; }
    TVersaoExecutavel Versao() const override;
    QDateTime DataVersao() const override;
    QString NomeDownload() const override { return FNomeDownload; }
    QString ParametroExecutavel() const override { return FParametroExecutavel; }
    QString GrupoAtaulizacao() const override { return FGrupoAtualizacao; }
    const TArquivosInstalacao &ArquivosInstalacao() const override { return FArquivosInstalacao; }
    void SetExecutavel(const IArquivoExecutavelPtr &Executavel) override { FExecutavel = Executavel; }

    QString NomeExecutavel() const { return FNomeExecutavel; }

protected:
    // The executable is given (the hub is its own program).
    TSistemaLocal(const TDadosSistema &Dados, IArquivoExecutavelPtr Executavel,
                  TAmbienteCatalogoConstPtr Ambiente = nullptr);

    QString FNomeExecutavel;
    QString FParametroExecutavel;
    IArquivoExecutavelPtr FExecutavel;
    QString FNomeDownload;
    QString FGrupoAtualizacao;
    TArquivosInstalacao FArquivosInstalacao;
};
