/*
 * Tests the standard controls. These cover the accent remover's letter table and a combo box that
 * strips accents from keys and input-method commits unless Accent is set. They also cover the
 * combo's focus colour, its balloon hint or picture, balloon pictures resizing with the theme, and
 * a group box passing its theme switch to its check boxes. The Controles fixture shows a standard
 * form with the combo and a plain line edit. The line edit is somewhere to move focus to, so
 * focus-out behaviour can be checked.
 */
#include "shell/remover_acentos.h"
#include "shell/ui/balloon_image.h"
#include "shell/ui/check_box_padrao.h"
#include "shell/ui/combo_box_padrao.h"
#include "shell/ui/form_padrao.h"
#include "shell/ui/group_box_padrao.h"
#include "shell/ui/janela_teste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

namespace {

// Typed letters, accented ones included (QTest's key helpers take ASCII only).
void Digitar(QWidget *alvo, const QString &texto)
{
    for (QChar c : texto) {
        // The key code is the upper-case code point, as Qt uses for letter keys. The event text
        // carries the real, possibly accented, character the control inserts.
        const int tecla = int(c.toUpper().unicode());
        QKeyEvent pressionada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &pressionada);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &solta);
    }
}

TEST(RemoverAcentos, EveryLetterOfTheTableAndNothingElse)
{
    // Each accented vowel, ã, õ, ñ and ç, lower and upper case, maps to its base letter.
    EXPECT_EQ(RemoverAcentos(QStringLiteral("áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇ")),
              QStringLiteral("aeiouaeiouaeiouaeiouaoncAEIOUAEIOUAEIOUAEIOUAONC"));
    // Characters outside the table, such as ÿ, ß and º, pass through unchanged, as do punctuation
    // and digits.
    EXPECT_EQ(RemoverAcentos(QStringLiteral("Razão Social: Ação & Cia. ÿ ß 1º")),
              QStringLiteral("Razao Social: Acao & Cia. ÿ ß 1º"));
}

class Controles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        form.resize(360, 200);
        combo = new TComboBoxPadrao(&form);
        combo->setGeometry(20, 40, 200, 24);
        outro = new QLineEdit(&form);
        outro->setGeometry(20, 120, 200, 24);
        ASSERT_TRUE(janela_teste::Exibir(&form));
    }
    TFormPadrao form;
    TComboBoxPadrao *combo = nullptr;
    QLineEdit *outro = nullptr;
};

