/*
 * A dialog base that installs itself as an application-wide event filter for as long as it exists,
 * so it sees key presses aimed at its own controls before they do. eventFilter passes on
 * everything except the first delivery of a KeyPress to a widget of this window. That delivery
 * goes to the virtual TeclaPressionada, whose default, TratarTeclaPadrao, handles Enter, Escape
 * and Down and reports whether it consumed the key.
 */
#include "shell/ui/form_padrao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

TFormPadrao::TFormPadrao(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    // Key preview: the application filter sees the key before the focused control does.
    qApp->installEventFilter(this);
}

TFormPadrao::~TFormPadrao() { qApp->removeEventFilter(this); }

namespace {

QComboBox *ComboDoControle(QWidget *controle)
{
    // Walks up from the focused widget to its window, so a combo's inner line edit maps to its
    // combo. The walk stops at the window, so a combo in an owning window is never returned.
    for (QWidget *w = controle; w; w = w->parentWidget()) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

bool TFormPadrao::TratarTeclaPadrao(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A keypad Enter still counts; any other modifier, such as Shift or Ctrl, leaves the key
        // to the control.
        if (evento->modifiers() & ~Qt::KeypadModifier)
            return false;
        focusNextPrevChild(true);
        return true;
    case Qt::Key_Escape:
        if (evento->modifiers() != Qt::NoModifier)
            return false;
        focusNextPrevChild(false);
        return true;
    case Qt::Key_Down: {
        if (evento->modifiers() & ~Qt::KeypadModifier)
            return false;
        QComboBox *combo = ComboDoControle(QApplication::focusWidget());
        // With no combo, or with its list already open, Down is left to the control so it moves
        // inside the open list.
        if (!combo || combo->view()->isVisible())
            return false;
        // An empty combo stays at index -1; one with entries but no selection gets its first
        // entry.
        if (combo->currentIndex() < 0 && combo->count() > 0)
            combo->setCurrentIndex(0);
        combo->showPopup();
        return true;
    }
    default:
        return false;
    }
}

bool TFormPadrao::TeclaPressionada(QKeyEvent *evento) { return TratarTeclaPadrao(evento); }

bool TFormPadrao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
        return QDialog::eventFilter(objeto, evento);
    auto *alvo = static_cast<QWidget *>(objeto);
    // A key travels up the parents when a control ignores it; only its first receiver counts.
    QWidget *foco = QApplication::focusWidget();
    // With no focus widget, only events delivered to the form itself count.
    const bool primeiro = foco ? alvo == foco : alvo == this;
    // The window check makes each form's filter ignore keys meant for other windows, even though
    // every open form sees every event.
    if (!primeiro || alvo->window() != this)
        return QDialog::eventFilter(objeto, evento);
    return TeclaPressionada(static_cast<QKeyEvent *>(evento));
}
