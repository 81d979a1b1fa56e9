// Writing a container: Backup and BackupToStream.
#include "foundation/archive/archive_format.h"
#include "foundation/archive/archive_io.h"
#include "foundation/archive/backup_file.h"
#include "foundation/archive/block_codec.h"
#include "foundation/archive/block_pipeline.h"
#include "foundation/archive/dos_date.h"
#include "foundation/archive/entry_names.h"
#include "foundation/archive/file_list_builder.h"
#include "foundation/text/cp1252.h"
#include "foundation/files/modo_grupo.h"
#include "platform/file_system.h"
#include "platform/known_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdlib>

using namespace arquivo_bck;

namespace {

// Sets the referenced flag to true on construction and back to false on destruction, so FIsBusy is
// cleared even when Backup is left by an exception, which BackupToStream then turns into false.
struct Ocupado
{
    explicit Ocupado(bool &flag) : FFlag(flag) { FFlag = true; }
    ~Ocupado() { FFlag = false; }
    bool &FFlag;
};

// One line of the file list: the stored name, a tab, the packed DOS modification time, '=', the
// size in bytes and CRLF; a 1,234-byte file ends its line with "=1234\r\n".
QString LinhaLista(const QString &caminho, const QFileInfo &info)
{
    return nomes_entrada::NomeArmazenado(caminho) + u'\t'
           + QString::number(data_dos::DeDataHora(info.lastModified())) + u'=' + QString::number(info.size())
           + QStringLiteral("\r\n");
}

} // namespace

// A null Target returns false without touching any state; any exception that escapes Backup is
// also reported as false.
bool TBackupFile::BackupToStream(const QStringList &Filelist, QIODevice *Target)
{
    if (!Target)
        return false;
    FOutputStream = Target;
    MaxSize = 0;
    try {
        return Backup(Filelist, QString::fromLatin1(kNomeStream));
    } catch (...) {
        return false;
    }
}

// Lists the entries, totals their sizes, can put a temporary file listing them at the head, writes
// everything through GravarEntradas to the stream or to a QSaveFile, and clears archive attributes
// only after success.
bool TBackupFile::Backup(const QStringList &Filelist, const QString &Target)
{
    FLastErr = 0;
    Ocupado ocupado(FIsBusy);
    // The reserved name kNomeStream selects FOutputStream instead of a file, and the list builder
    // then gets no target path.
    const bool paraStream = Target == QLatin1String(kNomeStream);
    QStringList entradas = lista_backup::Montar(Filelist, paraStream ? QString() : Target, FBackupMode == bmIncremental);
    FContinue = true;
    ReportarProgresso(QString(), 0);
    FSizeTotal = 0;
    FFilesProcessed = 0;

    QString textoLista;
    for (const QString &caminho : std::as_const(entradas)) {
        const QFileInfo info(caminho);
        // Files that vanished since listing add nothing to the total or the list; GravarEntradas
        // checks again, because they can still vanish later.
        if (!info.exists())
            continue;
        FSizeTotal += info.size();
        if (SaveFileID)
            textoLista += LinhaLista(caminho, info);
    }

    // The list of stored files travels as the first entry, read from a temporary file.
    std::unique_ptr<QTemporaryFile> arquivoLista;
    QString nomeLista; // the temporary file, once it heads the list
    // If the list file cannot be made, the error is recorded and the backup goes on without it;
    // nomeLista stays empty, so GravarEntradas treats no entry as the list.
    if (SaveFileID) {
        const QString pastaTemp = QString::fromStdString(platform::KnownFolderPath(platform::KnownFolder::UserTemp));
        QDir().mkpath(pastaTemp);
        arquivoLista = std::make_unique<QTemporaryFile>(pastaTemp + QStringLiteral("/~~XXXXXX.tmp"));
        const QByteArray bytes = cp1252::Codificar(textoLista);
        if (arquivoLista->open() && arquivoLista->write(bytes) == bytes.size() && arquivoLista->flush()) {
            arquivoLista->close();
            nomeLista = arquivoLista->fileName();
            entradas.prepend(nomeLista);
            // The list's length is added to the total so that the header total and the progress
            // cover it too.
            FSizeTotal += textoLista.size();
        } else {
            RegistrarErro(erroArquivoTemporario);
        }
    }

    bool resultado = false;
    QStringList guardados; // whose archive flag is cleared once the container is complete
    if (paraStream) {
        if (FOutputStream)
            resultado = GravarEntradas(*FOutputStream, entradas, nomeLista, guardados);
        else
            RegistrarErro(erroEscrita);
    } else {
        // Written beside the target and renamed over it only when complete, so a failed
        // or stopped backup leaves any previous container as it was.
        QSaveFile alvo(Target);
        // Without the fallback, open fails when no temporary file can be created beside the
        // target, instead of writing straight into the old container.
        alvo.setDirectWriteFallback(false);
        if (!alvo.open(QIODevice::WriteOnly) || !DarPermissoesGrupo(alvo)) {
            RegistrarErro(erroEscrita);
        } else {
            resultado = GravarEntradas(alvo, entradas, nomeLista, guardados);
            // commit is the rename over the target; if it fails, the backup fails as a write
            // error.
            if (resultado && !alvo.commit()) {
                resultado = false;
                RegistrarErro(erroEscrita);
            }
            if (!resultado)
                alvo.cancelWriting();
        }
    }
    // Only a committed container holds the files: a failed or stopped backup leaves them
    // marked as changed, so the next incremental backup stores them.
    if (resultado && SetArchiveFlag)
        for (const QString &caminho : std::as_const(guardados))
            platform::ClearArchiveAttribute(caminho.toStdString());
    // Destroying the QTemporaryFile removes the list file from the temp folder.
    arquivoLista.reset();
    ReportarProgresso(QString(), 100);
    // The busy flag is cleared before the error is reported.
    FIsBusy = false;
    ReportarErro();
    return resultado;
}

