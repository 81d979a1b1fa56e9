#include "cli/pasta_trabalho_cli.h"

#include "cli/cli_saida.h"
#include "platform/process.h"

#include <QDir>

namespace {

const QString kPrefixo = QStringLiteral("kvtrivenor-cli-");

} // namespace

void LimparPastasTrabalhoAbandonadas()
{
    QDir temporaria(QDir::tempPath());
    const QStringList pastas =
        temporaria.entryList({kPrefixo + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &nome : pastas) {
        // kvtrivenor-cli-<pid>-<random>
        const QStringList partes = nome.mid(kPrefixo.size()).split(u'-');
        bool ok = false;
        const uint32_t pid = partes.value(0).toUInt(&ok);
        if (ok && partes.size() == 2 && !platform::ProcessAlive(pid))
            QDir(temporaria.filePath(nome)).removeRecursively();
    }
}

TPastaTrabalhoCli::TPastaTrabalhoCli()
    : FPasta((LimparPastasTrabalhoAbandonadas(),
              QDir(QDir::tempPath()).filePath(kPrefixo + QString::number(platform::CurrentProcessId()) +
                                              QStringLiteral("-XXXXXX"))))
{
    if (!FPasta.isValid())
        throw FalhaComando(QStringLiteral("não foi possível criar uma pasta temporária: ") + FPasta.errorString());
}
