#pragma once
// The working update list: what the software house publishes, compared with what the hub
// last downloaded ("atualizacoes.kvi"), downloaded when due and recorded.
//
// Threads: the user-interface thread and the file update thread both use the list and its
// HTTP client; each holds Trava() for a whole cycle (Carregar, Atualizar, Salvar), and lets
// it go while it waits for the other thread (see TThreadAtualizacaoArquivos).

#include "foundation/documents/arquivo_xml.h"
#include "foundation/lists/lista_tipada.h"
#include "updates/atualizacao_arquivo.h"

#include <QStringList>
#include <mutex>

class TAtualizacoesArquivos : public TListaTipada<IAtualizacaoArquivo>
{
public:
    // PastaDados: where the data files and "atualizacoes.kvi" live; PastaTrabalho: a folder
    // of the list's own for the published list and the downloads in progress;
    // EnderecoLista: the published list's address.
    TAtualizacoesArquivos(QString PastaDados, QString PastaTrabalho, QString EnderecoLista,
                          std::shared_ptr<const TClienteHTTP> Cliente = {});

    std::mutex &Trava() { return FTrava; }
    const QString &EnderecoLista() const { return FEnderecoLista; }
    const QString &PastaDados() const { return FPastaDados; }
    const QString &PastaTrabalho() const { return FPastaTrabalho; }
    // Set at construction only, so any thread may read it.
    const std::shared_ptr<const TClienteHTTP> &Cliente() const { return FCliente; }
    // Follows every transfer of the list (answering false aborts it).
    void DefinirAcompanhamento(TAcompanhamento Acompanhar) { FAcompanhar = std::move(Acompanhar); }

    // Downloads the published list and builds the working list, each entry marked outdated
    // or not. Raises on a transfer failure or a document that is not an update list, and
    // EEnderecoRecusado (before any request) for plain http to a host that is not loopback.
    void Carregar();
    // Downloads every mandatory outdated entry in list order and runs its procedures; stops
    // at the first failure (raised).
    void Atualizar(const TExecutorProcedimento &Executar = {});
    // Records the entries downloaded by the last Atualizar in "atualizacoes.kvi"; nothing
    // is written when none was downloaded.
    void Salvar();
    // Records one entry downloaded outside Atualizar (a program the user installed), with
    // those Atualizar downloaded, in "atualizacoes.kvi". After Carregar.
    void SalvarBaixado(const QString &Nome);

    IAtualizacaoArquivoPtr PorArquivo(TArquivoAtualizacao Arquivo) const;
    // Ignoring letter case.
    IAtualizacaoArquivoPtr PorNome(const QString &Nome) const;
    IAtualizacaoArquivoPtr Adicionar(const IInformacaoAtualizacaoArquivoPtr &Informacao, bool Desatualizado,
                                     bool Atualizar);
    const QStringList &Atualizados() const { return FAtualizados; }
    // The local list's entries as last read by Carregar.
    const std::vector<IInformacaoAtualizacaoArquivoPtr> &EntradasLocais() const { return FLocais; }
    TContextoDownload Contexto() const;

    static QString NomeArquivo() { return QStringLiteral("atualizacoes.kvi"); }

private:
    QString FPastaDados;
    QString FPastaTrabalho;
    QString FEnderecoLista;
    std::shared_ptr<const TClienteHTTP> FCliente;
    TAcompanhamento FAcompanhar;
    std::unique_ptr<TArquivoXML> FArquivoXML;
    std::vector<IInformacaoAtualizacaoArquivoPtr> FLocais;
    QStringList FAtualizados;
    std::mutex FTrava;
};

// The published list's address of this run: [Atualizacoes] Site of kvtrivenor.ini (a host,
// or an address with its scheme) and the fixed path.
QString EnderecoListaAtualizacoes();

// The run's working list (registered at start-up), or nothing.
std::shared_ptr<TAtualizacoesArquivos> AtualizacoesArquivos();
void RegistrarAtualizacoesArquivos(std::shared_ptr<TAtualizacoesArquivos> Lista);
