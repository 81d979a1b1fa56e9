#pragma once
// Balloon hints: the component that shows a balloon pointing at a control, and the
// settings object a control keeps for its own balloon.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

enum TBalloonIconKind { ikNone, ikInformation, ikWarning, ikError, ikQuestion };
// Where the balloon sits relative to the control it points at.
enum TBalloonPosition { bpUpperRight, bpLowerRight };

class QTimer;

// The balloon itself: a rounded box with a tail, an icon, a bold title and the text.
class TJanelaBalao : public QWidget
{
    Q_OBJECT
public:
    TJanelaBalao(const QString &titulo, const QString &texto, TBalloonIconKind icone, QWidget *parent = nullptr);
    QString Titulo() const { return FTitulo; }
    QString Texto() const { return FTexto; }
    // Places the tail's tip at `ponta` (global), the box above it or below it.
    void Apontar(const QPoint &ponta, bool acima);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override { close(); }

private:
    QSize TamanhoCaixa() const;
    QString FTitulo;
    QString FTexto;
    TBalloonIconKind FIcone;
    bool FAcima = true;
};

class TKVBalloonHint : public QObject
{
    Q_OBJECT
public:
    explicit TKVBalloonHint(QObject *parent = nullptr);
    ~TKVBalloonHint() override;

    // Whether controls show their balloon at once when entered (otherwise their balloon
    // picture, and the balloon when the picture is clicked).
    bool ShowBalloonHint = true;
    // Title of the hints this component shows on hover (Associar).
    QString Titulo;

    void ActivateHint(QWidget *controle, const QString &titulo, const QString &texto, int tempoVisivel,
                      TBalloonIconKind icone, TBalloonPosition posicao);
    void CancelHint();
    // The balloon on screen, or nothing.
    TJanelaBalao *BalaoAtivo() const { return FBalao; }

    // Shows `texto` under `Titulo` while the mouse rests on the control.
    void Associar(QWidget *controle, const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<TJanelaBalao> FBalao;
    QTimer *FTempo = nullptr;
};

// The balloon settings one control owns.
class TBalloonHint
{
public:
    bool ShowBalloonHint = false;
    int TimeShowBalloonHint = 60000;
    QString HeaderBalloonHint = QStringLiteral("\"Prezado Cliente\"");
    QPointer<TKVBalloonHint> AssociateBalloonHint;
    TBalloonIconKind IconKindBalloonHint = ikInformation;

    const QStringList &DefaultMsgBalloonHint() const { return FDefaultMsgBalloonHint; }
    // Copies the lines only when the joined text differs from the current one.
    void SetDefaultMsgBalloonHint(const QStringList &linhas);
    // The text shown: the lines joined and trimmed.
    QString Texto() const;

private:
    QStringList FDefaultMsgBalloonHint;
};
