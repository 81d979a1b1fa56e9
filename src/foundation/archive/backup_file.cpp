/*
 * Holds the shared parts of TBackupFile: the mode setter, the ratios computed from its byte
 * counters, and the paths by which errors, progress and disk requests reach either the caller's
 * handlers or a message box. Each path here that can stop the work does so only by clearing
 * FContinue.
 */
#include "foundation/archive/backup_file.h"

#include "foundation/archive/archive_format.h"
#include "foundation/ui_hooks.h"

#include <algorithm>
#include <cmath>

TBackupFile::TBackupFile(QObject *owner) : QObject(owner) {}

TBackupFile::~TBackupFile() = default;

void TBackupFile::SetBackupMode(TBackupMode modo)
{
    FBackupMode = modo;
    if (modo == bmIncremental)
        SetArchiveFlag = true;
}

namespace {
// Nearest integer, a half going to the even neighbour.
int ArredondarPar(double valor) { return static_cast<int>(std::nearbyint(valor)); }
} // namespace

int TBackupFile::CompressionRate() const
{
    if (FSizeTotal <= 0)
        return 0;
    // 250 compressed bytes out of 1000 give 25, so the rate is 75; a zero total gives 0 instead of
    // dividing by zero.
    return 100 - ArredondarPar(double(FCompressedTotal) / double(FSizeTotal) * 100.0);
}

TPercentage TBackupFile::Percentual() const
{
    if (FSizeTotal <= 0)
        return 0;
    return std::clamp(ArredondarPar(double(FProgressSize) / double(FSizeTotal) * 100.0), 0, 100);
}

void TBackupFile::RegistrarErro(qint32 codigo)
{
    FLastErr = codigo;
    FContinue = false;
}

void TBackupFile::ReportarErro()
{
    if (FLastErr == 0)
        return;
    const QString texto = arquivo_bck::TextoErro(FLastErr);
    if (OnError)
        OnError(this, FLastErr, texto);
    else
        ui_hooks::MostrarCaixaMensagem(texto, QString(), ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
}

void TBackupFile::ReportarProgresso(const QString &arquivo, TPercentage percentual)
{
    if (!OnProgress)
        return;
    // The handler receives the current state; a true it hands back never revives a stopped run,
    // only a false is applied.
    bool continuar = FContinue;
    OnProgress(this, arquivo, percentual, continuar);
    if (!continuar)
        FContinue = false;
}

bool TBackupFile::PedirDisco(quint16 disco)
{
    bool continuar = true;
    if (OnNeedDisk) {
        OnNeedDisk(this, disco, continuar);
    } else {
        const QString texto = QStringLiteral("Insira o disco %1 e pressione OK para continuar.").arg(disco);
        continuar = ui_hooks::MostrarCaixaMensagem(texto, QString(), ui_hooks::Icone::Informacao,
                                                   ui_hooks::Botoes::OkCancelar)
                    == ui_hooks::RespostaOk;
    }
    // A refusal, from the handler or from Cancel in the message box, stops the whole operation as
    // well as being returned.
    if (!continuar)
        FContinue = false;
    return continuar;
}
