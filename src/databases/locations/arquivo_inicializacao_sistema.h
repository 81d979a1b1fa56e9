#pragma once
// Reading where a system keeps one database from a section of its initialization file.

#include "databases/locations/leitores_descricao.h"
#include "foundation/lists/lista_tipada.h"
#include "foundation/settings/arquivo_ini.h"

class TArquivoInicializacaoSistema : public virtual IArquivoInicializacaoSistema
{
public:
    // Raises EArquivoNaoEncontrado ("Arquivo "<path>" não encontrado!") when the file
    // does not exist.
    TArquivoInicializacaoSistema(const IArquivoDiscoPtr &Arquivo, const QString &SecaoParametros,
                                 const QString &ParametroCaminhoBanco, const QString &ParametroPorta,
                                 const QString &ParametroServidor, const QString &ParametroSistemaOperacional,
                                 const QString &ParametroTamanhoBackup);

    // The file's path, ";", the section.
    QString Chave() const override;
    // Takes the section and the five names of another reader.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    IArquivoDiscoPtr Arquivo() const override { return FArquivo; }
    QString SecaoParametros() const override { return FSecaoParametros; }
    QString ParametroCaminhoBanco() const override { return FParametroCaminhoBanco; }
    QString ParametroPorta() const override { return FParametroPorta; }
    QString ParametroServidor() const override { return FParametroServidor; }
    QString ParametroSistemaOperacional() const override { return FParametroSistemaOperacional; }
    QString ParametroTamanhoBackup() const override { return FParametroTamanhoBackup; }

    // Read from the file at each call (the system may rewrite it while the hub runs):
    // empty or 0 when the entry is missing, 0 also when a number is not one.
    QString CaminhoBanco() override;
    int32_t Porta() override;
    QString Servidor() override;
    TSistemaOperacional SistemaOperacional() override;
    int32_t TamanhoBackup() override;

private:
    IArquivoDiscoPtr FArquivo;
    TArquivoIni FIni;
    QString FSecaoParametros;
    QString FParametroCaminhoBanco;
    QString FParametroPorta;
    QString FParametroServidor;
    QString FParametroSistemaOperacional;
    QString FParametroTamanhoBackup;
};

class TArquivosInicializacaoSistema : public TListaTipada<IArquivoInicializacaoSistema>
{
public:
    using TListaTipada<IArquivoInicializacaoSistema>::Adicionar;
    // The reader held for the file and section: a new one (raising as its constructor
    // when the file is missing), or the one already in the list.
    IArquivoInicializacaoSistemaPtr Adicionar(const IArquivoDiscoPtr &Arquivo, const QString &SecaoParametros,
                                              const QString &ParametroCaminhoBanco, const QString &ParametroPorta,
                                              const QString &ParametroServidor,
                                              const QString &ParametroSistemaOperacional,
                                              const QString &ParametroTamanhoBackup, bool Atualizar);
};
using TArquivosInicializacaoSistemaPtr = std::shared_ptr<TArquivosInicializacaoSistema>;

// The run's initialization-file readers: discovery reads every file section through the
// one reader held here.
// Kept by the running application; EServicoAusente before start-up created it.
TArquivosInicializacaoSistemaPtr ArquivosInicializacaoSistema();
// Starts the run's list empty again (a new catalogue).
void RecriarArquivosInicializacaoSistema();