TEST_F(Controles, TypedAccentsAreRemovedUnlessAccentIsOn)
{
    combo->setFocus();
    // The combo is fresh here with Accent not yet set, and "çã" becomes "ca".
    Digitar(combo, QStringLiteral("çã"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("ca"));
    combo->clearEditText();
    combo->Accent = true;
    Digitar(combo, QStringLiteral("ç"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("ç"));
}

// A dead key of a Brazilian keyboard (or compose) gives its letter through the input method,
// as a commit to whatever object has the focus: the accent goes there too.
TEST_F(Controles, AccentsFromTheInputMethodAreRemovedUnlessAccentIsOn)
{
    combo->setFocus();
    // The commit is delivered to whatever object holds the focus, so the test first waits until
    // one exists.
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusObject() != nullptr; }));
    const auto compor = [](const QString &letras) {
        // A pre-edit string comes first, as a dead key produces, then the commit. Both go to
        // focusObject, which may be an inner editor rather than the combo itself.
        QInputMethodEvent preedicao(QStringLiteral("´"), {});
        QApplication::sendEvent(QGuiApplication::focusObject(), &preedicao);
        QInputMethodEvent evento;
        evento.setCommitString(letras);
        QApplication::sendEvent(QGuiApplication::focusObject(), &evento);
    };
    compor(QStringLiteral("Contábil"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Contabil"));
    combo->clearEditText();
    combo->Accent = true;
    compor(QStringLiteral("é"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("é"));
}

TEST_F(Controles, FocusColourWhileTheListHasTheFocus)
{
    combo->setFocus();
    // (255, 255, 221) is the focus background. Once focus leaves, any other colour counts as
    // restored.
    EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(255, 255, 221));
    outro->setFocus();
    EXPECT_NE(combo->palette().color(QPalette::Base), QColor(255, 255, 221));
}

TEST_F(Controles, BalloonOrItsPictureOnlyWhenTheSettingsAskForIt)
{
    TKVBalloonHint balao;
    // The combo's balloon settings point at a separate balloon component, which is checked through
    // BalaoAtivo.
    combo->JvBalloonHint().AssociateBalloonHint = &balao;
    // The text has leading and trailing spaces to check that the balloon trims them.
    combo->JvBalloonHint().SetDefaultMsgBalloonHint({QStringLiteral("  Escolha a empresa "), QString()});

    // ShowBalloonHint false: neither the balloon nor its picture, ever.
    combo->setFocus();
    EXPECT_EQ(balao.BalaoAtivo(), nullptr);
    EXPECT_FALSE(combo->BalloonImage()->isVisible());
    outro->setFocus();

    // On: at once, pointing at the control, with the settings' title and trimmed text.
    combo->JvBalloonHint().ShowBalloonHint = true;
    combo->setFocus();
    ASSERT_NE(balao.BalaoAtivo(), nullptr);
    EXPECT_EQ(balao.BalaoAtivo()->Titulo(), QStringLiteral("\"Prezado Cliente\""));
    EXPECT_EQ(balao.BalaoAtivo()->Texto(), QStringLiteral("Escolha a empresa"));
    QTest::qWait(20);
    janela_teste::Capturar(balao.BalaoAtivo(), QStringLiteral("balao"));
    outro->setFocus();
    EXPECT_EQ(balao.BalaoAtivo(), nullptr);

    // The component shows pictures instead: the picture below the control, the balloon on click.
    balao.ShowBalloonHint = false;
    combo->setFocus();
    EXPECT_EQ(balao.BalaoAtivo(), nullptr);
    ASSERT_TRUE(combo->BalloonImage()->isVisible());
    // The combo's left edge is 20 and its bottom is 40 + 24 = 64, so the picture sits directly
    // under it.
    EXPECT_EQ(combo->BalloonImage()->pos(), QPoint(20, 64));
    janela_teste::Capturar(&form, QStringLiteral("combo-com-figura-de-balao"));
    // Clicking the picture opens the balloon even though the component is set not to show it on
    // focus.
    QTest::mouseClick(combo->BalloonImage(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_NE(balao.BalaoAtivo(), nullptr);
    outro->setFocus();
    EXPECT_FALSE(combo->BalloonImage()->isVisible());
}

TEST(BalloonImage, ThemeChangeResizesEveryPicture)
{
    janela_teste::PrepararAparencia();
    QWidget form;
    QWidget controle(&form);
    // The picture is created for a control but parented to that control's parent widget.
    TBalloonImage imagem(&controle);
    EXPECT_EQ(imagem.parentWidget(), &form);
    TBalloonConfig &config = TBalloonConfig::Instancia();
    // The configuration is a process-wide instance. The loop ends on tmKVDPessoal, so the theme
    // expected here is left in place for later tests.
    EXPECT_EQ(config.Tema(), tmKVDPessoal);
    EXPECT_FALSE(config.Imagem(stOn).isNull());
    // The picture takes the size of the current theme's stOff image, and each SetTema must resize
    // it to match.
    EXPECT_EQ(imagem.size(), config.Imagem(stOff).size());
    for (TBalloonImageTheme tema : {tmTango, tmBreeze, tmFlat, tmKVDPessoal}) {
        config.SetTema(tema);
        EXPECT_FALSE(config.Imagem(stOff).isNull());
        EXPECT_EQ(imagem.size(), config.Imagem(stOff).size());
    }
}

TEST(GroupBoxPadrao, UseThemePassesToChildCheckBoxes)
{
    janela_teste::PrepararAparencia();
    TFormPadrao form;
    form.resize(300, 150);
    auto *grupo = new TGroupBoxPadrao(QStringLiteral("Opções da cópia"), &form);
    grupo->setGeometry(10, 10, 280, 120);
    auto *dentro = new TCheckBoxPadrao(QStringLiteral("Enviar ao suporte"), grupo);
    dentro->setGeometry(12, 28, 200, 22);
    dentro->setChecked(true);
    auto *desligado = new TCheckBoxPadrao(QStringLiteral("Compactar"), grupo);
    desligado->setGeometry(12, 56, 200, 22);
    desligado->setEnabled(false);
    // Before any theme is switched on, the check box paints itself.
    EXPECT_TRUE(dentro->PinturaPropria());
    ASSERT_TRUE(janela_teste::Exibir(&form));
    janela_teste::Capturar(&form, QStringLiteral("grupo-e-caixas-de-selecao"));

    grupo->SetUseTheme(true);
    // Switching the theme on in the group box turns off self-painting in the check boxes already
    // inside it.
    EXPECT_FALSE(dentro->PinturaPropria());
    // A check box created without a parent and added later must also take the group's setting.
    auto *novo = new TCheckBoxPadrao(QStringLiteral("Novo"));
    novo->setParent(grupo);
    EXPECT_TRUE(novo->UseTheme());
}

} // namespace