// Header: title length and CP1252 title, total size (int32 for v5_10, int64 otherwise), file
// count. Then, for each entry: name length, name, DOS time and a chunk. Then a zero length and a
// version stamp after v5_10. A failed entry is left out of guardados, and the loop goes on.
bool TBackupFile::GravarEntradas(QIODevice &saida, const QStringList &entradas, const QString &arquivoLista,
                                 QStringList &guardados)
{
    EscritorBinario escritor(&saida, kTamanhoBufferES);
    const QByteArray titulo = cp1252::Codificar(BackupTitle);
    // The list entry is not counted: three files plus the list give four entries and a count of 3.
    FFilesTotal = qint32(entradas.size()) - (arquivoLista.isEmpty() ? 0 : 1);
    try {
        escritor.Int32(qint32(titulo.size()));
        escritor.Bytes(titulo);
        if (Version == v5_10)
            escritor.Int32(qint32(FSizeTotal));
        else
            escritor.Int64(FSizeTotal);
        escritor.Int32(FFilesTotal);
        // Flushing here makes a header write failure show before any file is read.
        escritor.Descarregar();
    } catch (const FalhaEscrita &) {
        RegistrarErro(erroEscrita);
        return false;
    }
    FProgressSize = 0;
    FCompressedTotal = 0;

    const int nivel = NivelBloco(int(CompressionLevel));
    // Each thread gets its own CompressorBloco from the factory; the shared_ptr keeps it alive as
    // long as its job function.
    PipelineBlocos pipeline(PipelineBlocos::ThreadsEfetivas(ThreadCount), [nivel]() -> PipelineBlocos::Trabalho {
        auto compressor = std::make_shared<CompressorBloco>(nivel);
        return [compressor](TarefaBloco &t) { t.resultado = compressor->Comprimir(t.entrada, t.tamanho, t.saida); };
    });

    for (int i = 0; i < entradas.size() && FContinue; ++i) {
        const QString &caminho = entradas[i];
        if (!QFileInfo::exists(caminho))
            continue;
        // The list is recognised only as the first entry with the same path, and it is stored
        // under kNomeListaArquivos instead of its own name.
        const bool ehLista = i == 0 && !arquivoLista.isEmpty() && caminho == arquivoLista;
        FCurrentFile = caminho;
        const QByteArray nome = ehLista ? QByteArray(kNomeListaArquivos)
                                        : cp1252::Codificar(nomes_entrada::NomeArmazenado(caminho).trimmed());
        QFile arquivo(caminho);
        try {
            escritor.Int32(qint32(nome.size()));
            escritor.Bytes(nome);
        } catch (const FalhaEscrita &) {
            RegistrarErro(erroEscrita);
            break;
        }
        bool inteiro = true;
        try {
            // FalhaFormato is caught here as a runtime_error: a file that cannot be opened records
            // a read error and is not marked as stored.
            if (!arquivo.open(QIODevice::ReadOnly))
                throw FalhaFormato("abrir");
            escritor.Int32(data_dos::DeDataHora(arquivo.fileTime(QFileDevice::FileModificationTime)));
        } catch (const std::runtime_error &) {
            RegistrarErro(erroLeitura);
            inteiro = false;
        }
        if (FContinue) {
            try {
                EscreverChunk(arquivo, escritor, pipeline);
            } catch (const std::runtime_error &) {
                // Dropping the jobs still in flight leaves the pipeline empty for the next file.
                pipeline.Descartar();
                RegistrarErro(erroEscrita);
                inteiro = false;
            }
            if (!ehLista)
                ++FFilesProcessed;
        }
        arquivo.close();
        // Only entries written whole while not stopped, and not the list, get their archive
        // attribute cleared afterwards.
        if (inteiro && FContinue && !ehLista)
            guardados << caminho;
    }

    // When stopped, no trailer is written, so Backup cancels the save file.
    if (!FContinue)
        return false;
    try {
        // A zero name length ends the entries.
        escritor.Int32(0);
        switch (Version) {
        case v5_10:
            break;
        case v5_11:
            escritor.Int32(kCarimbo511);
            break;
        case v5_12:
            escritor.Int32(kCarimbo512);
            break;
        case v5_13:
            escritor.Int32(kCarimbo513);
            break;
        }
        escritor.Descarregar();
    } catch (const FalhaEscrita &) {
        RegistrarErro(erroEscrita);
        return false;
    }
    return true;
}

