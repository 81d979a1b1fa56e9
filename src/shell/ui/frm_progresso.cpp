/*
 * A modal progress dialog whose work callback is started once, by a one-second timer, inside
 * exec's modal loop. Setters update the gauge and recompute the percentage label, and SetProcesso
 * also resets the gauge to its minimum. During exec the window becomes the message-box hook and
 * the open window, and both are restored afterwards; an exception from the work closes the window
 * and is rethrown from exec. The window closes when the callback returns unless AguardarConclusao
 * was called, in which case only Concluir closes it.
 */
#include "shell/ui/frm_progresso.h"

#include "shell/ui/caixa_mensagem.h"
#include "shell/ui/gauge.h"
#include "shell/ui/recursos.h"
#include "shell/ui/rotulo_reticencias.h"
#include "shell/ui/titulo_aplicacao.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
const QColor kCorTextoGauge(229, 228, 228);
// The window whose exec is running; nested runs save the previous one and put it back when they
// end.
TfrmProgresso *g_aberta = nullptr;
} // namespace

TfrmProgresso *TfrmProgresso::Aberta() { return g_aberta; }

TfrmProgresso::TfrmProgresso(QWidget *AOwner, TRealizarProgresso RealizarProgresso, TCancelar Cancelar,
                             int Processos, int Min, int Max, const QString &Mensagem)
    : TFormPadrao(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FRealizarProgresso(std::move(RealizarProgresso)), FCancelar(std::move(Cancelar)), FProcessos(Processos)
{
    setWindowTitle(QStringLiteral("KVTrivenor"));
    setFixedSize(550, 97);
    setFont(FonteTahoma(11));
    setWindowModality(Qt::ApplicationModal);

    FGrupo = new QGroupBox(this);
    FGrupo->setGeometry(8, 5, 534, 87);

    FIcone = new QLabel(FGrupo);
    FIcone->setGeometry(7, 12, 32, 32);
    FIcone->setPixmap(ImagemRecurso(QStringLiteral("dialogs/icone_progresso.png")));

    FGauge = new TGauge(FGrupo);
    FGauge->setGeometry(53, 12, 475, 33);

    QPalette claro;
    claro.setColor(QPalette::WindowText, kCorTextoGauge);

    FPercentual = new QLabel(QStringLiteral("0%"), FGrupo);
    FPercentual->setGeometry(53, 12, 475, 33);
    // The percentage label lies exactly over the gauge and is centred, so it reads on the bar. The
    // stage label shares the same band, left-aligned from x = 64.
    FPercentual->setAlignment(Qt::AlignCenter);
    FPercentual->setFont(FonteTahoma(13, true));
    FPercentual->setPalette(claro);

    FRotuloProcesso = new QLabel(QStringLiteral("Processo: 1/2"), FGrupo);
    FRotuloProcesso->setGeometry(64, 12, 464, 33);
    FRotuloProcesso->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FRotuloProcesso->setFont(FonteTahoma(11));
    FRotuloProcesso->setPalette(claro);

    FMensagem = new TRotuloReticencias(FGrupo);
    FMensagem->setGeometry(53, 56, 394, 13);
    FMensagem->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    FCancelarBotao = new QPushButton(QStringLiteral("Ca&ncelar"), FGrupo);
    FCancelarBotao->setGeometry(453, 51, 75, 25);
    // Not auto-default, so Enter never presses Cancel.
    FCancelarBotao->setAutoDefault(false);
    connect(FCancelarBotao, &QPushButton::clicked, this, &TfrmProgresso::CancelarClick);

    FTimer = new QTimer(this);
    FTimer->setInterval(1000);
    connect(FTimer, &QTimer::timeout, this, &TfrmProgresso::IniciarTrabalho);
    // The first timeout can only be handled once exec's loop runs, one second after construction.
    FTimer->start();

    FGauge->SetMinValue(Min);
    FGauge->SetMaxValue(Max);
    SetMensagem(Mensagem);
    // Cancel appears only with a cancel callback, and the stage label only for more than one
    // stage.
    FCancelarBotao->setVisible(bool(FCancelar));
    FRotuloProcesso->setVisible(FProcessos > 1);
    // Called after the minimum is set, so the gauge starts at Min and the label reads "Processo:
    // 1/N".
    SetProcesso(1);

    if (AOwner) {
        const QRect dono = AOwner->window()->frameGeometry();
        move(dono.center() - rect().center());
    }
}

TfrmProgresso::~TfrmProgresso()
{
    if (g_aberta == this)
        g_aberta = nullptr;
    // If the window is destroyed while exec is still running, the previous hook is put back here
    // so the hook never calls a destroyed window.
    if (FEmExecucao)
        ui_hooks::DefinirCaixaMensagem(FCaixaAnterior);
}

int TfrmProgresso::Min() const { return FGauge->MinValue(); }
int TfrmProgresso::Max() const { return FGauge->MaxValue(); }
int TfrmProgresso::Posicao() const { return FGauge->Progress(); }
QString TfrmProgresso::Mensagem() const { return FMensagem->text(); }
QLabel *TfrmProgresso::RotuloMensagem() const { return FMensagem; }

void TfrmProgresso::SetMin(int valor)
{
    FGauge->SetMinValue(valor);
    AtualizarPercentual();
}

void TfrmProgresso::SetMax(int valor)
{
    FGauge->SetMaxValue(valor);
    AtualizarPercentual();
}

void TfrmProgresso::SetPosicao(int valor)
{
    FGauge->SetProgress(valor);
    AtualizarPercentual();
}

void TfrmProgresso::SetMensagem(const QString &valor)
{
    FMensagem->setText(valor);
    FMensagem->update();
}

void TfrmProgresso::SetProcesso(int valor)
{
    FPRocesso = valor;
    FRotuloProcesso->setText(QStringLiteral("Processo: %1/%2").arg(valor).arg(FProcessos));
    // Each new stage restarts the gauge at its minimum.
    FGauge->SetProgress(FGauge->MinValue());
    AtualizarPercentual();
}

void TfrmProgresso::AtualizarPercentual()
{
    // The label is the gauge's PercentDone followed by "%", e.g. 45 gives "45%".
    FPercentual->setText(QString::number(FGauge->PercentDone()) + QLatin1Char('%'));
}

int TfrmProgresso::MsgBox(const QString &Mensagem, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes,
                          const QString &Titulo)
{
    const QString titulo = Titulo.trimmed().isEmpty() ? TituloAplicacao() : Titulo;
    // While the work runs this window is the modal one, so the application's box takes it
    // as owner; the box that was installed before is the one that answers.
    ui_hooks::CaixaMensagem caixa = FEmExecucao ? FCaixaAnterior : ui_hooks::CaixaMensagemAtual();
    if (caixa)
        return caixa(Mensagem, titulo, Icone, Botoes);
    // With no hook at all, the application's box is shown with this window as its owner.
    return MostrarCaixaMensagemQt(this, Mensagem, titulo, Icone, Botoes);
}

int TfrmProgresso::exec()
{
    // Cleared so only a failure from this run is rethrown.
    FFalha = nullptr;
    // The current hook is saved before it is replaced, so MsgBox and the end of exec can reach it.
    FCaixaAnterior = ui_hooks::CaixaMensagemAtual();
    FEmExecucao = true;
    ui_hooks::DefinirCaixaMensagem(
        [this](const QString &t, const QString &ti, ui_hooks::Icone i, ui_hooks::Botoes b) { return MsgBox(t, i, b, ti); });
    TfrmProgresso *anterior = std::exchange(g_aberta, this);
    const int resultado = TFormPadrao::exec();
    // The open window, the running flag and the hook are all restored before any rethrow, so a
    // failure leaves them as they were before exec.
    g_aberta = anterior;
    FEmExecucao = false;
    ui_hooks::DefinirCaixaMensagem(FCaixaAnterior);
    if (FFalha)
        std::rethrow_exception(std::exchange(FFalha, nullptr));
    return resultado;
}

void TfrmProgresso::IniciarTrabalho()
{
    // Stopped first, so the work starts once even if a long callback processes events and the
    // timer fires again.
    FTimer->stop();
    // Without a callback the window stays open until it is cancelled or Concluir is called.
    if (!FRealizarProgresso)
        return;
    FTrabalhando = true;
    try {
        FRealizarProgresso(this);
    } catch (...) {
        // Nothing may leave an event handler; the caller of exec gets it instead.
        FFalha = std::current_exception();
        FTrabalhando = false;
        // done ends the modal loop, and exec then rethrows the stored failure.
        done(QDialog::Rejected);
        return;
    }
    // After AguardarConclusao the callback only started the work: FTrabalhando stays true, so
    // Cancel and close only ask, until Concluir.
    if (FConclusaoExterna)
        return;
    FTrabalhando = false;
    // The window ends with its work: one that the work left open would block its owner.
    if (isVisible())
        done(Cancelado ? QDialog::Rejected : QDialog::Accepted);
}

void TfrmProgresso::CancelarClick()
{
    // Set before the callback runs, so the work sees it and Concluir later gives Rejected.
    Cancelado = true;
    if (FCancelar)
        FCancelar();
    // While the work runs, Cancel only asks (the callback) and signals: the window stays until
    // the work ends, so work that goes on is never hidden and its owner stays blocked.
    if (FTrabalhando)
        return;
    // With no work running, the timer is stopped so the work never starts, and the window closes
    // as Rejected.
    FTimer->stop();
    done(QDialog::Rejected);
}

void TfrmProgresso::Concluir()
{
    FTrabalhando = false;
    FTimer->stop();
    if (isVisible())
        done(Cancelado ? QDialog::Rejected : QDialog::Accepted);
}

void TfrmProgresso::reject()
{
    // While work runs, close acts as Cancel, or does nothing when there is no cancel callback.
    // Otherwise a cancel callback also routes close through Cancel, and only without one does the
    // dialog reject normally.
    if (FTrabalhando) {
        if (FCancelar)
            CancelarClick();
        return;
    }
    if (FCancelar) {
        CancelarClick();
        return;
    }
    TFormPadrao::reject();
}
