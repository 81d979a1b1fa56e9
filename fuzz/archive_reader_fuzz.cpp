// Feeds arbitrary bytes to the container reader: title and file list, then a full
// restore (flat or with the stored folders) into a scratch folder. Anything written
// outside that folder, a crash, a hang or a runaway allocation is a finding.
#include "foundation/archive/backup_file.h"
#include "foundation/servicos/servicos.h"
#include "foundation/ui_hooks.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir raiz;
    // The process's services, standing for an application object: the reader's message
    // boxes answer Cancel.
    static TServicos servicos;
    static const bool preparado = [] {
        DefinirServicosAtuais(&servicos);
        ui_hooks::DefinirCaixaMensagem(
            [](const QString &, const QString &, ui_hooks::Icone, ui_hooks::Botoes) { return int(ui_hooks::RespostaCancelar); });
        return true;
    }();
    (void)preparado;
    const QString alvo = raiz.path() + QStringLiteral("/dentro/alvo");

    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data), int(size));
    buffer.open(QIODevice::ReadOnly);

    TBackupFile b;
    b.ThreadCount = (size & 2) ? 2 : 1;
    b.RestoreFullPath = size & 1;
    b.OnError = [](TBackupFile *, qint32, const QString &) {};
    b.OnNeedDisk = [](TBackupFile *, quint16, bool &continuar) { continuar = false; };

    QStringList lista;
    b.GetArchiveTitleFromStream(&buffer, &lista);
    buffer.seek(0);
    b.RestoreFromStream(&buffer, alvo);

    // Only the target folder may have received files.
    const QStringList fora = QDir(raiz.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (fora.size() > 1 || (fora.size() == 1 && fora[0] != QStringLiteral("dentro")))
        std::abort();
    const QStringList dentro =
        QDir(raiz.path() + QStringLiteral("/dentro")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (dentro.size() > 1 || (dentro.size() == 1 && dentro[0] != QStringLiteral("alvo")))
        std::abort();
    QDir(raiz.path() + QStringLiteral("/dentro")).removeRecursively();
    return 0;
}
