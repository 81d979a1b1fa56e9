#include "backup/verificacao_arquivo_bck.h"

#include "foundation/archive/backup_file.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/files/remocao_propria.h"
#include "foundation/paths.h"

#include <QFileDevice>
#include <QFileInfo>

QString VerificarArquivoBCK(const QString &Arquivo, const QMap<QString, qint64> &Esperado)
{
    TPastaTemporariaPropria pasta(caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("verificacao-XXXXXX")));
    if (!pasta.isValid())
        return QStringLiteral("não foi possível criar a pasta de verificação: ") + pasta.errorString();
    QMap<QString, qint64> lidos;
    QString erro;
    TBackupFile leitor;
    leitor.ThreadCount = 1;
    QString atual;
    leitor.OnRestoreFile = [&](TBackupFile *, QString &Destino, qint32, bool &) {
        atual = QFileInfo(Destino).fileName().toLower();
    };
    // Each file is measured and emptied at once: checking needs room for one file only.
    leitor.OnFileRestored = [&](TBackupFile *, QString &, QIODevice &Fluxo) {
        if (auto *arquivo = qobject_cast<QFileDevice *>(&Fluxo)) {
            arquivo->flush();
            lidos[atual] = arquivo->size();
            arquivo->resize(0);
        }
    };
    leitor.OnError = [&](TBackupFile *, qint32 Codigo, const QString &Texto) {
        erro = QStringLiteral("%1 (código %2)").arg(Texto).arg(Codigo);
    };
    bool ok = false;
    try {
        ok = leitor.Restore(Arquivo, pasta.path());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    if (!erro.isEmpty())
        return erro;
    if (!ok)
        return QStringLiteral("a leitura do arquivo foi interrompida");
    if (lidos != Esperado)
        return QStringLiteral("o arquivo gravado não contém todas as cópias por inteiro");
    return {};
}
