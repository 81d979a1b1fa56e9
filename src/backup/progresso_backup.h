#pragma once
// What the backup engine needs of the place it runs in: the hub's modal progress window,
// or a terminal (the command-line tool), or a test. The engine's worker drives it, on a
// worker thread in the hub: an implementation hands what it shows to its own thread.

#include "foundation/ui_hooks.h"

#include <QString>
#include <functional>
#include <memory>

class IProgressoBackup
{
public:
    virtual ~IProgressoBackup() = default;
    virtual void SetMensagem(const QString &Valor) = 0;
    virtual QString Mensagem() const = 0;
    // Kept between Min and Max.
    virtual void SetPosicao(int Valor) = 0;
    virtual int Posicao() const = 0;
    virtual void SetMin(int Valor) = 0;
    virtual void SetMax(int Valor) = 0;
    virtual int Max() const = 0;
    // Shows the step of the operation and resets the bar to its minimum.
    virtual void SetProcesso(int Valor) = 0;
    virtual int Processo() const = 0;
    // A message box that belongs to the progress (answers as ui_hooks::Resposta).
    virtual int MsgBox(const QString &Texto, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes) = 0;
    virtual void Fechar() = 0;
};

// Waits Milissegundos in short steps; ends early once Cancelado answers true.
void PausarComProgresso(IProgressoBackup &P, int Milissegundos, const std::function<bool()> &Cancelado);

class TServicoFirebird;
class IBancoDados;
// Points the service manager at the database's server with its user and the connect time limit.
void PrepararServico(TServicoFirebird &Servico, const std::shared_ptr<IBancoDados> &Banco);

// Where the engine's operations run: one progress per operation, and the choices that
// need the user.
class IInterfaceBackup
{
public:
    virtual ~IInterfaceBackup() = default;
    using TTrabalho = std::function<void(IProgressoBackup &)>;
    using TConfirmarCancelamento = std::function<void()>;
    // Shows the progress with that many steps, runs the work once inside it and returns when
    // it was closed. Cancelar runs when the user asks to cancel (the work goes on until it
    // notices the engine's flag).
    virtual void Executar(int Processos, const TTrabalho &Trabalho, const TConfirmarCancelamento &Cancelar) = 0;
    // The same; Interromper runs (on the caller's thread, asking nothing) when the progress
    // closes under the work: the hub is closing. A progress that cannot close early just
    // runs Executar.
    virtual void ExecutarInterrompivel(int Processos, const TTrabalho &Trabalho, const TConfirmarCancelamento &Cancelar,
                                       const std::function<void()> &Interromper)
    {
        (void)Interromper;
        Executar(Processos, Trabalho, Cancelar);
    }
    // The archive to write, chosen by the user ("Arquivo de Backup (*.bck)|*.bck"); empty
    // when none was chosen.
    virtual QString EscolherArquivoBCK() = 0;
    // Opens the server window with Host selected; true when it was confirmed.
    virtual bool ConfigurarServidor(const QString &Host) = 0;
};
using IInterfaceBackupPtr = std::shared_ptr<IInterfaceBackup>;

// The support e-mail window with an archive attached (the support subsystem provides it).
class IEnvioEmailBackup
{
public:
    virtual ~IEnvioEmailBackup() = default;
    // Opens the window with fixed attachments, the subject and the archive; returns when it
    // was closed.
    virtual void Enviar(const QString &Assunto, const QString &Anexo) = 0;
};
using IEnvioEmailBackupPtr = std::shared_ptr<IEnvioEmailBackup>;
