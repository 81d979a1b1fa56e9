#pragma once
// Accented letters typed into the hub's drop-down lists become their plain letters
// (a letter of the first table becomes the letter at the same position of the second).

#include <QString>

QChar RemoverAcento(QChar letra);
QString RemoverAcentos(const QString &texto);
