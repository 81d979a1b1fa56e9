// Reading a container: Restore and RestoreFromStream, and the pieces GetArchiveTitle shares.
#include "foundation/archive/archive_format.h"
#include "foundation/archive/archive_io.h"
#include "foundation/archive/archive_structure.h"
#include "foundation/archive/backup_file.h"
#include "foundation/archive/block_codec.h"
#include "foundation/archive/block_pipeline.h"
#include "foundation/archive/dos_date.h"
#include "foundation/archive/entry_names.h"
#include "foundation/errors.h"
#include "foundation/files/arquivos_protegidos.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/files/modo_grupo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <cstring>
#include <filesystem>

using namespace arquivo_bck;

namespace {

PipelineBlocos::Trabalho NovoDescompressor()
{
    auto d = std::make_shared<DescompressorBloco>();
    return [d](TarefaBloco &t) { t.resultado = d->Descomprimir(t.entrada, t.tamanho, t.saida); };
}

// A volume can only be asked for a bounded number of times, so a prompt that always
// answers OK (no user interface) cannot keep the reader waiting forever.
constexpr int kMaximoPedidosDisco = 100;

} // namespace

QIODevice *TBackupFile::AbrirOrigem(const QString &Source, std::unique_ptr<QIODevice> &dono)
{
    if (Source == QLatin1String(kNomeStream))
        return FInputStream;
    auto arquivo = std::make_unique<QFile>(Source);
    if (!arquivo->open(QIODevice::ReadOnly))
        return nullptr;
    dono = std::move(arquivo);
    return dono.get();
}

QString TBackupFile::LerCabecalho(LeitorBinario &leitor)
{
    QIODevice *d = leitor.Dispositivo();
    if (!d || d->isSequential())
        throw FalhaFormato("origem sem acesso direto");
    const qint64 inicio = d->pos();
    if (d->size() - inicio < 4 || !d->seek(d->size() - 4))
        throw FalhaFormato("curto demais");
    const qint32 carimbo = leitor.Int32();
    // Without a stamp (5.10) the container ends with the end of its list, a zero: anything
    // else is a cut or foreign file, not an older container.
    if (carimbo != 0 && carimbo != kCarimbo511 && carimbo < kCarimbo512)
        throw FalhaFormato("sem carimbo de versão");
    if (!d->seek(inicio))
        throw FalhaFormato("posição");
    // Four zero bytes end many files that are no container (database files among them):
    // a file without a stamp counts as an old container only when its whole layout is one.
    if (carimbo == 0 && !LerEstruturaContainer(*d).Valida)
        throw ContainerInvalido();
    const QByteArray titulo = leitor.Texto(leitor.Int32(), kTamanhoMaximoNome);
    // 5.10 has a 4-byte total and no stamp: its last four bytes are the end of list.
    FSizeTotal = (carimbo == kCarimbo511 || carimbo >= kCarimbo512) ? leitor.Int64() : leitor.Int32();
    FFilesTotal = leitor.Int32();
    FProgressSize = 0;
    return cp1252::Decodificar(titulo);
}

