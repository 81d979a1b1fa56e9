#pragma once
// A picture control with the mouse events the artwork windows need: click, double-click,
// press (to drag the window) and move (hover, without a button held).

#include <QLabel>

class TImagem : public QLabel
{
    Q_OBJECT
public:
    explicit TImagem(QWidget *parent = nullptr);
    TImagem(const QPixmap &imagem, QWidget *parent);

Q_SIGNALS:
    void Clicado();
    void DuploClique();
    void Pressionado(QMouseEvent *evento);
    void MouseMovido();

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    bool FPressionado = false;
};

// An "off" picture with its "on" picture on top, hidden until the mouse moves over the
// "off" one; the "on" picture takes the clicks.
struct TParBotao
{
    TImagem *Off = nullptr;
    TImagem *On = nullptr;
};
TParBotao CriarParBotao(QWidget *parent, const QRect &lugar, const QString &imagemOff, const QString &imagemOn);

// Starts moving the window as if its title bar had been dragged.
void ArrastarJanela(QWidget *janela, QMouseEvent *evento);
