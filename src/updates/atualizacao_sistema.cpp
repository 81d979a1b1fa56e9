/*
 * Holds one system update: the system, its published version, the installer's windows and the
 * installer's SHA-256. Baixar asks for the address, fills the version into the window titles, and
 * downloads an ".exe" as is or extracts a ".bck" into the folder. It records the installer in
 * FArquivo and the address in FOrigem. Executar then runs that installer on the calling thread and
 * brings its window to the front once it appears. TAtualizacoesSistemas builds entries and adds
 * them to its list.
 */
#include "updates/atualizacao_sistema.h"

#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/modo_grupo.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "updates/substituicao_arquivo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

TAtualizacaoSistema::TAtualizacaoSistema(ISistemaLocalPtr Sistema, QString DescricaoVersao, QDate DataVersao,
                                         TJanelas Janelas, QString Sha256)
    : FSistema(std::move(Sistema)), FDescricaoVersaoSistema(std::move(DescricaoVersao)), FDataVersaoSistema(DataVersao),
      FJanelas(std::move(Janelas)), FSha256(std::move(Sha256))
{
}

QString TAtualizacaoSistema::Chave() const { return FSistema ? FSistema->NomeDownload() : QString(); }

void TAtualizacaoSistema::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IAtualizacaoSistema>(Outro);
    if (!outro || outro.get() == this)
        return;
    // The hash is taken only from another TAtualizacaoSistema, since the interface does not expose
    // it.
    FArquivo = outro->Arquivo();
    FJanelas = outro->Janelas();
    if (const auto *mesmoTipo = dynamic_cast<const TAtualizacaoSistema *>(outro.get()))
        FSha256 = mesmoTipo->FSha256;
}

void TAtualizacaoSistema::Baixar(const QString &Pasta, const TEnderecoDownload &Endereco, const TAcompanhamento &Acompanhar)
{
    // Cleared first, so a skipped or failed download leaves no installer or address from an
    // earlier call.
    FArquivo.reset();
    FOrigem.clear();
    // Its destructor runs on every exit, exceptions included, and drops an installer whose file
    // does not exist.
    struct Conferir
    {
        IArquivoExecutavelPtr &arquivo;
        ~Conferir()
        {
            if (arquivo && !arquivo->Existe())
                arquivo.reset();
        }
    } conferir{FArquivo};

    // An installer is run as soon as it is downloaded: one published without its hash is
    // not fetched at all.
    if (FSha256.trimmed().isEmpty()) {
        ArquivoLog()->Alerta(QStringLiteral("Instalador de %1 ignorado: versão publicada sem Sha256")
                                 .arg(FSistema->NomeDownload()));
        return;
    }
    // Without an address provider, the link is empty, the name below is empty, and nothing is
    // downloaded.
    const QString link = Endereco ? Endereco(FSistema->NomeDownload()).trimmed() : QString();
    FOrigem = link;
    for (const IJanelaPtr &janela : FJanelas) {
        QString titulo = janela->Titulo();
        // The titles are changed in place. For example, "Instalação {DescricaoVersao}" with the
        // description "2.1" becomes "Instalação 2.1", and a later call finds no placeholder left.
        titulo.replace(QStringLiteral("{DescricaoVersao}"), FDescricaoVersaoSistema, Qt::CaseInsensitive);
        titulo.replace(QStringLiteral("{DataVersao}"), FDataVersaoSistema.toString(QStringLiteral("dd/MM/yyyy")),
                       Qt::CaseInsensitive);
        janela->SetTitulo(titulo);
    }
    // The name the address ends in; only a plain name is written into the folder.
    const QString nome = QUrl(EnderecoComEsquema(link)).fileName();
    // QUrl::fileName already strips everything up to the last '/'. A backslash or a leading dot
    // (such as "..") is refused as well.
    if (nome.isEmpty() || nome.contains(QLatin1Char('\\')) || nome.startsWith(QLatin1Char('.')))
        return;
    QDir().mkpath(Pasta);
    // The download goes to the file "parcial" in the folder first; the destination is replaced
    // only by a whole download.
    const TContextoDownload contexto{nullptr, caminhos::Juntar(Pasta, QStringLiteral("parcial")), Acompanhar};
    if (nome.endsWith(QLatin1String(".exe"))) {
        const QString destino = caminhos::Juntar(Pasta, nome);
        // The true argument marks the target as a program, the same flag TAtualizacaoArquivo
        // passes through Programa().
        BaixarSubstituindo(contexto, link, destino, FSha256, true);
        FArquivo = std::make_shared<TArquivoExecutavel>(destino, FJanelas);
    } else if (nome.endsWith(QLatin1String(".bck"))) {
        const QString arquivo = caminhos::Juntar(Pasta, nome);
        // The archive is removed on every exit, whether the extraction worked or raised.
        struct Apagar
        {
            QString caminho;
            ~Apagar() { QFile::remove(caminho); }
        } apagar{arquivo};
        BaixarSubstituindo(contexto, link, arquivo, FSha256);
        TArquivoBCK bck(arquivo);
        // A failed extraction raises EInOutError, and the guards above still run.
        if (!bck.Restaurar(Pasta))
            throw EInOutError(QStringLiteral("Não foi possível extrair %1").arg(nome));
        // For example, "sis.bck" yields the installer "sis.exe" in the folder. If the archive held
        // no such file, no installer is kept.
        const QString instalador = caminhos::Juntar(Pasta, caminhos::TrocarExtensao(nome, QStringLiteral(".exe")));
        if (QFileInfo::exists(instalador)) {
            // Permissions are set only on the extracted installer, and only after the archive was
            // downloaded and extracted.
            DarPermissoesGrupo(instalador, true);
            FArquivo = std::make_shared<TArquivoExecutavel>(instalador, FJanelas);
        }
    }
}

