/*
 * Checks TfrmProgresso, a modal progress window built from a parent, a work callback, a cancel
 * callback, a stage count, a minimum, a maximum and an opening message. Its percent and stage
 * labels follow the position and stage set on it. A one-second start timer runs the work once exec
 * has entered the modal loop, and the work receives the window so it can update labels, pump
 * events, read Cancelado and close it. The tests also cover Cancel before and during the work, the
 * title rule for message boxes shown while the work runs, and an exception escaping exec.
 */
#include "foundation/errors.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/frm_progresso.h"
#include "shell/ui/gauge.h"
#include "shell/ui/janela_teste.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class Progresso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        // Every message box shown through ui_hooks while this hook is installed is recorded as
        // title, a bar and text, and answered Sim without any dialog, so no test blocks on a real
        // box.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &titulo, ui_hooks::Icone,
                                              ui_hooks::Botoes) {
            caixas.append(titulo + QLatin1Char('|') + texto);
            return int(ui_hooks::RespostaSim);
        });
    }
    // Installing an empty hook removes the recorder, which captures this and would otherwise
    // outlive the fixture's caixas list.
    void TearDown() override { ui_hooks::DefinirCaixaMensagem({}); }
    QStringList caixas;
};

TEST_F(Progresso, StageLabelAndCancelButtonFollowTheCreationArguments)
{
    // One stage and no cancel callback: both the stage label and the Cancel button stay hidden,
    // and position 0 of the range 0..100 reads 0%.
    TfrmProgresso umEstagio(nullptr, {}, {}, 1, 0, 100, QStringLiteral("Baixando..."));
    EXPECT_TRUE(umEstagio.RotuloProcesso()->isHidden());
    EXPECT_TRUE(umEstagio.BotaoCancelar()->isHidden());
    EXPECT_EQ(umEstagio.RotuloPercentual()->text(), QStringLiteral("0%"));
    EXPECT_EQ(umEstagio.Mensagem(), QStringLiteral("Baixando..."));
    EXPECT_EQ(umEstagio.windowTitle(), QStringLiteral("KVTrivenor"));
    EXPECT_EQ(umEstagio.size(), QSize(550, 97));

    // Two stages with a cancel callback show both controls, and the stage label counts from 1.
    TfrmProgresso doisEstagios(nullptr, {}, [] {}, 2, 0, 100, QString());
    EXPECT_FALSE(doisEstagios.RotuloProcesso()->isHidden());
    EXPECT_EQ(doisEstagios.RotuloProcesso()->text(), QStringLiteral("Processo: 1/2"));
    EXPECT_FALSE(doisEstagios.BotaoCancelar()->isHidden());
    EXPECT_EQ(doisEstagios.BotaoCancelar()->text(), QStringLiteral("Ca&ncelar"));
}

TEST_F(Progresso, PercentageFollowsTheGaugeAndANewStageEmptiesIt)
{
    TfrmProgresso janela(nullptr, {}, {}, 2, 0, 100, QString());
    janela.SetPosicao(37);
    EXPECT_EQ(janela.RotuloPercentual()->text(), QStringLiteral("37%"));
    // Moving to the next stage resets the position to the minimum, so the percent falls back to
    // 0%.
    janela.SetProcesso(2);
    EXPECT_EQ(janela.RotuloProcesso()->text(), QStringLiteral("Processo: 2/2"));
    EXPECT_EQ(janela.Posicao(), 0);
    EXPECT_EQ(janela.RotuloPercentual()->text(), QStringLiteral("0%"));

    // Percent done over other limits: truncated, measured from the minimum.
    janela.SetMin(50);
    janela.SetMax(250);
    // (149 - 50) / (250 - 50) = 99/200 = 49.5%, which is shown as 49%.
    janela.SetPosicao(149);
    EXPECT_EQ(janela.RotuloPercentual()->text(), QStringLiteral("49%"));
    // A maximum equal to the minimum leaves an empty range, and the expected label is 0%.
    janela.SetMax(50);
    EXPECT_EQ(janela.RotuloPercentual()->text(), QStringLiteral("0%"));
}

TEST_F(Progresso, WorkStartsFromTheTimerInsideTheModalLoopAndSeesEvents)
{
    bool dentroDoModal = false;
    int eventosDuranteTrabalho = 0;
    QStringList capturas;
    TfrmProgresso janela(
        nullptr,
        [&](TfrmProgresso *p) {
            // The work sees itself inside exec only if the window is already shown and is the
            // active modal widget.
            dentroDoModal = QApplication::activeModalWidget() == p && p->isVisible();
            // This zero-delay timer can fire only if the work pumps events; the count of 1 after
            // exec proves that ProcessarMensagens delivered it.
            QTimer::singleShot(0, [&] { ++eventosDuranteTrabalho; });
            p->SetMensagem(QStringLiteral("Copiando o banco de dados principal..."));
            p->SetPosicao(37);
            capturas << janela_teste::Capturar(p, QStringLiteral("progresso-estagio-1"));
            for (int i = 0; i < 5; ++i)
                ui_hooks::ProcessarMensagens();
            p->SetProcesso(2);
            p->SetMensagem(QStringLiteral("Compactando arquivos..."));
            p->SetPosicao(82);
            capturas << janela_teste::Capturar(p, QStringLiteral("progresso-estagio-2"));
            p->close();
        },
        [] {}, 2, 0, 100, QStringLiteral("Iniciando..."));
    // The start timer is already armed at 1000 ms before exec, and it is stopped by the time exec
    // returns.
    EXPECT_TRUE(janela.TimerInicio()->isActive());
    EXPECT_EQ(janela.TimerInicio()->interval(), 1000);
    janela.exec();
    EXPECT_TRUE(dentroDoModal);
    EXPECT_EQ(eventosDuranteTrabalho, 1);
    EXPECT_FALSE(janela.TimerInicio()->isActive());
    EXPECT_EQ(capturas.size(), 2);
}

