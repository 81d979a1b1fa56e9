#pragma once
// The date and hour texts of the users file and of the older configuration.

#include <QDate>
#include <QString>
#include <QTime>

// "dd/mm/yyyy" (one-digit day and month accepted); a null date when it does not convert.
QDate LerDataDiaMesAno(const QString &Texto);
// data_limite: "yyyy-mm-dd" or "dd/mm/yyyy"; a text that does not convert is day zero.
QDate LerDataLimite(const QString &Texto);
// "hh:nn:ss" (or "hh:nn"); a null time when it does not convert.
QTime LerHora(const QString &Texto);
