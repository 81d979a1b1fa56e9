#pragma once
// The backup engine's progress in a terminal: the step and the bar on standard error (when
// it is a terminal). The commands that drive the engine derive from it and decide how the
// engine's message boxes are answered. While the work runs, SIGTERM, SIGINT and SIGHUP
// cancel it (the engine's interruption, at the next report of the work); the command then
// ends from the main thread once the work cleaned up.

#include "backup/progresso_backup.h"

class TProgressoBackupTerminal : public IInterfaceBackup, public IProgressoBackup
{
public:
    // MensagemServidor is shown when a server has no backup folders (%1 is the host).
    explicit TProgressoBackupTerminal(QString MensagemServidor);

    void Executar(int Processos, const TTrabalho &Trabalho, const TConfirmarCancelamento &Cancelar) override;
    void ExecutarInterrompivel(int Processos, const TTrabalho &Trabalho, const TConfirmarCancelamento &Cancelar,
                               const std::function<void()> &Interromper) override;
    QString EscolherArquivoBCK() override { return {}; }
    bool ConfigurarServidor(const QString &Host) override;

    void SetMensagem(const QString &Valor) override;
    QString Mensagem() const override { return FMensagem; }
    void SetPosicao(int Valor) override;
    int Posicao() const override { return FPosicao; }
    void SetMin(int Valor) override { FMin = Valor; }
    void SetMax(int Valor) override { FMax = Valor; }
    int Max() const override { return FMax; }
    void SetProcesso(int Valor) override;
    int Processo() const override { return FProcesso; }
    void Fechar() override;

    bool Executou = false;

private:
    void Mostrar();
    void VerificarSinal();

    QString FMensagemServidor;
    QString FMensagem;
    int FPosicao = 0, FMin = 0, FMax = 100, FProcesso = 1, FProcessos = 1;
    bool FCancelado = false;
    // Cancels the running job without a question (set while one runs).
    std::function<void()> FInterromper;
};
