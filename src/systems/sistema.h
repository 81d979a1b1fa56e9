#pragma once
// A system of the suite as the hub sees it: one object per system and per way of
// reaching it (installed here, backed by databases, hosted in the cloud).

#include "foundation/files/janela.h"
#include "foundation/lists/objeto_listavel.h"
#include "common/dados_catalogo.h"
#include "systems/ambiente_catalogo.h"

#include <QImage>
#include <QString>
#include <memory>

class ISistema : public virtual IObjetoListavel
{
public:
    virtual QString Rotulo() const = 0;
    virtual QString Descricao() const = 0;
    virtual int32_t IndiceImagem() const = 0;
    virtual int32_t Codigo() const = 0;
    virtual TPlataforma Plataforma() const = 0;
    virtual QImage ImagemOff() const = 0;
    virtual QImage ImagemOn() const = 0;
    virtual QImage ImagemOffGrande() const = 0;
    virtual QImage ImagemOnGrande() const = 0;
    virtual bool InclusaoAutomatica() const = 0;
    virtual void SetRotulo(const QString &Rotulo) = 0;
    // Reloads the two small pictures from the small off and on lists at Indice; the
    // stored index stays as it was.
    virtual void SetIndiceImagem(int32_t Indice) = 0;
    virtual bool Instalado() const = 0;
    // Whether one of the system's windows is open now (looked up again on every call).
    virtual bool Executando() = 0;
    virtual void Executar() = 0;
    // Brings the first open window of the system to the front; false when none came.
    virtual bool Focar() = 0;
};
using ISistemaPtr = std::shared_ptr<ISistema>;

// Never installed; launching it does nothing. The base of the other kinds.
class TSistema : public virtual ISistema, public std::enable_shared_from_this<TSistema>
{
public:
    // Ambiente: the rows and pictures of the catalogue that builds the system (nothing:
    // none, as outside a catalogue).
    explicit TSistema(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente = nullptr);

    QString Chave() const override;
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString Rotulo() const override { return FRotulo; }
    QString Descricao() const override { return FDescricao; }
    int32_t IndiceImagem() const override { return FIndiceImagem; }
    int32_t Codigo() const override { return FCodigo; }
    TPlataforma Plataforma() const override { return FPlataforma; }
    QImage ImagemOff() const override { return FImagemOff; }
    QImage ImagemOn() const override { return FImagemOn; }
    QImage ImagemOffGrande() const override { return FImagemOffGrande; }
    QImage ImagemOnGrande() const override { return FImagemOnGrande; }
    bool InclusaoAutomatica() const override { return FInclusaoAutomatica; }
    void SetRotulo(const QString &Rotulo) override { FRotulo = Rotulo; }
    void SetIndiceImagem(int32_t Indice) override;
    bool Instalado() const override { return false; }
    bool Executando() override;
    void Executar() override {}
    bool Focar() override;

    // The folder the system was built with (the catalogue's folder name; after a merge,
    // the folder of the executable).
    QString Pasta() const { return FPasta; }
    // The windows of the last look-up, found (handle set) or not.
    const TJanelas &Janelas() const { return FJanelas; }
    // The rows of the catalogue that built the system (empty outside a catalogue).
    const TTabelasCatalogo &Tabelas() const { return FAmbiente->Tabelas; }

protected:
    // Rebuilds FJanelas from the catalogue's window rows of this code and platform.
    virtual void AtualizarJanelas();
    // Looks one catalogue window up; nothing skips the row.
    virtual IJanelaPtr ProcurarJanela(const TDadosJanelaSistema &Dados);

    int32_t FCodigo = 0;
    TPlataforma FPlataforma = ptDesconhecida;
    QString FRotulo;
    QString FDescricao;
    int32_t FIndiceImagem = -1;
    QString FPasta;
    QImage FImagemOff;
    QImage FImagemOn;
    QImage FImagemOffGrande;
    QImage FImagemOnGrande;
    bool FInclusaoAutomatica = false;
    TJanelas FJanelas;
    TAmbienteCatalogoConstPtr FAmbiente;
};
