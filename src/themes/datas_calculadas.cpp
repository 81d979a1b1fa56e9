/*
 * Computes the movable commemorative dates: Calcular picks one by its name, and Carnaval is
 * derived from Pascoa.
 */
#include "themes/datas_calculadas.h"

#include "foundation/datas.h"

#include <cstdint>

namespace datas_calculadas {

QDate Pascoa(int Ano)
{
    // C++ division and % truncate toward zero, as these steps require.
    const int64_t Y = Ano;
    // Worked for 2024: L = 1, W = 7, G = 11, E = 19, P = 72, N = 85 and S = 91, the day of the
    // year, which gives 31 March.
    const int64_t L = ((Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0) ? 1 : 0;
    const int64_t C = Y / 100;
    const int64_t D = Y + Y / 4 - C + C / 4 - 1 - L;
    const int64_t W = 7 - (D % 7);
    const int64_t G = (Y % 19) + 1;
    const int64_t K = (Y % 100 > 0) ? C + 1 : C;
    const int64_t M = (K - K / 4 - (K - (K - 17) / 25) / 3 - 8) % 30;
    const int64_t E = (11 * (G - 1) - M) % 30;
    const int64_t P = 90 + L - E;
    const int64_t Q = (E < (G > 11 ? 26 : 25)) ? P + 29 : P + 30;
    const int64_t N = (P + 13 >= 80 + L) ? P + 13 : Q + 13;
    const int64_t S = N + 7 - ((N - W) % 7);
    // S - 90 - L is the day in April; S - 59 - L is the day in March.
    if (S > 90 + L)
        return QDate(Ano, 4, int(S - 90 - L));
    return QDate(Ano, 3, int(S - 59 - L));
}

QDate Carnaval(int Ano) { return Pascoa(Ano).addDays(-47); }

QDate DiaDasMaes(int Ano)
{
    QDate d(Ano, 5, 1);
    // 1 May counts when it is a Sunday; for 2024 it is not, and the loop stops on 12 May.
    int domingos = d.dayOfWeek() == Qt::Sunday ? 1 : 0;
    while (domingos < 2) {
        d = d.addDays(1);
        if (d.dayOfWeek() == Qt::Sunday)
            ++domingos;
    }
    return d;
}

QDate AnoNovo(const QDate &DataTrabalho)
{
    const int ano = DataTrabalho.year();
    // A working date of 2024-11-20 gives 2025-01-01; one of 2024-03-10 gives 2024-01-01.
    return QDate(ano, 7, 1) >= DataTrabalho ? QDate(ano, 1, 1) : QDate(ano + 1, 1, 1);
}

QDate Calcular(const QString &Calculo, const QDate &DataTrabalho)
{
    const QString c = Calculo.trimmed().toLower();
    const int ano = DataTrabalho.year();
    if (c == QStringLiteral("ano novo"))
        return AnoNovo(DataTrabalho);
    if (c == QStringLiteral("páscoa"))
        return Pascoa(ano);
    if (c == QStringLiteral("carnaval"))
        return Carnaval(ano);
    if (c == QStringLiteral("dia das mães"))
        return DiaDasMaes(ano);
    return DataZero();
}

} // namespace datas_calculadas
