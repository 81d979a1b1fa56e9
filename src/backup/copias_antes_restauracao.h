#pragma once
// The copies of a database's previous content that restores leave beside it
// ("NOME.antes-da-restauracao-<aaaaMMdd-hhmmss>.FBK"): each is as big as the database, so
// only the newest are kept ([Restauracao] CopiasGuardadas in kvtrivenor.ini, 1 by default),
// and one is written only when the folder keeps room for the database afterwards.

#include <QString>
#include <QStringList>
#include <optional>

// The name of the copy written at Instante ("aaaaMMdd-hhmmss") for the database file Base
// (its name without extension).
QString NomeCopiaAntesRestauracao(const QString &Base, const QString &Instante);

// The copies of Base in Pasta, oldest first (the time in the name orders them).
QStringList CopiasAntesRestauracao(const QString &Pasta, const QString &Base);

// How many copies per database are kept: the setting, at least 1 (the newest copy is the
// one a failed restore puts back).
int CopiasAntesRestauracaoGuardadas();

// The copies that go once a new one is written, so that Guardadas remain with it.
QStringList CopiasExcedentes(const QStringList &Existentes, int Guardadas);

// What a new copy of a database of Tamanho bytes needs free in its folder: the copy and,
// after it, the database's size again (the restore rewrites the database there).
qint64 EspacoNecessarioCopiaAntesRestauracao(qint64 Tamanho);

// Removes Copias; returns the ones removed.
QStringList RemoverCopiasAntesRestauracao(const QStringList &Copias);

// The bytes Copias hold.
qint64 TamanhoCopias(const QStringList &Copias);
