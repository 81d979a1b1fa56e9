#pragma once
#include <QList>
#include <QString>

// Packs square PNG files (up to 256 px) into one Windows icon; PNG entries are
// valid in .ico since Windows Vista and keep the alpha channel intact.
void writeIco(const QString &output, const QList<QString> &pngFiles);
