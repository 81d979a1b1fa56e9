#pragma once
// Whether a folder can take what a run is about to write in it, and the user's text when
// it cannot. A copy or a restore checks before it starts, and tells a write refused for
// lack of room from a damaged archive.

#include <QString>
#include <optional>

struct TFaltaEspaco
{
    QString Pasta;
    qint64 Necessario = 0;
    qint64 Livre = 0;
};

// Room kept free on top of what a run writes: the file lists, the partial file of a block.
constexpr qint64 MargemEspaco = 1024 * 1024;

// The bytes still free in Pasta, or nothing when the system cannot tell.
std::optional<qint64> EspacoLivre(const QString &Pasta);
// Nothing when Pasta has room for Necessario and the margin (or its free space is unknown).
std::optional<TFaltaEspaco> FaltaEspaco(const QString &Pasta, qint64 Necessario);
// "Não há espaço suficiente na pasta ...".
QString TextoFaltaEspaco(const TFaltaEspaco &Falta);