bool TBackupFile::Restore(const QString &Source, const QString &TargetPath)
{
    const bool deStream = Source == QLatin1String(kNomeStream);
    if (deStream ? FInputStream == nullptr : !QFileInfo(Source).isFile())
        return false;
    QString pasta = TargetPath;
    if (!pasta.isEmpty() && !pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        pasta += caminhos::Separador();
    FLastErr = 0;
    FFilesProcessed = 0;
    FContinue = true;
    std::unique_ptr<QIODevice> volume;
    QIODevice *origem = AbrirOrigem(Source, volume);
    if (!origem)
        throw Exception(TextoFalhaLeitura());
    FIsBusy = true;
    auto livre = qScopeGuard([this] { FIsBusy = false; });

    LeitorBinario leitor(origem);
    try {
        LerCabecalho(leitor);
    } catch (const ContainerInvalido &) {
        throw Exception(TextoTipoInvalido());
    } catch (const FalhaFormato &) {
        throw Exception(TextoFalhaLeitura());
    }
    LerEntradas(leitor, Source, pasta, volume);
    volume.reset();
    const bool resultado = FLastErr == 0 && FContinue;
    ReportarProgresso(QString(), 100);
    FIsBusy = false;
    ReportarErro();
    return resultado;
}

bool TBackupFile::RestoreFromStream(QIODevice *Source, const QString &TargetPath)
{
    if (!Source)
        return false;
    FInputStream = Source;
    try {
        return Restore(QString::fromLatin1(kNomeStream), TargetPath);
    } catch (...) {
        return false;
    }
}

bool TBackupFile::DecidirRestauracao(const QString &destino, qint32 dataArquivo) const
{
    const QFileInfo info(destino);
    const bool existe = info.exists();
    const qint32 dataAlvo = existe ? data_dos::DeDataHora(info.lastModified()) : 0;
    switch (RestoreMode) {
    case rmAll:
        return true;
    case rmNoOverwrite:
        return !existe;
    case rmNewer:
        return !existe || dataAlvo < dataArquivo;
    case rmExisting:
        return existe;
    case rmExistingNewer:
        return existe && dataAlvo < dataArquivo;
    }
    return false;
}

void TBackupFile::FinalizarArquivo(QFileDevice &saida, qint32 dataArquivo)
{
    saida.flush();
    const QDateTime data = data_dos::ParaDataHora(dataArquivo);
    if (data.isValid())
        saida.setFileTime(data, QFileDevice::FileModificationTime);
}

namespace {

// Whether a stored name may be written at `destino`: never through a symbolic link (the
// file itself, dangling or not) nor below a folder reached through one inside `pasta`.
bool DestinoSeguro(const QString &destino, const QString &pasta)
{
    if (QFileInfo(destino).isSymLink())
        return false;
    if (pasta.isEmpty() || !destino.startsWith(pasta))
        return true; // the stored absolute place, or where the caller redirected it
    const QStringList partes = destino.mid(pasta.size()).split(caminhos::Separador(), Qt::SkipEmptyParts);
    QString atual = pasta;
    for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
        atual += partes[i];
        if (QFileInfo(atual).isSymLink())
            return false;
        atual += caminhos::Separador();
    }
    return true;
}

} // namespace

// The file being extracted: written to a temporary file beside its place and renamed over
// it only once complete, so a damaged container, a full disk or a stop never leaves a
// fragment where a good file was. A file continued on the next volume stays pending
// until the entry after it shows it is complete.
struct TBackupFile::ArquivoPendente {
    std::unique_ptr<QTemporaryFile> temporario;
    QString destino;
    qint32 data = 0;
};

bool TBackupFile::ConcluirPendente(ArquivoPendente &pendente)
{
    if (!pendente.temporario)
        return true;
    QTemporaryFile &arquivo = *pendente.temporario;
    QString nome = pendente.destino;
    if (OnFileRestored)
        OnFileRestored(this, nome, arquivo);
    FinalizarArquivo(arquivo, pendente.data);
    // Flushed here: a write the disk refuses must count before the file is renamed into place.
    const bool gravado = arquivo.flush() && arquivo.error() == QFileDevice::NoError;
    // A temporary file is private to its owner; the extracted file gets the permissions of
    // the one it replaces (a program keeps running), owner and group only either way.
    const QFileInfo anterior(pendente.destino);
    arquivo.setPermissions(anterior.isFile() ? PermissoesGrupo(anterior.permissions().testFlag(QFileDevice::ExeOwner))
                                             : PermissoesGrupo());
    arquivo.close();
    // rename(2) replaces the destination itself, a link included, and never follows it.
    std::error_code erro;
    if (gravado && !QFileInfo(pendente.destino).isSymLink())
        std::filesystem::rename(QFile::encodeName(arquivo.fileName()).toStdString(),
                                QFile::encodeName(pendente.destino).toStdString(), erro);
    const bool ok = gravado && !erro && !QFileInfo(pendente.destino).isSymLink() && QFileInfo::exists(pendente.destino);
    if (ok)
        arquivo.setAutoRemove(false);
    pendente.temporario.reset();
    return ok;
}

