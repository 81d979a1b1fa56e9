#pragma once
// The office where the hub is installed: its code at the software house, names, tax
// number and phone, the systems installed and contracted and the backups that apply to
// the installed systems. Kept in "cliente.kvi" in DiretorioDadosAplicacao.

#include "systems/backup_sistema.h"
#include "foundation/documents/arquivo_xml.h"
#include "systems/listas_sistemas.h"
#include "systems/provedores_sistemas.h"
#include "network/web/consulta_trivenor_php.h"

#include <functional>

class IBancoDados;

// The office's registration as the software house keeps it.
struct TDadosCliente {
    int32_t Codigo = 0;
    int32_t PontoAdicional = 0;
    QString NomeFantasia;
    QString RazaoSocial;
    QString Logradouro;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CEP;
    QString CNPJ;
    QString Proprietario;
    QString Telefone;
};

// The default record: code 999 and the software house's own registration, read from the
// settings file ([CadastroPadrao] in kvtrivenor.ini); keys that are missing read empty.
TDadosCliente DadosClientePadrao();

class TCliente : public IProvedorCliente
{
public:
    // Looking the office up in the installed systems' databases (start-up gives the search
    // with its progress window; an empty one looks nothing up).
    using TProcuraCliente = std::function<void(TCliente &)>;

    static inline constexpr int32_t kCodigoPadrao = 999;
    static inline constexpr int32_t kPrimeiroCodigoReal = 1000;

    // Creates the lists and loads cliente.kvi from DiretorioDadosAplicacao; nothing
    // more (see Criar for the whole creation).
    TCliente();
    explicit TCliente(const QString &Caminho);

    // The creation of the process-wide record: load, the default record when no code
    // was read, the search (when the code is below 1000) followed by renaming a lone user
    // after the trade name, then Atualizar.
    static std::shared_ptr<TCliente> Criar(const TProcuraCliente &Procura = {});

    // A missing file changes nothing; a damaged container, a document that does not
    // parse or one of another kind is logged and read no further (FalhaLeitura says why),
    // and the next save keeps the file aside first.
    void Carregar();
    // Why the last load failed, naming the file; empty after a good load.
    const QString &FalhaLeitura() const { return FFalhaLeitura; }
    // Writes cliente.kvi, unless it already holds the very same record.
    void Salvar();
    // Rebuilds the installed systems and saves (a record that did not change is not rewritten).
    void Atualizar();
    void CarregarSistemas(bool Instalados, bool Contratados);
    void CarregarSistemasInstalados();
    // The contracted systems as the web service lists them (keys: code followed by the
    // platform value). An empty answer changes nothing; an answer with a key that is not a
    // number, or a failed query, is logged as an alert and the list stays as it was.
    void CarregarSistemasContratados();
    // Brings the open online-support window to the front, or asks the web service for the
    // chat address and opens it (the chat client when installed, else the browser).
    void AbrirAtendimentoOnline();
    // The web query object for the current code (made anew whenever the code changed).
    IConsultaTrivenorPHPPtr ConsultaTrivenorPHP();
    void UsarDadosPadrao();

    // The registration as the system's database keeps it, in the table the catalogue
    // describes for it. True when a code above 999 was read; the record is then saved.
    // Failures (server down, no such table) go to the log and give false.
    bool CarregarInformacoesCliente(int32_t CodigoSistema, IBancoDados &BancoDados);
    // The same from the databases of a backup's systems, stopping at the first that answers.
    bool CarregarInformacoesCliente(const IBackupSistema &Backup);
    // A registration read elsewhere (the search of a backup entry on a worker thread) becomes
    // the record's: code, names, tax number and phone; the installed systems are reloaded and
    // the record saved (a failed save raises).
    void AplicarCadastro(const TDadosCliente &Dados);

    // What the search shows while it walks the catalogue's systems.
    struct TProgressoProcura {
        std::function<void(int)> Posicao; // the number of the system being searched, from 1
        std::function<void()> Fechar;     // the search is over
    };
    // Walks the installed database-backed systems and stops at the first main database
    // that holds the office's registration.
    void ProcurarInformacoesCliente(const TProgressoProcura &Progresso);
    // The registration as the web service gives it, by position; what a failed query did
    // not bring stays zero or empty (the failure is logged, not raised).
    TDadosCliente DadosCliente();
    // The registration of the office with this code, from the web service: true when the
    // service knows it (code 1000 or more); otherwise the code becomes 999. Nothing is
    // saved here.
    bool CarregarInformacoesCliente(int32_t CodigoCliente);

    int32_t Codigo() const { return FCodigo; }
    int32_t PontoAdicional() const { return FPontoAdicional; }
    QString RazaoSocial() const override { return FRazaoSocial; }
    QString CNPJ() const { return FCNPJ; }
    QString NomeFantasia() const { return FNomeFantasia; }
    QString Telefone() const { return FTelefone; }
    void SetCodigo(int32_t Codigo) { FCodigo = Codigo; }
    void SetRazaoSocial(const QString &Texto) { FRazaoSocial = Texto; }
    void SetCNPJ(const QString &Texto) { FCNPJ = Texto; }
    void SetNomeFantasia(const QString &Texto) { FNomeFantasia = Texto; }
    void SetTelefone(const QString &Texto) { FTelefone = Texto; }

    const TSistemasPtr &SistemasInstalados() const { return FSistemasInstalados; }
    const TSistemasPtr &SistemasContratados() const { return FSistemasContratados; }
    const TBackupsSistemasPtr &Backups() const { return FBackups; }
    const TArquivoXML &Arquivo() const { return FArquivo; }

    int CodigoCliente() const override { return FCodigo; }

    static QString NomeArquivo() { return QStringLiteral("cliente.kvi"); }

private:
    void Ler();

    int32_t FCodigo = 0;
    int32_t FPontoAdicional = 0;
    QString FRazaoSocial;
    QString FCNPJ;
    QString FNomeFantasia;
    QString FTelefone;
    TSistemasPtr FSistemasInstalados;
    TSistemasPtr FSistemasContratados;
    TBackupsSistemasPtr FBackups;
    TArquivoXML FArquivo;
    IConsultaTrivenorPHPPtr FConsultaTrivenorPHP;
    bool FLeituraFalhou = false;
    QString FFalhaLeitura;
};
using TClientePtr = std::shared_ptr<TCliente>;

// The process-wide customer record (nothing before the customer data start).
TClientePtr Cliente();
// Also installs it as the catalogue's customer provider (nothing restores the default).
void DefinirCliente(TClientePtr Cliente);
