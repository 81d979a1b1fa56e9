#pragma once
// Reading a freshly written archive back completely before it replaces the previous one:
// every block is inflated and every stored file measured.

#include <QMap>
#include <QString>

// Esperado: stored file name (lower case) -> size. An empty text when the archive reads
// back whole with exactly those files and sizes; otherwise the reason.
QString VerificarArquivoBCK(const QString &Arquivo, const QMap<QString, qint64> &Esperado);
