#pragma once
// A one-line label that ends with an ellipsis when its text does not fit.

#include <QLabel>

class TRotuloReticencias : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override;
};
