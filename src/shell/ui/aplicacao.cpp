/*
 * Sets up the hub's application object and shared look. Any exception thrown while an event is
 * delivered is caught in notify and shown in the standard error box. ConfigurarAparencia adds a
 * hint-duration filter, a Fusion-based proxy style, a palette and the font.
 */
#include "shell/ui/aplicacao.h"

#include "foundation/errors.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/recursos.h"

#include <QEvent>
#include <QWidget>
#include <QPalette>
#include <QStyle>
#include <QProxyStyle>
#include <QStyleFactory>

TAplicacaoJanelas::TAplicacaoJanelas(int &argc, char **argv) : QApplication(argc, argv) {}

bool TAplicacaoJanelas::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        MostrarErroAplicacao(std::current_exception());
        // Returning false reports the event as not handled, and the loop goes on with the next
        // event.
        return false;
    }
}

void MostrarErroAplicacao(std::exception_ptr falha)
{
    if (!falha)
        return;
    QString mensagem;
    try {
        // Rethrowing lets the catch clauses sort the failure by type; EAbort returns before any
        // box is shown.
        std::rethrow_exception(falha);
    } catch (const EAbort &) {
        return;
    } catch (const Exception &e) {
        mensagem = e.Message();
    } catch (const std::exception &e) {
        // what() is read as text in the local 8-bit encoding.
        mensagem = QString::fromLocal8Bit(e.what());
    } catch (...) {
        mensagem = QStringLiteral("Erro desconhecido.");
    }
    ui_hooks::MostrarCaixaMensagem(mensagem, QString(), ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
}

namespace {

// Hints appear 250 ms after the mouse rests on a control.
class TEstiloAplicacao : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint dica, const QStyleOption *opcao, const QWidget *widget,
                  QStyleHintReturn *retorno) const override
    {
        if (dica == QStyle::SH_ToolTip_WakeUpDelay)
            return 250;
        return QProxyStyle::styleHint(dica, opcao, widget, retorno);
    }
};

// Hints stay up for 60 seconds. Qt has no application-wide setting for that (only a
// duration per control, which by default depends on the text's length), so a control
// about to show its hint gets the duration first unless it chose one of its own.
class TDuracaoDicas : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::ToolTip)
            if (auto *controle = qobject_cast<QWidget *>(objeto); controle && controle->toolTipDuration() < 0)
                controle->setToolTipDuration(kDuracaoDica);
        // Returning false lets every event reach the control, which then shows its hint with the
        // duration just set.
        return false;
    }
};

} // namespace

void ConfigurarAparencia()
{
    InicializarRecursos();
    // The filter is looked up by object name, so calling this again does not install a second one.
    if (!qApp->findChild<QObject *>(QStringLiteral("kvDuracaoDicas"), Qt::FindDirectChildrenOnly)) {
        auto *filtro = new TDuracaoDicas(qApp);
        filtro->setObjectName(QStringLiteral("kvDuracaoDicas"));
        qApp->installEventFilter(filtro);
    }
    // If the Fusion style cannot be made, the current style stays and supplies the palette below.
    if (QStyle *estilo = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new TEstiloAplicacao(estilo));
    // The palette starts from the style's standard one, so only the listed roles change.
    QPalette paleta = QApplication::style()->standardPalette();
    paleta.setColor(QPalette::Window, QColor(0xF3, 0xF6, 0xFA));
    paleta.setColor(QPalette::Button, QColor(0xF5, 0xF8, 0xFC));
    paleta.setColor(QPalette::Highlight, QColor(0x06, 0x61, 0xB2));
    paleta.setColor(QPalette::HighlightedText, Qt::white);
    paleta.setColor(QPalette::WindowText, QColor(0x16, 0x26, 0x3A));
    paleta.setColor(QPalette::ButtonText, QColor(0x16, 0x26, 0x3A));
    paleta.setColor(QPalette::Text, QColor(0x16, 0x26, 0x3A));
    QApplication::setPalette(paleta);
    CarregarFonteTahoma();
}
