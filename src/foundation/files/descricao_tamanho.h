#pragma once

#include <QLocale>
#include <QString>

// The locale of the hub's users: numbers and dates are shown the Brazilian way.
QLocale LocalidadeUsuario();

// "524.288 B", "1.024 KB", "2.048 MB": bytes below one mebibyte, kibibytes below one
// gibibyte (rounded up), mebibytes above (rounded up).
QString DescricaoTamanho(qint64 Tamanho);
