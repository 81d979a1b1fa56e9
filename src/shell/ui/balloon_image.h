#pragma once
// The small picture beside a control that calls up its balloon, and the process-wide
// theme of those pictures.

#include <QBitmap>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <vector>

enum TBalloonImageState { stOn, stOff };
enum TBalloonImageTheme { tmKVDPessoal, tmTango, tmBreeze, tmFlat };

class TBalloonImage : public QWidget
{
    Q_OBJECT
public:
    // `dono` is the control it belongs to; the picture lives on that control's form.
    explicit TBalloonImage(QWidget *dono);
    ~TBalloonImage() override;

    TBalloonImageState State() const { return FState; }
    void SetState(TBalloonImageState estado);
    // Its parent is always the form of the parent it is given.
    void DefinirPai(QWidget *pai);
    // Below the bottom-left corner of its control, in front.
    void Exibir();
    // Size and shape of the current theme.
    void AtualizarTema();

Q_SIGNALS:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    QPointer<QWidget> FDono;
    TBalloonImageState FState = stOff;
};

// The pictures and the region of the current theme, and every balloon picture that uses them.
class TBalloonConfig
{
public:
    static TBalloonConfig &Instancia();

    TBalloonImageTheme Tema() const { return FTema; }
    // A different theme loads its pictures and region and reshapes every balloon picture.
    void SetTema(TBalloonImageTheme tema);
    const QPixmap &Imagem(TBalloonImageState estado) const { return estado == stOn ? FOn : FOff; }
    const QBitmap &Regiao() const { return FRegiao; }

    void Registrar(TBalloonImage *imagem);
    void Remover(TBalloonImage *imagem);

private:
    TBalloonConfig();
    void Carregar(TBalloonImageTheme tema);

    TBalloonImageTheme FTema = tmKVDPessoal;
    QPixmap FOn;
    QPixmap FOff;
    QBitmap FRegiao;
    std::vector<TBalloonImage *> FImagens;
};
