/*
 * Formats byte counts for display with a Brazilian Portuguese locale, so thousands are grouped
 * with dots. The unit switches at one mebibyte and again at one gibibyte.
 */
#include "foundation/files/descricao_tamanho.h"

QLocale LocalidadeUsuario()
{
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

QString DescricaoTamanho(qint64 Tamanho)
{
    constexpr qint64 kKiB = 1024, kMiB = 1024 * 1024, kGiB = 1024 * 1024 * 1024;
    const QLocale locale = LocalidadeUsuario();
    // Ceiling division for positive n. For example, 1048577 bytes goes to the KB branch and gives
    // 1025, shown as "1.025 KB".
    auto arredondarParaCima = [](qint64 n, qint64 d) { return n <= 0 ? n / d : (n + d - 1) / d; };
    if (Tamanho >= kGiB)
        return locale.toString(arredondarParaCima(Tamanho, kMiB)) + QStringLiteral(" MB");
    if (Tamanho >= kMiB)
        return locale.toString(arredondarParaCima(Tamanho, kKiB)) + QStringLiteral(" KB");
    return locale.toString(Tamanho) + QStringLiteral(" B");
}
