#pragma once
// A one-line label that ends with an ellipsis ("…") when its text does not fit, and then shows
// the whole text as its tooltip.

#include <QLabel>

class TRotuloReticencias : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as painted: whole, or cut at the width with "…".
    QString TextoExibido() const;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *evento) override;
};
