// Reading the header and the list of stored files: GetArchiveTitle and its stream form.
#include "foundation/archive/archive_format.h"
#include "foundation/archive/archive_io.h"
#include "foundation/archive/backup_file.h"
#include "foundation/archive/block_codec.h"
#include "foundation/archive/block_pipeline.h"
#include "foundation/errors.h"
#include "foundation/text/cp1252.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>

using namespace arquivo_bck;

namespace {

// Lines as a string list loads them: CR, LF or CR LF end a line; a final break adds none.
QStringList Linhas(const QString &texto)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    return linhas;
}

} // namespace

QString TBackupFile::GetArchiveTitle(const QString &Source, QStringList *Filelist)
{
    FSizeTotal = 0;
    FFilesTotal = 0;
    FFilesProcessed = 0;
    const bool deStream = Source == QLatin1String(kNomeStream);
    if (deStream ? FInputStream == nullptr : !QFileInfo::exists(Source))
        return QString();
    std::unique_ptr<QIODevice> dono;
    QIODevice *origem = AbrirOrigem(Source, dono);
    if (!origem) {
        FLastErr = erroLeituraTitulo;
        ReportarErro();
        throw EAbort(TextoErro(erroLeituraTitulo));
    }
    FLastErr = 0;
    LeitorBinario leitor(origem);
    QString titulo;
    QStringList linhas;
    bool temLista = false;
    try {
        titulo = LerCabecalho(leitor);
        const qint32 tamanhoNome = leitor.Int32();
        if (tamanhoNome > 0 && Filelist) {
            const QByteArray nome = leitor.Texto(tamanhoNome, kTamanhoMaximoNome);
            if (nome == kNomeListaArquivos) {
                leitor.Int32(); // FileDate
                FContinue = true;
                QBuffer texto;
                texto.open(QIODevice::WriteOnly);
                PipelineBlocos pipeline(1, [] {
                    auto d = std::make_shared<DescompressorBloco>();
                    return PipelineBlocos::Trabalho(
                        [d](TarefaBloco &t) { t.resultado = d->Descomprimir(t.entrada, t.tamanho, t.saida); });
                });
                DecodificarChunk(leitor, texto, pipeline, false, kTamanhoMaximoLista);
                // Whatever went wrong inside the list (a block zlib refuses included), the
                // file is not a container we can read: callers tell that apart from other
                // failures by this code.
                if (FLastErr != 0)
                    FLastErr = erroTipoInvalido;
                if (FLastErr == 0 && FContinue) {
                    linhas = Linhas(cp1252::Decodificar(texto.data()));
                    temLista = true;
                }
            }
        }
    } catch (const std::runtime_error &) {
        FLastErr = erroTipoInvalido;
    }
    dono.reset();
    if (FLastErr != 0) {
        ReportarErro();
        return QString();
    }
    if (temLista)
        *Filelist << linhas;
    return titulo;
}

QString TBackupFile::GetArchiveTitleFromStream(QIODevice *Source, QStringList *Filelist)
{
    if (!Source)
        return QString();
    FInputStream = Source;
    try {
        return GetArchiveTitle(QString::fromLatin1(kNomeStream), Filelist);
    } catch (...) {
        return QString();
    }
}
