/*
 * Copies a file block by block, showing progress in percent, and writes through QSaveFile so that
 * the destination changes only when the copy is committed. A failure at open, read, write or
 * commit raises EFalhaCopia with the system's text. A cancel discards the partial file and returns
 * false.
 */
#include "backup/copia_arquivo.h"

#include "backup/falha_copia.h"
#include "backup/unidade_rede.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace {

// One MiB per read: Cancelado is asked and the bar is updated once per block.
constexpr qint64 TamanhoBloco = 1 << 20;

} // namespace

bool CopiarArquivoBackup(const QString &Origem, const QString &Destino, IProgressoBackup &Progresso,
                         const std::function<bool()> &Cancelado)
{
    // A path starting with two backslashes only changes the message, to say that the copy is
    // remote.
    const bool rede = Origem.startsWith(QLatin1String("\\\\")) || Destino.startsWith(QLatin1String("\\\\"));
    Progresso.SetMin(0);
    Progresso.SetPosicao(0);
    Progresso.SetMax(100);
    Progresso.SetMensagem(QStringLiteral("Copiando Arquivo") + (rede ? QStringLiteral(" Remoto") : QString()) +
                          QStringLiteral("..."));

    QFile origem(CaminhoAcessivel(Origem));
    if (!origem.open(QIODevice::ReadOnly))
        throw EFalhaCopia(Origem, Destino, origem.errorString());
    // Written beside and renamed over the destination only when complete.
    QSaveFile destino(CaminhoAcessivel(Destino));
    if (!destino.open(QIODevice::WriteOnly))
        throw EFalhaCopia(Origem, Destino, destino.errorString());
    const qint64 total = origem.size();
    qint64 copiados = 0;
    for (;;) {
        if (Cancelado && Cancelado()) {
            // After cancelWriting the commit discards the temporary file, so any existing
            // destination stays untouched.
            destino.cancelWriting();
            destino.commit();
            return false;
        }
        const QByteArray bloco = origem.read(TamanhoBloco);
        // An empty read is either the end of the file or a read error; error() tells them apart.
        if (bloco.isEmpty()) {
            if (origem.error() != QFileDevice::NoError)
                throw EFalhaCopia(Origem, Destino, origem.errorString());
            break;
        }
        if (destino.write(bloco) != bloco.size())
            throw EFalhaCopia(Origem, Destino, destino.errorString());
        copiados += bloco.size();
        // Example: 3 MiB copied of 4 MiB gives 75; a reported size of 0 counts as 100. The bar is
        // set only when the value changes.
        const int percentual = total > 0 ? static_cast<int>(std::lround(copiados * 100.0 / total)) : 100;
        if (percentual != Progresso.Posicao())
            Progresso.SetPosicao(percentual);
    }
    if (!destino.commit())
        throw EFalhaCopia(Origem, Destino, destino.errorString());
    return true;
}
