#pragma once
// Where the main window puts the system panels: two columns in the systems box, rows
// spread so that three fit its height, moved left by half a scroll bar when the customer
// has so many systems that the box will scroll.

#include <QList>
#include <QPoint>

struct TMedidasPaineis
{
    int LarguraCaixa = 327;
    int AlturaCaixa = 353;
    int LarguraPainel = 100;
    int AlturaPainel = 100;
    int LarguraBarraRolagem = 16;
};

// Places of `quantidade` panels; `instalados` is the number of the customer's installed
// systems (7 or more moves the columns by half a scroll bar).
QList<QPoint> PosicoesPaineis(int quantidade, int instalados, const TMedidasPaineis &medidas = {});

// Arrow moves between panels in the two-column grid. The new index, or -1 when the key
// changes nothing.
enum class TDirecao { Esquerda, Direita, Cima, Baixo };
int PainelDestino(int atual, TDirecao direcao, int quantidade);