void TBackupFile::LerEntradas(LeitorBinario &leitor, const QString &Source, const QString &pasta,
                              std::unique_ptr<QIODevice> &volume)
{
    PipelineBlocos pipeline(PipelineBlocos::ThreadsEfetivas(ThreadCount), NovoDescompressor);
    ArquivoPendente pendente;
    // A failure leaves nothing half-written: the pending temporary file goes.
    const auto descartar = qScopeGuard([&] { pendente.temporario.reset(); });
    const auto concluir = [&] {
        if (!ConcluirPendente(pendente)) {
            RegistrarErro(erroEscrita);
            return false;
        }
        return true;
    };
    try {
        while (FContinue) {
            const qint32 tamanhoNome = leitor.Int32();
            if (tamanhoNome == 0)
                break;
            if (tamanhoNome < 0)
                continue;
            const QByteArray bruto = leitor.Texto(tamanhoNome, kTamanhoMaximoNome);
            if (bruto.startsWith(kPrefixoProximoDisco)) {
                if (!AbrirProximoVolume(bruto, Source, leitor, volume))
                    break;
                if (!pendente.temporario) {
                    try {
                        PularChunk(leitor);
                    } catch (const MarcaInvalida &) {
                        throw Exception(TextoTipoInvalido());
                    }
                    continue;
                }
                DecodificarChunk(leitor, *pendente.temporario, pipeline, true);
                continue;
            }
            if (!concluir())
                break;

            const qint32 dataArquivo = leitor.Int32();
            QString destino;
            bool extrair = false;
            if (bruto != kNomeListaArquivos) {
                if (!nomes_entrada::CaminhoDestino(cp1252::Decodificar(bruto), pasta,
                                                   RestoreFullPath && !pasta.isEmpty(), destino)) {
                    FLastErr = erroLeitura; // refused: it would land outside the folder; the rest goes on
                } else if (!DestinoSeguro(destino, pasta)) {
                    FLastErr = erroEscrita; // refused: it would be written through a link; the rest goes on
                } else {
                    extrair = DecidirRestauracao(destino, dataArquivo);
                    if (OnRestoreFile)
                        OnRestoreFile(this, destino, dataArquivo, extrair);
                    if (extrair && DestinoProtegido(destino)) {
                        // The hub's own files (users, settings, credentials) never come from an archive.
                        ArquivoLog()->Alerta(QStringLiteral("Arquivo protegido não extraído: %1").arg(destino));
                        FLastErr = erroEscrita;
                        extrair = false;
                    } else if (extrair && QFileInfo(destino).isSymLink()) {
                        FLastErr = erroEscrita;
                        extrair = false;
                    }
                }
            }
            if (extrair) {
                const QString dir = QFileInfo(destino).absolutePath();
                QDir().mkpath(dir);
                extrair = QFileInfo(dir).isDir();
            }
            if (!extrair) {
                try {
                    PularChunk(leitor);
                } catch (const MarcaInvalida &) {
                    throw Exception(TextoTipoInvalido());
                }
                continue;
            }
            FCurrentFile = destino;
            auto temporario = std::make_unique<QTemporaryFile>(
                caminhos::Juntar(QFileInfo(destino).absolutePath(), QStringLiteral(".~kvtrivenor-XXXXXX.tmp")));
            if (!temporario->open()) {
                RegistrarErro(erroEscrita);
                break;
            }
            pendente = {std::move(temporario), destino, dataArquivo};
            DecodificarChunk(leitor, *pendente.temporario, pipeline, true);
            ++FFilesProcessed;
        }
        if (FContinue && FLastErr == 0)
            concluir();
        else if (FContinue && pendente.temporario && !ConcluirPendente(pendente))
            FLastErr = erroEscrita; // an entry refused earlier keeps its code; this file still counts
    } catch (const FalhaEscrita &) {
        RegistrarErro(erroEscrita); // the disk refused the extracted bytes
    } catch (const std::runtime_error &) {
        // Damage met while extracting: truncated data, bad lengths, a bad marker.
        RegistrarErro(erroLeitura);
    }
}

