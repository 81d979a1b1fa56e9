// The longest texts the hub shows in its message box: every word must be on screen, the
// box must stay within a sensible share of the screen, and the text must be selectable and
// copied as it was written (a path pasted elsewhere must still be the path).
#include "shell/ui/caixa_mensagem.h"
#include "shell/ui/janela_teste.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// U+200B, the zero-width space. The label text may hold these invisible break marks, so lookups
// strip them before matching the original text.
const QChar kQuebraInvisivel(0x200B);

// The label that shows the box's text, found by its text (invisible break marks aside).
QLabel *RotuloDoTexto(QWidget *caixa, const QString &texto)
{
    // Returns the first label whose text, with break marks removed, equals the given text exactly.
    // It returns nullptr if none matches, which the tests treat as a failure.
    for (QLabel *rotulo : caixa->findChildren<QLabel *>())
        if (QString(rotulo->text()).remove(kQuebraInvisivel) == texto)
            return rotulo;
    return nullptr;
}

// Opens the box with the text, lets `olhar` look at it while it is up, then closes it.
void Abrir(const QString &texto, const std::function<void(QDialog *)> &olhar)
{
    // The box blocks, so a 20 ms timer, started before the blocking call, finds the modal dialog
    // from inside its loop.
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *caixa = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible())
            return;
        vigia.stop();
        // Pending layout and resize events are processed first, so the sizes checked reflect the
        // final layout.
        QApplication::processEvents();
        olhar(caixa);
        // The queued reject closes the box after olhar returns; the answer is not used.
        QTimer::singleShot(0, caixa, &QDialog::reject);
    });
    vigia.start();
    MostrarCaixaMensagemQt(nullptr, texto, QStringLiteral("KVTrivenor"), ui_hooks::Icone::Alerta,
                           ui_hooks::Botoes::SimNao);
}

// A named text. nome labels both the SCOPED_TRACE and the screenshot file.
struct Caso
{
    const char *nome;
    QString texto;
};

// The texts as the user meets them (line breaks already made LF, as the box shows them).
const Caso kCasos[] = {
    {"restauracao",
     QStringLiteral("\"Prezado Cliente\"\n\nOs bancos de dados abaixo serão substituídos pelo conteúdo da Cópia de "
                    "Segurança:\n\n\"Principal\" (/var/lib/kavelin/dados/demo-root-escrita/KVFISCAL/"
                    "BANCO_PRINCIPAL_ESCRITA_FISCAL.FDB, 182,4 MB)\n    pela cópia z:\\kavelin\\dados\\demo-root-"
                    "escrita\\KVFISCAL\\BANCO_PRINCIPAL_ESCRITA_FISCAL.FBK de 15/12/2026 04:51:44 (36,7 MB)\n"
                    "\"Principal\" (/var/lib/kavelin/dados/demo-root-escrita/KVCONTABIL/BANCO_PRINCIPAL_CONTABIL.FDB, "
                    "não existe no servidor)\n    pela cópia z:\\kavelin\\dados\\demo-root-escrita\\KVCONTABIL\\"
                    "BANCO_PRINCIPAL_CONTABIL.FBK de 15/12/2026 04:51:44 (12,0 MB)\n\nDeseja continuar?")},
    {"suporte",
     QStringLiteral("\"Prezado Cliente\"\n\nEste procedimento deve ser executado somente com orientações de um de "
                    "nossos colaboradores do Suporte Tecnológico!\nDeseja Continuar?")},
    {"arquivo-invalido", QStringLiteral("\"Prezado Cliente\"\n\nO arquivo informado não é um arquivo de backup válido!")},
    {"excluir-usuario",
     QStringLiteral("\"Prezado Cliente\"\n\nNão será possível excluir este Usuário, pois, está sendo utilizado pelo "
                    "KVTrivenor atualmente.")},
    {"pontos-adicionais",
     QStringLiteral("\"Prezado Cliente\"\n\nO arquivo de backup selecionado pertence a um banco de dados que não pôde "
                    "ser identificado.\nSerá necessário indicar o Banco de Dados ao qual o backup pertence.\nDeseja "
                    "informa a qual Banco de Dados o arquivo de backup pertence?")},
    {"manutencao",
     QStringLiteral("\"Prezado Cliente\"\n\nA Manutenção do(s) Banco(s) de Dados foi concluída com algumas falhas!")},
    {"portal",
     QStringLiteral("\"Prezado Cliente\"\n\nO endereço do portal do cliente não é seguro (https); a senha não foi "
                    "enviada.\nEntre em contato com o Suporte Tecnológico.")},
    {"atualizacao",
     QStringLiteral("\"Prezado Cliente\"\n\nA instalação finalizará o KVTrivenor e será iniciada em seguida.\nVerifique "
                    "se os sistemas Kavelin deste computador estão todos fechados.\nClique em OK se deseja continuar "
                    "com o processo de Atualização.")},
    {"html", QStringLiteral("\"Prezado Cliente\"\n\nFalha em <b>C:\\Dados</b> & <i>/srv/dados</i>: <br>não gravado.")},
};

