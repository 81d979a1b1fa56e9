#pragma once
// The archive container component: writes a container from files on disk and extracts
// files from a container. Synchronous; lets the user interface process pending events
// after every block; reports progress and errors through its events.

#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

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
    bool FContinue = false;
};
