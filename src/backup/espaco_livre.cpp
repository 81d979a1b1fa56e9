/*
 * Reads a folder's free bytes from the platform layer and compares them with what a run needs plus
 * MargemEspaco. When room is short, it builds the user's message. A free space that cannot be read
 * is not counted as a shortage.
 */
#include "backup/espaco_livre.h"

#include "backup/mensagens_backup.h"
#include "foundation/files/descricao_tamanho.h"
#include "foundation/paths.h"
#include "platform/disk_space.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <limits>

std::optional<qint64> EspacoLivre(const QString &Pasta)
{
    const auto livre = platform::FreeBytes(QFile::encodeName(QDir::toNativeSeparators(Pasta)).toStdString());
    if (!livre)
        return std::nullopt;
    // Clamped, so that a count beyond qint64's range cannot turn negative.
    return static_cast<qint64>(std::min<uint64_t>(*livre, uint64_t(std::numeric_limits<qint64>::max())));
}

std::optional<TFaltaEspaco> FaltaEspaco(const QString &Pasta, qint64 Necessario)
{
    const auto livre = EspacoLivre(Pasta);
    // Example: a need of 10 MiB asks for 11 MiB free; a negative need counts as 0.
    const qint64 total = std::max<qint64>(Necessario, 0) + MargemEspaco;
    if (!livre || *livre >= total)
        return std::nullopt;
    return TFaltaEspaco{QDir::toNativeSeparators(caminhos::ExcluirSeparadorFinal(Pasta)), total, *livre};
}

QString TextoFaltaEspaco(const TFaltaEspaco &Falta)
{
    return mensagens_backup::EspacoInsuficiente(Falta.Pasta, DescricaoTamanho(Falta.Necessario),
                                                DescricaoTamanho(Falta.Livre));
}
