#pragma once
// The optional diagnostic log for support. Logging is on only when the file exists when
// the log is created; the other subsystems reach the run's log through ArquivoLog().

#include "foundation/files/arquivo_disco.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <atomic>
#include <mutex>

class IArquivoLog
{
public:
    virtual ~IArquivoLog() = default;
    virtual void Erro(const QString &Mensagem) = 0;
    virtual void Alerta(const QString &Mensagem) = 0;
    virtual void Informacao(const QString &Mensagem) = 0;
    virtual bool GravarMensagem() const = 0;
};
using IArquivoLogPtr = std::shared_ptr<IArquivoLog>;

class TArquivoLog : public TArquivoDisco, public IArquivoLog
{
public:
    // The log of the hub: DiretorioDadosAplicacao, "KVTrivenor.log".
    TArquivoLog();
    // A log at another path (tests, the command-line tool).
    explicit TArquivoLog(const QString &Caminho);

    void Erro(const QString &Mensagem) override;
    void Alerta(const QString &Mensagem) override;
    void Informacao(const QString &Mensagem) override;
    bool GravarMensagem() const override { return FGravarMensagem; }

    // Lines kept from before each append (the new line comes on top of them).
    static constexpr int MaximoLinhas = 3000;
    static QString CaminhoPadrao();

private:
    // A log that cannot be read or written is reported once (a message box naming the
    // file and the reason) and turns off; the work that logs goes on.
    void Gravar(const QString &Nivel, const QString &Mensagem);
    void GravarLinha(const QString &Nivel, const QString &Mensagem);
    void Desligar(const QString &Motivo);
    void Ler();
    void Escrever() const;

    std::mutex FMutex;
    QStringList FStrings;
    std::atomic<bool> FGravarMensagem = false;
};

// Creates the run's log (start-up does it right after the application folders) and
// registers it in the running application, so ArquivoLog() returns it. Safe from any
// thread: lines are written one at a time.
IArquivoLogPtr CriarArquivoLog();
// The run's log; before CriarArquivoLog (and after LiberarArquivoLog) a log that writes
// nothing, so callers never test for it.
IArquivoLogPtr ArquivoLog();
void LiberarArquivoLog();
