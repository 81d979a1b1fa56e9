#pragma once
// The progress window: follows a piece of long work modally, showing a gauge with its
// percentage, a message, the current stage of several and, when the caller can cancel,
// a Cancel button. The work starts from the window's timer inside the modal loop; long
// work runs on a worker thread (shell/ui/trabalho_progresso.h) and the window ends when
// it is told the work has ended (AguardarConclusao, Concluir).

#include "foundation/ui_hooks.h"
#include "shell/ui/form_padrao.h"

#include <exception>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TGauge;
class TRotuloReticencias;

class TfrmProgresso : public TFormPadrao
{
    Q_OBJECT
public:
    using TRealizarProgresso = std::function<void(TfrmProgresso *)>;
    using TCancelar = std::function<void()>;

    TfrmProgresso(QWidget *AOwner, TRealizarProgresso RealizarProgresso, TCancelar Cancelar, int Processos,
                  int Min, int Max, const QString &Mensagem);
    ~TfrmProgresso() override;

    int Min() const;
    int Max() const;
    int Posicao() const;
    QString Mensagem() const;
    int Processo() const { return FPRocesso; }
    void SetMin(int valor);
    void SetMax(int valor);
    void SetPosicao(int valor);
    void SetMensagem(const QString &valor);
    void SetProcesso(int valor);

    // A message box owned by this window; a blank title becomes the application title.
    int MsgBox(const QString &Mensagem, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes,
               const QString &Titulo = QString());

    // Modal run. A failure of the work closes the window and is raised again here, to
    // the caller, once the modal loop has ended.
    int exec() override;

    // The progress window running now, or nothing.
    static TfrmProgresso *Aberta();

    // The work procedure only starts the work: the window stays until Concluir.
    void AguardarConclusao() { FConclusaoExterna = true; }
    // The work has ended: the window closes (its result: Rejected when cancelled).
    void Concluir();
    // Closing the window (its title-bar button) is the Cancel button while the work runs
    // (nothing without a cancel callback); the window never closes under running work.
    void reject() override;

    bool Cancelado = false;

    // For tests and screenshots.
    QLabel *RotuloPercentual() const { return FPercentual; }
    QLabel *RotuloProcesso() const { return FRotuloProcesso; }
    QLabel *RotuloMensagem() const;
    QPushButton *BotaoCancelar() const { return FCancelarBotao; }
    TGauge *Gauge() const { return FGauge; }
    QTimer *TimerInicio() const { return FTimer; }

private:
    void IniciarTrabalho();
    void CancelarClick();
    void AtualizarPercentual();

    TRealizarProgresso FRealizarProgresso;
    TCancelar FCancelar;
    int FProcessos = 1;
    int FPRocesso = 1;

    QGroupBox *FGrupo = nullptr;
    QLabel *FIcone = nullptr;
    TGauge *FGauge = nullptr;
    QLabel *FPercentual = nullptr;
    QLabel *FRotuloProcesso = nullptr;
    TRotuloReticencias *FMensagem = nullptr;
    QPushButton *FCancelarBotao = nullptr;
    QTimer *FTimer = nullptr;
    bool FTrabalhando = false; // the work procedure is running (inside the modal loop)
    std::exception_ptr FFalha;
    bool FEmExecucao = false;
    bool FConclusaoExterna = false;
    ui_hooks::CaixaMensagem FCaixaAnterior;
};
