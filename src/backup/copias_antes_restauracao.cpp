/*
 * Names, finds, counts and removes the copies of a database's earlier content that restores leave
 * beside it, and reads how many copies are kept. Each name carries the marker and a timestamp, so
 * listing by name puts the oldest first. CopiasExcedentes depends on that order when it takes the
 * oldest ones from the front of the list.
 */
#include "backup/copias_antes_restauracao.h"

#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kMarca = QStringLiteral(".antes-da-restauracao-");

} // namespace

QString NomeCopiaAntesRestauracao(const QString &Base, const QString &Instante)
{
    return Base + kMarca + Instante + QStringLiteral(".FBK");
}

QStringList CopiasAntesRestauracao(const QString &Pasta, const QString &Base)
{
    // Only names this program writes: a file the office named alike is never counted.
    const QRegularExpression nome(QStringLiteral("^") + QRegularExpression::escape(Base + kMarca) +
                                  QStringLiteral("\\d{8}-\\d{6}\\.FBK$"));
    QStringList copias;
    // Listed by name, so the timestamp orders the copies oldest first; hidden and system files are
    // included.
    for (const QString &arquivo : QDir(Pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (nome.match(arquivo).hasMatch())
            copias << caminhos::Juntar(Pasta, arquivo);
    return copias;
}

int CopiasAntesRestauracaoGuardadas()
{
    try {
        // A value below 1 becomes 1, and a failure reading the settings gives 1.
        return std::max(1, Configuracoes().Inteiro(QStringLiteral("Restauracao"), QStringLiteral("CopiasGuardadas"), 1));
    } catch (const Exception &) {
        return 1;
    }
}

QStringList CopiasExcedentes(const QStringList &Existentes, int Guardadas)
{
    // Room is left for the new copy: with 3 existing copies and Guardadas 2, the 2 oldest are
    // returned, leaving 1 beside the new one.
    const qsizetype sobram = Existentes.size() - std::max(0, Guardadas - 1);
    return sobram > 0 ? Existentes.mid(0, sobram) : QStringList();
}

// A negative size counts as 0.
qint64 EspacoNecessarioCopiaAntesRestauracao(qint64 Tamanho) { return 2 * std::max<qint64>(Tamanho, 0); }

QStringList RemoverCopiasAntesRestauracao(const QStringList &Copias)
{
    QStringList removidas;
    // A file that cannot be removed is left out of the result; no error is raised.
    for (const QString &copia : Copias)
        if (QFile::remove(copia))
            removidas << copia;
    return removidas;
}

qint64 TamanhoCopias(const QStringList &Copias)
{
    qint64 total = 0;
    for (const QString &copia : Copias)
        total += QFileInfo(copia).size();
    return total;
}
