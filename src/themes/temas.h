#pragma once
// The themes the software house publishes in temas.kvi (a container holding temas.xml and
// its pictures). Theme 0 is the base theme: its dates are merged into every other theme.
// Computed dates (New Year, Easter, Carnival, Mother's Day) and fixed ones take the year
// of the working date.

#include "foundation/lists/lista_tipada.h"
#include "themes/leitura_pacote.h"
#include "themes/registro_falha.h"
#include "themes/tema.h"

#include <QDomElement>
#include <exception>

class TTemas : public TListaTipada<ITema>, public IProvedorTemas
{
public:
    // The working date the dates are computed for; a null date (before login) stands for
    // today.
    using TDataTrabalho = std::function<QDate()>;

    // Nothing is read. Empty paths: temas.kvi in DiretorioDadosAplicacao and the working
    // folder "temas" in DiretorioTemporario.
    explicit TTemas(TDataTrabalho DataTrabalho = {}, const QString &Arquivo = QString(),
                    const QString &DiretorioTemas = QString());

    // Reads the package. The list is never emptied: themes missing from the package stay.
    // A theme without id or name, a malformed document or an undecodable picture raises;
    // the themes read before it stay updated. A fixed date that does not exist in the year
    // ("02/29", "13/45") is skipped and reported. An unchanged package (same size and time)
    // for the same working date is not read again; its failure, if any, is raised again.
    void Carregar() override;
    bool Recarregar() override;
    ITemaPtr Tema(int32_t Id) const override;

    ITemaPtr Adicionar(int32_t Id, const QString &Nome, bool Atualizar);
    using TListaTipada<ITema>::Adicionar;

    QString Arquivo() const { return FArquivo; }
    QString DiretorioTemas() const { return FDiretorioTemas; }
    // The date the dates are computed for now.
    QDate DataReferencia() const;
    // Where the reader reports what it skipped (the log when none is given).
    void DefinirProblema(leitura_pacote::TProblema Problema) { FProblema = std::move(Problema); }
    // Check mode: failures that would stop a load are reported and skipped instead.
    void DefinirVerificacao(bool Verificar) { FVerificar = Verificar; }

private:
    void Ler(const QDate &Data);
    void LerTema(const QDomElement &Tema, const QDate &Data, ITemaPtr &Base);
    void LerData(const QDomElement &Elemento, const QDate &Data, TDatasComemorativas &Datas);
    void Problema(const QString &Texto) const;

    TDataTrabalho FDataTrabalho;
    QString FArquivo;
    QString FDiretorioTemas;
    leitura_pacote::TProblema FProblema;
    bool FVerificar = false;
    leitura_pacote::TAssinatura FLida;
    QDate FDataLida;
    std::exception_ptr FFalhaLida;
    TRegistroFalha FRegistro;
};
using TTemasPtr = std::shared_ptr<TTemas>;

// The run's themes (created by the customer data start-up), or nothing. DefinirTemas
// also installs them as the themes provider of the users.
TTemasPtr Temas();
void DefinirTemas(TTemasPtr Lista);
