#pragma once
// The archive container component: writes a container from files on disk and extracts
// files from a container. Synchronous; lets the user interface process pending events
// after every block; reports progress and errors through its events.

#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <cstdint>
#include <functional>

class QFileDevice;
namespace arquivo_bck {
class LeitorBinario;
class EscritorBinario;
class PipelineBlocos;
} // namespace arquivo_bck

enum TBackupMode { bmAll, bmIncremental };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TBckVersion { v5_10, v5_11, v5_12, v5_13 };
using TPercentage = int;

class TBackupFile : public QObject
{
public:
    explicit TBackupFile(QObject *owner = nullptr);
    ~TBackupFile() override;

    // Settings.
    QString BackupTitle;
    qint32 MaxSize = 0;
    TRestoreMode RestoreMode = rmAll;
    TCompressionLevel CompressionLevel = clFastest;
    bool SetArchiveFlag = false;
    bool RestoreFullPath = false;
    bool SaveFileID = false;
    TBckVersion Version = v5_13;
    // Threads that compress or inflate blocks: 0 = one per core, 1 = everything on the
    // calling thread. The bytes written and the order of the events do not depend on it.
    int ThreadCount = 0;

    // Setting bmIncremental also sets SetArchiveFlag.
    TBackupMode BackupMode() const { return FBackupMode; }
    void SetBackupMode(TBackupMode modo);

    // Counters of the last operation.
    qint32 FilesTotal() const { return FFilesTotal; }
    qint32 FilesProcessed() const { return FFilesProcessed; }
    qint64 SizeTotal() const { return FSizeTotal; }
    QString CurrentFile() const { return FCurrentFile; }

    // Events.
    std::function<void(TBackupFile *Sender, const QString &Filename, TPercentage Percent, bool &Continue)> OnProgress;
    std::function<void(TBackupFile *Sender, quint16 DiskID, bool &Continue)> OnNeedDisk;
    std::function<void(TBackupFile *Sender, QString &Filename, qint32 FA, bool &DoRestore)> OnRestoreFile;
    std::function<void(TBackupFile *Sender, QString &Filename, QIODevice &Stream)> OnFileRestored;
    std::function<void(TBackupFile *Sender, qint32 Error, const QString &ErrString)> OnError;

    bool Backup(const QStringList &Filelist, const QString &Target);
    bool BackupToStream(const QStringList &Filelist, QIODevice *Target);
    bool Restore(const QString &Source, const QString &TargetPath);
    bool RestoreFromStream(QIODevice *Source, const QString &TargetPath);
    QString GetArchiveTitle(const QString &Source, QStringList *Filelist);
    QString GetArchiveTitleFromStream(QIODevice *Source, QStringList *Filelist);

    int CompressionRate() const;
    bool Busy() const { return FIsBusy; }
    void Stop() { FContinue = false; }

private:
    // The implementation's own state follows here.
    TBackupMode FBackupMode = bmAll;
    qint32 FFilesTotal = 0;
    qint32 FFilesProcessed = 0;
    qint64 FSizeTotal = 0;
    QString FCurrentFile;
    bool FIsBusy = false;
    std::atomic<bool> FContinue = false;
    qint32 FLastErr = 0;
    qint64 FProgressSize = 0;
    qint64 FCompressedTotal = 0;
    QIODevice *FInputStream = nullptr;
    QIODevice *FOutputStream = nullptr;

    // Shared by writer and reader (backup_file.cpp).
    void RegistrarErro(qint32 codigo);
    void ReportarErro();
    void ReportarProgresso(const QString &arquivo, TPercentage percentual);
    TPercentage Percentual() const;
    bool PedirDisco(quint16 disco);

    // Writer (backup_file_writer.cpp).
    // guardados receives the files stored whole, for the archive flag.
    bool GravarEntradas(QIODevice &saida, const QStringList &entradas, const QString &arquivoLista,
                        QStringList &guardados);
    void EscreverChunk(QFileDevice &arquivo, arquivo_bck::EscritorBinario &saida, arquivo_bck::PipelineBlocos &pipeline);

    // Reader (backup_file_reader.cpp, archive_title.cpp).
    QIODevice *AbrirOrigem(const QString &Source, std::unique_ptr<QIODevice> &dono);
    QString LerCabecalho(arquivo_bck::LeitorBinario &leitor);
    void LerEntradas(arquivo_bck::LeitorBinario &leitor, const QString &Source, const QString &pasta,
                     std::unique_ptr<QIODevice> &volume);
    bool AbrirProximoVolume(const QByteArray &nome, const QString &Source, arquivo_bck::LeitorBinario &leitor,
                            std::unique_ptr<QIODevice> &volume);
    bool DecidirRestauracao(const QString &destino, qint32 dataArquivo) const;
    void FinalizarArquivo(QFileDevice &saida, qint32 dataArquivo);
    struct ArquivoPendente;
    bool ConcluirPendente(ArquivoPendente &pendente);
    void DecodificarChunk(arquivo_bck::LeitorBinario &leitor, QIODevice &destino, arquivo_bck::PipelineBlocos &pipeline,
                          bool contarProgresso, qint64 limite = -1);
    void PularChunk(arquivo_bck::LeitorBinario &leitor);
};
