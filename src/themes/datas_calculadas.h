#pragma once
// The commemorative dates that move from year to year, computed for the year of the
// working date.

#include <QDate>
#include <QString>

namespace datas_calculadas {

// Easter Sunday of the year (Gregorian).
QDate Pascoa(int Ano);
// Carnival Tuesday: Easter minus 47 days.
QDate Carnaval(int Ano);
// The second Sunday of May.
QDate DiaDasMaes(int Ano);
// 1 January of the working date's year while 1 July is still ahead (or today), else of
// the next year, so the days before New Year fall in late December.
QDate AnoNovo(const QDate &DataTrabalho);
// "ano novo", "páscoa", "carnaval" or "dia das mães" (letter case ignored) for the
// working date; any other text gives the zero date.
QDate Calcular(const QString &Calculo, const QDate &DataTrabalho);

} // namespace datas_calculadas
