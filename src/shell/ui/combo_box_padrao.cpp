/*
 * An editable combo box that never inserts typed text as an entry and tints its edit background
 * while focused. It strips accents from typed and composed text unless Accent is set. It ties in
 * the balloon hint held in FJvBalloonHint: on focus the hint is shown at once when immediate,
 * otherwise the TBalloonImage beside the control appears and a click on it shows the hint at lower
 * right. Losing focus restores the background and hides both, except when focus only moved to the
 * popup list.
 */
#include "shell/ui/combo_box_padrao.h"

#include "shell/remover_acentos.h"
#include "shell/ui/balloon_image.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

const QColor TComboBoxPadrao::kCorFoco(255, 255, 221);

TComboBoxPadrao::TComboBoxPadrao(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // NoInsert keeps Enter in the edit from appending the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // Its parent is this control's form rather than the control (see DefinirPai), so the
    // destructor deletes it explicitly.
    FBalloonImage = new TBalloonImage(this);
    connect(FBalloonImage, &TBalloonImage::OnClick, this, [this] { ExibirBalao(bpLowerRight); });
}

TComboBoxPadrao::~TComboBoxPadrao()
{
    // The hint was activated with this control as its target, so any hint still showing is
    // cancelled before the control goes away.
    if (FJvBalloonHint.AssociateBalloonHint)
        FJvBalloonHint.AssociateBalloonHint->CancelHint();
    delete FBalloonImage;
}

bool TComboBoxPadrao::BalaoAtivo() const
{
    // Active needs both an associated hint object and this control's own ShowBalloonHint setting.
    return FJvBalloonHint.AssociateBalloonHint && FJvBalloonHint.ShowBalloonHint;
}

bool TComboBoxPadrao::BalaoImediato() const
{
    // Dereferences AssociateBalloonHint without a check, so it is only called after BalaoAtivo has
    // returned true.
    return FJvBalloonHint.AssociateBalloonHint->ShowBalloonHint || ShowBalloonAlways;
}

void TComboBoxPadrao::ExibirBalao(TBalloonPosition posicao)
{
    if (!FJvBalloonHint.AssociateBalloonHint)
        return;
    FJvBalloonHint.AssociateBalloonHint->ActivateHint(this, FJvBalloonHint.HeaderBalloonHint, FJvBalloonHint.Texto(),
                                                      FJvBalloonHint.TimeShowBalloonHint,
                                                      FJvBalloonHint.IconKindBalloonHint, posicao);
}

void TComboBoxPadrao::DefinirFundo(const QColor &cor)
{
    QPalette paleta = palette();
    paleta.setColor(QPalette::Base, cor);
    setPalette(paleta);
    // The palette is also given to the internal line edit, so the edit area shows the colour too.
    if (lineEdit())
        lineEdit()->setPalette(paleta);
}

void TComboBoxPadrao::focusInEvent(QFocusEvent *evento)
{
    QComboBox::focusInEvent(evento);
    if (ChangeColor)
        DefinirFundo(kCorFoco);
    if (BalaoAtivo()) {
        if (BalaoImediato())
            ExibirBalao(bpUpperRight);
        else
            FBalloonImage->Exibir();
    }
}

void TComboBoxPadrao::focusOutEvent(QFocusEvent *evento)
{
    QComboBox::focusOutEvent(evento);
    // Opening the list moves the focus to the popup; the control is still being edited.
    if (evento->reason() == Qt::PopupFocusReason)
        return;
    // Restores the Base colour of a default-constructed QPalette, i.e. the application default,
    // not whatever colour was set before focus.
    if (ChangeColor)
        DefinirFundo(QPalette().color(QPalette::Base));
    if (BalaoAtivo()) {
        FJvBalloonHint.AssociateBalloonHint->CancelHint();
        FBalloonImage->hide();
    }
}

void TComboBoxPadrao::keyPressEvent(QKeyEvent *evento)
{
    const QString texto = evento->text();
    // The event passes through unchanged when accents are allowed, the key carries no text
    // (arrows, function keys), or stripping changes nothing. Otherwise, e.g. "é", a copy of the
    // event carrying "e" goes to the base instead.
    if (Accent || texto.isEmpty() || RemoverAcentos(texto) == texto)
        return QComboBox::keyPressEvent(evento);
    QKeyEvent semAcento(evento->type(), evento->key(), evento->modifiers(), RemoverAcentos(texto),
                        evento->isAutoRepeat(), ushort(evento->count()));
    QComboBox::keyPressEvent(&semAcento);
    // The copy's acceptance is copied back so propagation to parents matches what the base did
    // with the copy.
    evento->setAccepted(semAcento.isAccepted());
}

void TComboBoxPadrao::inputMethodEvent(QInputMethodEvent *evento)
{
    const QString texto = evento->commitString();
    if (Accent || texto.isEmpty() || RemoverAcentos(texto) == texto)
        return QComboBox::inputMethodEvent(evento);
    QInputMethodEvent semAcento(evento->preeditString(), evento->attributes());
    // Keeps the preedit text and the replacement range; only the committed string loses its
    // accents.
    semAcento.setCommitString(RemoverAcentos(texto), evento->replacementStart(), evento->replacementLength());
    QComboBox::inputMethodEvent(&semAcento);
    evento->setAccepted(semAcento.isAccepted());
}

void TComboBoxPadrao::hidePopup()
{
    QComboBox::hidePopup();
    // For a click-to-show hint, hiding and then calling Exibir re-places the picture below the
    // control and in front, after the list has covered it.
    if (BalaoAtivo() && !FJvBalloonHint.AssociateBalloonHint->ShowBalloonHint && !ShowBalloonAlways) {
        FBalloonImage->hide();
        FBalloonImage->Exibir();
    }
}

void TComboBoxPadrao::RefreshBalloonHint()
{
    // An immediate hint that is already shown is cancelled and activated again, so it shows the
    // current header and text.
    if (BalaoAtivo() && BalaoImediato()) {
        FJvBalloonHint.AssociateBalloonHint->CancelHint();
        ExibirBalao(bpUpperRight);
    }
}

void TComboBoxPadrao::RefreshBalloonPanel()
{
    // Runs whatever the focus or hint state, so the picture appears even when no hint is active.
    FBalloonImage->hide();
    FBalloonImage->Exibir();
}

void TComboBoxPadrao::changeEvent(QEvent *evento)
{
    // The null check covers a parent change that arrives before the constructor has created the
    // picture.
    if (evento->type() == QEvent::ParentChange && FBalloonImage)
        FBalloonImage->DefinirPai(parentWidget());
    QComboBox::changeEvent(evento);
}

void TComboBoxPadrao::mousePressEvent(QMouseEvent *evento)
{
    FMousePressed = true;
    QComboBox::mousePressEvent(evento);
}

void TComboBoxPadrao::mouseReleaseEvent(QMouseEvent *evento)
{
    FMousePressed = false;
    QComboBox::mouseReleaseEvent(evento);
}