bool TBackupFile::AbrirProximoVolume(const QByteArray &nome, const QString &Source, LeitorBinario &leitor,
                                     std::unique_ptr<QIODevice> &volume)
{
    const QByteArray digitos = nome.mid(int(std::strlen(kPrefixoProximoDisco)), 3);
    bool ok = digitos.size() == 3;
    for (char c : digitos)
        ok = ok && c >= '0' && c <= '9';
    // A stream has no further volumes.
    if (!ok || Source == QLatin1String(kNomeStream))
        throw FalhaFormato("continuação inválida");
    const quint16 numero = quint16(digitos.toInt());
    const QString arquivo = caminhos::TrocarExtensao(Source, QLatin1Char('.') + QString::fromLatin1(digitos));
    leitor.Definir(nullptr);
    volume.reset();
    bool existe = false;
    for (int pedidos = 0; !existe && pedidos < kMaximoPedidosDisco; ++pedidos) {
        if (!PedirDisco(numero))
            return false;
        existe = QFileInfo(arquivo).isFile();
    }
    if (!existe) // asked again and again, the volume never appeared
        throw FalhaFormato("volume ausente");
    auto proximo = std::make_unique<QFile>(arquivo);
    if (!proximo->open(QIODevice::ReadOnly))
        throw FalhaFormato("volume");
    volume = std::move(proximo);
    leitor.Definir(volume.get());
    return true;
}

void TBackupFile::PularChunk(LeitorBinario &leitor)
{
    char marca[4];
    leitor.Bytes(marca, 4);
    if (std::memcmp(marca, kMarcaChunk, 4) != 0)
        throw MarcaInvalida();
    for (;;) {
        const qint32 n = leitor.Int32();
        if (n == 0)
            return;
        const qint64 tamanho = n < 0 ? -qint64(n) : qint64(n);
        if (tamanho > kTamanhoBloco)
            throw FalhaFormato("bloco grande demais");
        leitor.Pular(tamanho);
    }
}

void TBackupFile::DecodificarChunk(LeitorBinario &leitor, QIODevice &destino, PipelineBlocos &pipeline,
                                   bool contarProgresso, qint64 limite)
{
    char marca[4];
    leitor.Bytes(marca, 4);
    if (std::memcmp(marca, kMarcaChunk, 4) != 0)
        throw MarcaInvalida();
    bool fim = false;
    qint64 escritos = 0;
    EscritorBinario saida(&destino, kTamanhoBufferES);
    for (;;) {
        // Read blocks ahead while there is room; the workers inflate them meanwhile.
        while (!fim && FContinue && !pipeline.Cheia()) {
            TarefaBloco *t = nullptr;
            try {
                const qint32 n = leitor.Int32();
                if (n == 0) {
                    fim = true;
                    break;
                }
                const qint64 tamanho = n < 0 ? -qint64(n) : qint64(n);
                if (tamanho > kTamanhoBloco)
                    throw FalhaFormato("bloco grande demais");
                t = pipeline.Livre();
                leitor.Bytes(t->entrada, tamanho);
                t->tamanho = n;
                t->processar = n > 0;
                pipeline.Enviar(t);
            } catch (const FalhaFormato &) {
                if (!t)
                    t = pipeline.Livre();
                t->processar = false;
                t->falha = true;
                fim = true;
                pipeline.Enviar(t);
            }
        }
        if (pipeline.Vazia())
            break;
        TarefaBloco *t = pipeline.Proxima();
        const auto devolver = qScopeGuard([&] { pipeline.Devolver(t); });
        if (!FContinue) {
            pipeline.Descartar();
            break;
        }
        if (t->falha) {
            pipeline.Descartar();
            throw FalhaFormato("bloco truncado");
        }
        if (t->processar && t->resultado < 0) {
            pipeline.Descartar();
            RegistrarErro(erroCompressao);
            break;
        }
        const char *dados = t->tamanho > 0 ? t->saida : t->entrada;
        const qint64 tamanho = t->tamanho > 0 ? t->resultado : -qint64(t->tamanho);
        escritos += tamanho;
        try {
            if (limite >= 0 && escritos > limite)
                throw FalhaEscrita("saída");
            saida.Bytes(dados, tamanho);
        } catch (const FalhaEscrita &) {
            pipeline.Descartar();
            throw;
        }
        if (contarProgresso)
            FProgressSize += tamanho;
        if (contarProgresso)
            ReportarProgresso(FCurrentFile, Percentual());
    }
    saida.Descarregar();
}
