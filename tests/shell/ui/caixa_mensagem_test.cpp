// The application's message box: the kit's look, a title that fits, Portuguese buttons.
#include "shell/ui/caixa_mensagem.h"
#include "shell/ui/janela_teste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// What the polling timer records from the live box. The fields keep their defaults if the box is
// never found.
struct Vista
{
    QString titulo;
    int largura = 0;
    int larguraTitulo = 0;
    QColor centroIcone;
    QStringList botoes;
};

// Opens the box, looks at it and answers with the button of that text (polled until the box
// is up; without that button the box is rejected, so the test cannot hang).
int Abrir(const QString &titulo, ui_hooks::Icone icone, ui_hooks::Botoes botoes, const QString &resposta, Vista &vista)
{
    // MostrarCaixaMensagemQt blocks in the box's own event loop. The inspection therefore runs
    // from this timer, which is started before the call and fires every 20 ms inside that loop.
    QTimer olhar;
    olhar.setInterval(20);
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        auto *caixa = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Ticks before the box is modal and visible are skipped. The first tick that finds it
        // stops the timer, so the box is inspected only once.
        if (!caixa || !caixa->isVisible())
            return;
        olhar.stop();
        vista.titulo = caixa->windowTitle();
        vista.largura = caixa->width();
        vista.larguraTitulo = caixa->fontMetrics().horizontalAdvance(vista.titulo);
        const auto *sinal = caixa->findChild<QLabel *>(QStringLiteral("rotuloIcone"));
        // The icon label is looked up by object name. Without it or its pixmap, centroIcone stays
        // an invalid colour and the colour checks fail.
        const QImage figura = sinal ? sinal->pixmap().toImage() : QImage();
        if (!figura.isNull())
            vista.centroIcone = figura.pixelColor(figura.width() * 3 / 20, figura.height() / 2); // beside the glyph
        janela_teste::Capturar(caixa, QStringLiteral("caixa-mensagem"));
        QAbstractButton *escolhido = nullptr;
        for (QAbstractButton *botao : caixa->findChildren<QAbstractButton *>()) {
            vista.botoes << botao->text();
            if (botao->text() == resposta)
                escolhido = botao;
        }
        // The click or reject is queued with a zero timer so that it runs after this slot returns,
        // inside the box's loop. That loop then hands the answer back to the return below.
        if (escolhido)
            QTimer::singleShot(0, escolhido, &QAbstractButton::click);
        else
            QTimer::singleShot(0, caixa, &QDialog::reject);
    });
    olhar.start();
    return MostrarCaixaMensagemQt(nullptr, QStringLiteral("Deseja realmente apagar o arquivo?"), titulo, icone, botoes);
}

TEST(CaixaMensagem, KitLookTitleThatFitsAndPortugueseButtons)
{
    janela_teste::PrepararAparencia();
    Vista vista;
    const QString titulo = QStringLiteral("KVTrivenor - Cópias de Segurança do Servidor");
    // The "Não" button must map to RespostaNao, so the answer depends on the Portuguese button
    // text being present.
    EXPECT_EQ(Abrir(titulo, ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao, QStringLiteral("Não"), vista),
              ui_hooks::RespostaNao);
    EXPECT_EQ(vista.titulo, titulo);
    // The box must be more than 100 pixels wider than the title text, measured in the box's own
    // font.
    EXPECT_GT(vista.largura, vista.larguraTitulo + 100) << "the title bar would cut the title";
    EXPECT_EQ(vista.centroIcone, QColor(0x06, 0x61, 0xB2)) << "the kit's sign, not the style's bitmap";
    EXPECT_TRUE(vista.botoes.contains(QStringLiteral("Sim")) && vista.botoes.contains(QStringLiteral("Não")))
        << vista.botoes.join(u',').toStdString();

    Vista erro;
    EXPECT_EQ(Abrir(QString(), ui_hooks::Icone::Erro, ui_hooks::Botoes::OkCancelar, QStringLiteral("Cancelar"), erro),
              ui_hooks::RespostaCancelar);
    // With an empty title, the box falls back to the application's default title.
    EXPECT_EQ(erro.titulo, QStringLiteral("KVTrivenor"));
    EXPECT_EQ(erro.centroIcone, QColor(0xC6, 0x28, 0x28));
}

} // namespace
