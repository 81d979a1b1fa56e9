#pragma once
// Dates shared by the documents: day zero of the date system, where a text that does not
// convert lands, and the last representable day, the "never expires" date.

#include <QDate>

inline QDate DataZero() { return QDate(1899, 12, 30); }
inline QDate DataMaxima() { return QDate(9999, 12, 31); }
