/*
 * Computes panel positions in a two-column grid and the arrow-key moves within it; even indices
 * sit in the left column and odd ones in the right.
 */
#include "shell/posicao_paineis.h"

QList<QPoint> PosicoesPaineis(int quantidade, int instalados, const TMedidasPaineis &m)
{
    const int a = instalados >= 7 ? m.LarguraBarraRolagem / 2 : 0;
    QList<QPoint> posicoes;
    int topo = 8;
    for (int i = 0; i < quantidade; ++i) {
        if (i % 2 == 0) {
            // With default measures and fewer than 7 systems, the left x is 327 / 2 - 100 - 21 =
            // 42 and the right x is 163 + 21 = 184.
            posicoes.append(QPoint(m.LarguraCaixa / 2 - m.LarguraPainel - a - 21, topo));
        } else {
            posicoes.append(QPoint(m.LarguraCaixa / 2 - a + 21, topo));
            // The row advances only after a right-column panel: a panel height plus a third of
            // what three panels leave free, 100 + (353 - 300) / 3 = 117 by default.
            topo += m.AlturaPainel + (m.AlturaCaixa - 3 * m.AlturaPainel) / 3;
        }
    }
    return posicoes;
}

int PainelDestino(int atual, TDirecao direcao, int quantidade)
{
    if (atual < 0 || atual >= quantidade)
        return -1;
    int destino = atual;
    switch (direcao) {
    case TDirecao::Esquerda:
        if (atual % 2 == 0)
            return -1;
        destino = atual - 1;
        break;
    case TDirecao::Direita:
        if (atual % 2 == 1)
            return -1;
        destino = atual + 1;
        break;
    case TDirecao::Cima:
        destino = atual - 2;
        break;
    case TDirecao::Baixo:
        destino = atual + 2;
        break;
    }
    // A move landing one past the end goes to the last panel: with 5 panels, Baixo from 3 gives 5,
    // then 4.
    if (destino == quantidade)
        destino = quantidade - 1;
    return destino >= 0 && destino < quantidade ? destino : -1;
}