TEST(CaixaMensagemTextosLongos, EveryWordIsOnScreenWithinTwoThirdsOfTheScreen)
{
    janela_teste::PrepararAparencia();
    // The available geometry leaves out areas reserved by the desktop, and the box must fit inside
    // it.
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Caso &caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        bool vista = false;
        // If no modal box is ever found, this callback never runs and vista stays false, failing
        // the case.
        Abrir(caso.texto, [&](QDialog *caixa) {
            vista = true;
            janela_teste::Capturar(caixa, QStringLiteral("caixa-") + QLatin1String(caso.nome));
            QLabel *rotulo = RotuloDoTexto(caixa, caso.texto);
            // An ASSERT inside the lambda returns from the lambda only, so the box is still closed
            // afterwards.
            ASSERT_NE(rotulo, nullptr) << "the text is shown as written";
            // The "html" case holds tags and an ampersand. As plain text they must appear
            // literally.
            EXPECT_EQ(rotulo->textFormat(), Qt::PlainText) << "markup in a text is shown, never interpreted";
            EXPECT_TRUE(rotulo->textInteractionFlags() & Qt::TextSelectableByMouse);
            // For example, on an available area 1920 pixels wide, the box may be at most 1280
            // pixels wide.
            EXPECT_LE(caixa->width(), tela.width() * 2 / 3);
            EXPECT_TRUE(tela.contains(caixa->frameGeometry())) << "the box is on the screen";
            // No word runs past the label's edge and no line is below its bottom...
            EXPECT_LE(rotulo->minimumSizeHint().width(), rotulo->width());
            // heightForWidth gives the height the wrapped text needs at the label's current width.
            // If that exceeds the label's height, the last lines would be cut.
            EXPECT_LE(rotulo->heightForWidth(rotulo->width()), rotulo->height());
            // ...and no part of the label is hidden by the box.
            EXPECT_EQ(rotulo->visibleRegion().boundingRect(), rotulo->rect());
        });
        EXPECT_TRUE(vista);
    }
}

TEST(CaixaMensagemTextosLongos, ATextTallerThanTheScreenScrollsInsideTheBox)
{
    janela_teste::PrepararAparencia();
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    // Ninety lines are used, meant to need more than two thirds of the screen height, so the box
    // has to scroll.
    QStringList linhas;
    for (int i = 1; i <= 90; ++i)
        linhas << QStringLiteral("Banco de dados %1: /var/lib/kavelin/dados/ESCRITA_%1.FDB não restaurado.").arg(i);
    const QString texto = linhas.join(u'\n');
    bool vista = false;
    Abrir(texto, [&](QDialog *caixa) {
        vista = true;
        janela_teste::Capturar(caixa, QStringLiteral("caixa-rolagem"));
        EXPECT_TRUE(tela.contains(caixa->frameGeometry()));
        // The height is capped at two thirds of the available height, for example 693 pixels out
        // of 1040.
        EXPECT_LE(caixa->height(), tela.height() * 2 / 3);
        QLabel *rotulo = RotuloDoTexto(caixa, texto);
        ASSERT_NE(rotulo, nullptr);
        // The label itself must be tall enough for every line; only the area around it is smaller
        // than the text.
        EXPECT_LE(rotulo->heightForWidth(rotulo->width()), rotulo->height()) << "every line is in the label";
        bool rolagem = false;
        for (QScrollBar *barra : caixa->findChildren<QScrollBar *>())
            rolagem = rolagem || (barra->orientation() == Qt::Vertical && barra->isVisible() && barra->maximum() > 0);
        EXPECT_TRUE(rolagem) << "the lines below the box are reached by scrolling";
    });
    EXPECT_TRUE(vista);
}

TEST(CaixaMensagemTextosLongos, TheSelectedTextIsCopiedAsWritten)
{
    janela_teste::PrepararAparencia();
    // The restore text mixes slash and backslash paths with quotes, so any change made on copying
    // would show.
    const QString texto = kCasos[0].texto;
    QString copiado;
    Abrir(texto, [&](QDialog *caixa) {
        QLabel *rotulo = RotuloDoTexto(caixa, texto);
        ASSERT_NE(rotulo, nullptr);
        // Clearing first ensures the text read afterwards came from this copy.
        QApplication::clipboard()->clear();
        rotulo->setFocus();
        // Selects the whole label text, including any break marks. Ctrl+C must still put the text
        // exactly as written on the clipboard.
        rotulo->setSelection(0, int(rotulo->text().size()));
        QTest::keyClick(rotulo, Qt::Key_C, Qt::ControlModifier);
        copiado = QApplication::clipboard()->text();
    });
    EXPECT_EQ(copiado, texto);
}

TEST(CaixaMensagemTextosLongos, TheUserCanWidenTheBox)
{
    janela_teste::PrepararAparencia();
    Abrir(kCasos[1].texto, [&](QDialog *caixa) {
        // Widening by 120 pixels checks that the box is not fixed to its computed size.
        const int largura = caixa->width();
        caixa->resize(largura + 120, caixa->height());
        QApplication::processEvents();
        EXPECT_EQ(caixa->width(), largura + 120) << "the box keeps the size the user gives it";
        QLabel *rotulo = RotuloDoTexto(caixa, kCasos[1].texto);
        ASSERT_NE(rotulo, nullptr);
        // After widening, the rewrapped text must still fit in the label.
        EXPECT_LE(rotulo->heightForWidth(rotulo->width()), rotulo->height());
    });
}

} // namespace