TEST_F(Progresso, CancelRaisesTheFlagCallsTheCallbackAndEndsWithCancel)
{
    int cancelamentos = 0;
    bool viuCancelado = false;
    bool visivelAposCancelar = false;
    TfrmProgresso janela(
        nullptr,
        [&](TfrmProgresso *p) {
            // Clicking Cancel while the work runs only raises Cancelado and calls the cancel
            // callback; nothing closes the window yet.
            QTest::mouseClick(p->BotaoCancelar(), Qt::LeftButton);
            // The work polls the flag between steps.
            for (int i = 0; i < 100 && !p->Cancelado; ++i)
                ui_hooks::ProcessarMensagens();
            viuCancelado = p->Cancelado;
            // Cancel only asked and signalled: the window stays, modal, while the work runs.
            visivelAposCancelar = p->isVisible() && QApplication::activeModalWidget() == p;
        },
        [&] { ++cancelamentos; }, 1, 0, 100, QString());
    // After a cancel, exec returns Rejected once the work has returned, and the callback ran
    // exactly once.
    EXPECT_EQ(janela.exec(), int(QDialog::Rejected));
    EXPECT_TRUE(viuCancelado);
    EXPECT_TRUE(visivelAposCancelar);
    EXPECT_EQ(cancelamentos, 1);
    EXPECT_FALSE(janela.isVisible()) << "the window closes when the work ends";
}

// The callback asks and the answer is "Não": the work goes on, in sight, to its end.
TEST_F(Progresso, AnsweringNoToCancelKeepsTheWindowUntilTheWorkEnds)
{
    int passos = 0;
    bool visivelAteOFim = true;
    TfrmProgresso janela(
        nullptr,
        [&](TfrmProgresso *p) {
            // The click is queued with the button as its context, so it fires during the first
            // ProcessarMensagens call in the loop below.
            QTimer::singleShot(0, p->BotaoCancelar(), [p] { QTest::mouseClick(p->BotaoCancelar(), Qt::LeftButton); });
            for (; passos < 20; ++passos) {
                ui_hooks::ProcessarMensagens();
                visivelAteOFim = visivelAteOFim && p->isVisible();
            }
        },
        [] { /* the question was answered "Não": nothing is signalled */ }, 1, 0, 100, QString());
    // All 20 steps ran with the window visible, and the window is hidden only after the work
    // returned.
    janela.exec();
    EXPECT_EQ(passos, 20);
    EXPECT_TRUE(visivelAteOFim);
    EXPECT_FALSE(janela.isVisible());
}

// Before the work starts there is nothing to wait for: Cancel ends the window at once and the
// work never runs.
TEST_F(Progresso, CancelBeforeTheWorkStartsEndsAtOnce)
{
    bool trabalhou = false;
    TfrmProgresso janela(nullptr, [&](TfrmProgresso *) { trabalhou = true; }, [] {}, 1, 0, 100, QString());
    // The click is queued for the modal loop's first pass, well before the 1000 ms start timer
    // fires.
    QTimer::singleShot(0, &janela, [&] { QTest::mouseClick(janela.BotaoCancelar(), Qt::LeftButton); });
    EXPECT_EQ(janela.exec(), int(QDialog::Rejected));
    // Waiting past the timer's 1000 ms shows that the cancel also stopped the start timer, not
    // just the window.
    QTest::qWait(1200);
    EXPECT_FALSE(trabalhou);
}

TEST_F(Progresso, MessageBoxesDuringTheWorkGoThroughItAndABlankTitleIsTheApplications)
{
    TfrmProgresso janela(
        nullptr,
        [&](TfrmProgresso *p) {
            // A title of only spaces counts as blank and becomes the application title KVTrivenor;
            // the recorder's Sim comes back as the result.
            EXPECT_EQ(p->MsgBox(QStringLiteral("a"), ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao,
                                QStringLiteral("   ")),
                      int(ui_hooks::RespostaSim));
            p->MsgBox(QStringLiteral("b"), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok, QStringLiteral("Backup"));
            // A message box of the model code while the work runs gets the same owner and title rule.
            ui_hooks::MostrarCaixaMensagem(QStringLiteral("c"), QString(), ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
            p->close();
        },
        {}, 1, 0, 100, QString());
    janela.exec();
    EXPECT_EQ(caixas, (QStringList{QStringLiteral("KVTrivenor|a"), QStringLiteral("Backup|b"),
                                   QStringLiteral("KVTrivenor|c")}));
    // Afterwards the box that was installed before is back.
    ui_hooks::MostrarCaixaMensagem(QStringLiteral("d"), QString(), ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
    // Outside the window no title is filled in, so the blank title stays empty in the record.
    EXPECT_EQ(caixas.last(), QStringLiteral("|d"));
}

TEST_F(Progresso, AFailureOfTheWorkClosesTheWindowAndReachesTheCaller)
{
    TfrmProgresso janela(nullptr, [](TfrmProgresso *) { throw EInOutError(QStringLiteral("disco cheio")); }, {}, 1,
                         0, 100, QString());
    try {
        // The exception thrown by the work must leave exec; reaching the next line would mean it
        // was swallowed.
        janela.exec();
        ADD_FAILURE() << "the failure did not reach the caller";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("disco cheio"));
    }
    EXPECT_FALSE(janela.isVisible());
    // Aberta reports no open progress window once the failure has passed.
    EXPECT_EQ(TfrmProgresso::Aberta(), nullptr);
}

} // namespace