uint32_t TAtualizacaoSistema::Executar()
{
    if (!FArquivo || !FArquivo->Existe())
        return 0;
    QProcess processo;
    processo.setProgram(FArquivo->Caminho());
    processo.setWorkingDirectory(QFileInfo(FArquivo->Caminho()).absolutePath());
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start();
    // The installer has 30 seconds to start. If it does not, the failure is logged and 1 is
    // returned.
    if (!processo.waitForStarted(30000)) {
        ArquivoLog()->Erro(QStringLiteral("Instalador %1 (de %2) não iniciou: %3")
                               .arg(FArquivo->Caminho(), FOrigem, processo.errorString()));
        return 1;
    }
    // The installer's window is looked for meanwhile and brought to the front once it shows
    // (the hub waits on a worker thread; its own windows stay painted by their thread).
    bool janelaAchada = FJanelas.empty();
    QElapsedTimer desdeProcura;
    desdeProcura.start();
    // The wait runs in 50 ms slices. The windows are searched at most every 250 ms, and the search
    // stops once one is found and brought forward.
    while (!processo.waitForFinished(50)) {
        if (janelaAchada || desdeProcura.elapsed() < 250)
            continue;
        desdeProcura.restart();
        for (const IJanelaPtr &janela : FJanelas)
            if (janela->Procurar()) {
                janelaAchada = true;
                ArquivoLog()->Informacao(QStringLiteral("Janela do instalador %1: %2 - %3")
                                             .arg(FArquivo->Caminho(), janela->Titulo())
                                             .arg(janela->Handle()));
                TJanela::ForceForeground(janela->Handle());
                break;
            }
    }
    // After a crash, 128 is added to the exit code, so exit code 5 after a crash gives 133.
    const uint32_t codigo = processo.exitStatus() == QProcess::CrashExit ? 128u + static_cast<uint32_t>(processo.exitCode())
                                                                        : static_cast<uint32_t>(processo.exitCode());
    ArquivoLog()->Informacao(QStringLiteral("Instalador %1 (de %2) terminou com o código %3")
                                 .arg(FArquivo->Caminho(), FOrigem)
                                 .arg(codigo));
    return codigo;
}

IAtualizacaoSistemaPtr TAtualizacoesSistemas::Adicionar(const ISistemaLocalPtr &Sistema, const QString &DescricaoVersao,
                                                        const QDate &DataVersao, const TJanelas &Janelas, bool Atualizar,
                                                        const QString &Sha256)
{
    // An entry built without Sha256 is refused later by Baixar: nothing is downloaded for it.
    return TListaTipada::Adicionar(
        std::make_shared<TAtualizacaoSistema>(Sistema, DescricaoVersao, DataVersao, Janelas, Sha256), Atualizar);
}
