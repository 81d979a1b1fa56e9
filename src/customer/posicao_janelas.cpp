/*
 * Computes the top-left corner that centres a follower window on a guide rectangle, using integer
 * halves.
 */
#include "customer/posicao_janelas.h"

QPoint CentroSobreCentro(const QRect &Guia, const QSize &Seguidora)
{
    // Example: a guide at 100,50 sized 800x600 and a follower of 300x200 give 100+400-150=350 and
    // 50+300-100=250.
    return {Guia.left() + Guia.width() / 2 - Seguidora.width() / 2,
            Guia.top() + Guia.height() / 2 - Seguidora.height() / 2};
}