// A chunk is a 4-byte mark, then blocks, each an int32 length and its bytes, then int32 0. A
// positive length means deflated and a negative one raw bytes. A 40,000-byte file gives slices of
// 16,384, 16,384 and 7,232.
void TBackupFile::EscreverChunk(QFileDevice &arquivo, EscritorBinario &saida, PipelineBlocos &pipeline)
{
    saida.Bytes(kMarcaChunk, 4);
    FCompressedTotal += 4;
    qint64 restante = arquivo.size();
    // An empty file gets only the mark and the zero terminator.
    bool fimLeitura = restante <= 0;
    LeitorFatias leitor(arquivo, std::min<qint64>(kTamanhoBufferES, restante));
    for (;;) {
        // Read ahead while there is room; the workers compress meanwhile.
        while (FContinue && !fimLeitura && !pipeline.Cheia()) {
            TarefaBloco *t = pipeline.Livre();
            const qint64 pedir = std::min<qint64>(kTamanhoBloco, restante);
            const qint64 lidos = leitor.Ler(t->entrada, pedir);
            // A read failure goes through the pipeline as an unprocessed marker, so it surfaces in
            // order, after the blocks read before it are written.
            if (lidos < 0) {
                t->processar = false;
                t->falha = true;
                fimLeitura = true;
                pipeline.Enviar(t);
                break;
            }
            if (lidos == 0) { // the file shrank since it was listed
                pipeline.Devolver(t);
                fimLeitura = true;
                break;
            }
            t->tamanho = int(lidos);
            restante -= lidos;
            // A short read also ends reading; a file that grew since listing is cut at its listed
            // size, because restante reaches 0.
            fimLeitura = restante <= 0 || lidos < pedir;
            pipeline.Enviar(t);
        }
        // The pipeline is empty only once reading has ended and every result has been taken.
        if (pipeline.Vazia())
            break;
        TarefaBloco *t = pipeline.Proxima();
        // A stop returns normally; the caller sees FContinue false.
        if (!FContinue) { // stopped: the work read ahead is dropped
            pipeline.Devolver(t);
            pipeline.Descartar();
            break;
        }
        if (t->falha) {
            pipeline.Devolver(t);
            throw FalhaEscrita("leitura do arquivo");
        }
        // A block the codec failed on is left out but still counts toward progress.
        if (t->resultado == CompressorBloco::kFalha) {
            RegistrarErro(erroCompressao);
        } else {
            const int tamanho = std::abs(t->resultado);
            saida.Int32(t->resultado);
            saida.Bytes(t->resultado > 0 ? t->saida : t->entrada, tamanho);
            // The compressed total includes each block's 4-byte length.
            FCompressedTotal += tamanho + 4;
        }
        FProgressSize += t->tamanho;
        pipeline.Devolver(t);
        ReportarProgresso(FCurrentFile, Percentual());
    }
    saida.Int32(0);
    saida.Descarregar(); // a failure to write this file's blocks shows up here, as error 4
}
