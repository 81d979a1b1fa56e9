#pragma once
// The messages the software house publishes in mensagens.kvi (a container holding
// mensagens.xml and its pictures), and the message valid at a moment.

#include "foundation/lists/lista_tipada.h"
#include "themes/leitura_pacote.h"
#include "themes/mensagem.h"
#include "themes/registro_falha.h"

#include <QDomElement>
#include <exception>

class TMensagens : public TListaTipada<IMensagem>
{
public:
    // Nothing is read. Empty paths: mensagens.kvi in DiretorioDadosAplicacao and the
    // working folder "mensagens" in DiretorioTemporario.
    explicit TMensagens(const QString &Arquivo = QString(), const QString &DiretorioMensagens = QString());

    // Reads the package. A missing package, or a document without the root "mensagens",
    // leaves the list as it is; a malformed document or an undecodable picture raises and
    // the list keeps its content. A package unchanged since the last read (same size and
    // time) is not read again; its failure, if it had one, is raised again.
    void Carregar();
    // Carregar for the refreshes (the main window, the update of the package): a failure
    // is logged once and the list keeps the last content read. False on a failure.
    bool Recarregar();

    IMensagemPtr Adicionar(const QDateTime &Inicio, const QDateTime &Fim, IImagemTemaPtr Imagem,
                           TLinhasTextoMensagem Texto, bool Atualizar);
    using TListaTipada<IMensagem>::Adicionar;
    // The first message, in list order, with Inicio <= DataHora <= Fim.
    IMensagemPtr PorDataHora(const QDateTime &DataHora) const;

    QString Arquivo() const { return FArquivo; }
    QString DiretorioMensagens() const { return FDiretorioMensagens; }
    // Where the reader reports what it skipped (the log when none is given).
    void DefinirProblema(leitura_pacote::TProblema Problema) { FProblema = std::move(Problema); }
    // Check mode: pictures and colours that fail are reported and skipped instead of
    // raising, so one pass lists every problem of a package.
    void DefinirVerificacao(bool Verificar) { FVerificar = Verificar; }

private:
    void Ler();
    IMensagemPtr LerMensagem(const QDomElement &Mensagem);
    ILinhaTextoMensagemPtr LerLinha(const QDomElement &Linha);
    void Problema(const QString &Texto) const;

    QString FArquivo;
    QString FDiretorioMensagens;
    leitura_pacote::TProblema FProblema;
    bool FVerificar = false;
    leitura_pacote::TAssinatura FLida;
    std::exception_ptr FFalhaLida;
    TRegistroFalha FRegistro;
};
using TMensagensPtr = std::shared_ptr<TMensagens>;

// The run's messages (created by the customer data start-up), or nothing.
TMensagensPtr Mensagens();
void DefinirMensagens(TMensagensPtr Lista);
