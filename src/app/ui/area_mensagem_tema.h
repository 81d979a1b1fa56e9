#pragma once
// The lower part of the main window: the message valid now (its picture and one label per
// text line) or, without one, the picture of the logged-in user's theme for the working
// date. Refreshed on every activation of the window, so it never raises: a failure is
// logged once and the last good content stays, and no error box can re-activate the
// window into the same failure.

#include "themes/mensagem.h"
#include "themes/registro_falha.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <vector>

class QLabel;
class QWidget;
class TImagem;

class TAreaMensagemTema : public QObject
{
    Q_OBJECT
public:
    // The labels go on Janela; Imagem is the window's theme picture.
    TAreaMensagemTema(QWidget *Janela, TImagem *Imagem);

    // Shows the current message, or the theme of the day when there is none.
    void Carregar();
    // Opens a line's link: the message valid at the moment shown is looked up again and
    // the line taken by its position; a position the message no longer has, or a link
    // that is not http or https (logged), does nothing.
    void AbrirLinkLinha(int Indice);

    // How a link is opened (the default browser; tests put their own).
    std::function<void(const QString &)> AbrirLink;

    const std::vector<QLabel *> &Rotulos() const { return FRotulos; }

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    void LimparRotulos();
    bool MostrarMensagem();
    void MostrarTema();
    void MostrarImagem(const IImagemTemaPtr &Imagem);
    QLabel *CriarRotulo(const ILinhaTextoMensagem &Linha, int Indice);

    QWidget *FJanela;
    TImagem *FImagem;
    std::vector<QLabel *> FRotulos;
    QDateTime FMomento;
    TRegistroFalha FRegistro;
};
