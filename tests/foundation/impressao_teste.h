/*
 * Gives GoogleTest PrintTo overloads so failed expectations show a QString in quotes, a
 * QStringList as quoted items in braces separated by commas, and a TVersaoExecutavel as its text.
 */
#pragma once
// Readable values in test failure messages.

#include "foundation/files/versao_executavel.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &texto, std::ostream *os) { *os << '"' << texto.toStdString() << '"'; }
inline void PrintTo(const QStringList &lista, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < lista.size(); ++i)
        *os << (i ? ", \"" : "\"") << lista[i].toStdString() << '"';
    *os << '}';
}
inline void PrintTo(const TVersaoExecutavel &v, std::ostream *os) { *os << v.Texto().toStdString(); }
