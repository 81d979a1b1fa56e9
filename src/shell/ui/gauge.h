#pragma once
// A flat horizontal gauge without text of its own: background, bar, limits and value.

#include <QColor>
#include <QWidget>

class TGauge : public QWidget
{
    Q_OBJECT
public:
    explicit TGauge(QWidget *parent = nullptr);

    int MinValue() const { return FMin; }
    int MaxValue() const { return FMax; }
    int Progress() const { return FProgresso; }
    void SetMinValue(int valor);
    void SetMaxValue(int valor);
    void SetProgress(int valor);
    // Whole percent done: (Progress - Min) * 100 / (Max - Min), truncated; 0 for an empty range.
    int PercentDone() const;

    QColor BackColor{144, 193, 237};
    QColor ForeColor{2, 114, 216};

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int FMin = 0;
    int FMax = 100;
    int FProgresso = 0;
};
