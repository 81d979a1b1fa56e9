#pragma once
// The window of the application's message box. The text wraps, and paths break after
// their separators; the window grows to fit it up to two thirds of the screen, and a
// longer text scrolls inside it. The user may resize it. The text is shown as plain
// text, can be selected with the mouse and is copied exactly as written.

#include <QDialog>
#include <QPixmap>

class QLabel;
class QScrollArea;

class TJanelaCaixaMensagem : public QDialog
{
    Q_OBJECT
public:
    struct Botao
    {
        QString Texto;
        int Resposta;
    };
    // The first button is the default one; Escape and the close box give `RespostaEscape`.
    TJanelaCaixaMensagem(QWidget *Dono, const QString &Titulo, const QString &Texto, const QPixmap &Icone,
                         const QList<Botao> &Botoes, int RespostaEscape);

    void reject() override;

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;
    void keyPressEvent(QKeyEvent *Evento) override;

private:
    // The text's width and height to start with; `AlemDoTexto` is what the margins, the sign
    // and the buttons' row take.
    void AjustarTamanho(int LarguraMinima, const QSize &AlemDoTexto);
    void Copiar(const QString &Trecho);

    QString FTexto;
    QLabel *FRotulo;
    QScrollArea *FRolagem;
    int FRespostaEscape;
};
