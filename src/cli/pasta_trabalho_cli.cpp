/*
 * Creates a per-run working folder named kvtrivenor-cli-<pid>-<random> under the user's private
 * working folder, or under the system temporary folder when that path is empty. Before creating
 * it, the constructor sweeps the same base and removes folders whose process no longer runs, so
 * the next run reclaims what a killed run left behind.
 */
#include "cli/pasta_trabalho_cli.h"

#include "cli/cli_saida.h"
#include "platform/owned_removal.h"
#include "platform/private_folder.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>

namespace {

const QString kPrefixo = QStringLiteral("kvtrivenor-cli-");

QString PastaBase()
{
    const QString privada = QFile::decodeName(platform::PrivateWorkFolder().c_str());
    return privada.isEmpty() ? QDir::tempPath() : privada;
}

} // namespace

void LimparPastasTrabalhoAbandonadas(const QString &Base)
{
    const QDir base(Base);
    const QStringList pastas = base.entryList({kPrefixo + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &nome : pastas) {
        // kvtrivenor-cli-<pid>-<random>
        const QStringList partes = nome.mid(kPrefixo.size()).split(u'-');
        bool ok = false;
        // Names that do not fit the pattern are skipped, not removed. For example,
        // kvtrivenor-cli-abc-x1 has no numeric pid, and kvtrivenor-cli-12-a-b splits into three
        // parts.
        const uint32_t pid = partes.value(0).toUInt(&ok);
        // The base may be the shared temporary folder: what another user left there, or a
        // link put in a folder's place, is never ours to remove.
        if (ok && partes.size() == 2 && !platform::ProcessAlive(pid))
            platform::RemoveTreeOwned(QFile::encodeName(base.filePath(nome)).toStdString());
    }
}

TPastaTrabalhoCli::TPastaTrabalhoCli() : TPastaTrabalhoCli(PastaBase()) {}

TPastaTrabalhoCli::TPastaTrabalhoCli(const QString &Base)
    : FPasta((LimparPastasTrabalhoAbandonadas(Base),
              QDir(Base).filePath(kPrefixo + QString::number(platform::CurrentProcessId()) + QStringLiteral("-XXXXXX"))))
{
    if (!FPasta.isValid())
        throw FalhaComando(QStringLiteral("não foi possível criar uma pasta temporária: ") + FPasta.errorString());
}
