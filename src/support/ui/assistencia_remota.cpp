/*
 * Drives one remote assistance tool from the update list's entry to a running program. Executar
 * asks FOrigem for the entry, builds the tool object with CriarFerramenta, compares the local
 * version with the published one and, once the user agrees, hands over to Baixar. Baixar runs
 * BaixarInstalar on the progress window's worker with a shared cancel flag. BaixarInstalar
 * downloads into a scratch folder owned by TPastaDownload, checks the SHA-256 when one is
 * published, unpacks a ".bck" package through ProgramaDoPacote and places the program with
 * InstalarArquivoExecutavel. Only a non-empty installed path replaces FFerramenta and records the
 * entry as downloaded.
 */
#include "support/ui/assistencia_remota.h"

#include "foundation/documents/arquivo_bck.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/files/modo_grupo.h"
#include "foundation/files/remocao_propria.h"
#include "foundation/paths.h"
#include "foundation/ui_hooks.h"
#include "network/http/erros_rede.h"
#include "network/ui/tdm_rede.h"
#include "shell/ui/trabalho_progresso.h"
#include "support/assistencia/kv_team_viewer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <atomic>
#include <cstdio>

const QString kMensagemFerramentaNaoLocalizada =
    QStringLiteral("\"Prezado Cliente\"\r\rO KVTrivenor não localizou o sistema de Acesso Remoto nesta máquina.");

namespace {

int Perguntar(const QString &Texto)
{
    // Callers compare the answer with ui_hooks::RespostaSim, so any other answer counts as no.
    return ui_hooks::MostrarCaixaMensagem(Texto, QString(), ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao);
}

// Streams the whole file through the hash and gives lower-case hex, the form Entrada.Sha256 is
// brought to by toLower before comparing. A file that cannot be opened or read raises EInOutError
// instead of giving a hash that could never match.
QString Sha256Arquivo(const QString &Caminho)
{
    QFile f(Caminho);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        throw EInOutError(QStringLiteral("Não foi possível ler %1").arg(Caminho));
    return QString::fromLatin1(hash.result().toHex());
}

// Follows the transfer in the progress window; Cancel aborts it.
bool SeguirTransferencia(TTrabalhoProgresso::TLado &Lado, const std::atomic<bool> &Cancelado, qint64 Feito,
                         qint64 Total)
{
    // When the scaled maximum is zero the gauge is left as it was. Returning false asks the
    // download to stop; either the Cancel flag or the window's own interruption does it.
    const auto [posicao, maximo] = EscalaProgresso(Feito, Total);
    if (maximo > 0) {
        Lado.SetMax(maximo);
        Lado.SetPosicao(posicao);
    }
    return !Cancelado && !Lado.Interrompido();
}

// A folder of the downloads' own, emptied before and after, so nothing of an earlier or
// cancelled run is taken for the tool.
struct TPastaDownload
{
    // The folder is Base/assistencia; removing it first drops leftovers of an earlier run, and
    // mkpath recreates it empty.
    explicit TPastaDownload(const QString &Base) : Caminho(caminhos::Juntar(Base, QStringLiteral("assistencia")))
    {
        RemoverArvorePropria(Caminho);
        QDir().mkpath(Caminho);
    }
    // Runs on every exit from BaixarInstalar, a thrown exception included, so the downloaded and
    // extracted files go with it.
    ~TPastaDownload() { RemoverArvorePropria(Caminho); }
    QString Caminho;
};

} // namespace

void InstalarArquivoExecutavel(const QString &Origem, const QString &Destino)
{
    QDir().mkpath(QFileInfo(Destino).absolutePath());
    // Writing beside Destino first keeps a copy that fails halfway from appearing under Destino's
    // name. A partial file left from before is removed because QFile::copy does not overwrite.
    const QString parcial = Destino + QStringLiteral(".parcial");
    QFile::remove(parcial);
    if (!QFile::copy(Origem, parcial))
        throw EInOutError(QStringLiteral("Não foi possível gravar %1").arg(parcial));
    DarPermissoesGrupo(parcial, true);
    // On failure the partial copy is removed, leaving Destino as it was.
    if (std::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(Destino).constData()) != 0) {
        QFile::remove(parcial);
        throw EInOutError(QStringLiteral("Não foi possível substituir %1").arg(Destino));
    }
}

TAssistenciaRemota::TAssistenciaRemota(TTipoFerramenta Tipo, TOrigemFerramenta Origem, QString Fornecedor)
    : FTipo(Tipo), FOrigem(std::move(Origem)), FFornecedor(std::move(Fornecedor))
{
}

QString TAssistenciaRemota::NomeFerramenta() const
{
    return FTipo == TTipoFerramenta::KVTeamViewer ? QStringLiteral("KVTeamViewer") : QStringLiteral("DORareze");
}

IArquivoExecutavelPtr TAssistenciaRemota::CriarFerramenta(const QString &Caminho) const
{
    // The KVTeamViewer type gets TKVTeamViewer, which also receives FFornecedor; the other type
    // gets the plain executable wrapper.
    if (FTipo == TTipoFerramenta::KVTeamViewer)
        return std::make_shared<TKVTeamViewer>(Caminho, FFornecedor);
    return std::make_shared<TArquivoExecutavel>(Caminho);
}

void TAssistenciaRemota::Executar(QWidget *Dono)
{
    // With no Entrada callback or no entry, no tool object is built here, and the start below uses
    // FFerramenta as it stands.
    const std::optional<TEntradaFerramenta> entrada = FOrigem.Entrada ? FOrigem.Entrada() : std::nullopt;
    if (entrada)
        FFerramenta = CriarFerramenta(entrada->Arquivo);

    // Only an entry that carries a published version is checked and offered for download; any
    // other goes straight to the start below.
    if (entrada && entrada->Executavel) {
        if (FFerramenta->Existe()) {
            // Outdated when the local file's version is below the published one, or when the list
            // itself flags the file.
            const bool desatualizada = FFerramenta->VersaoExecutavel() < entrada->Versao || entrada->Desatualizado;
            if (desatualizada) {
                if (Perguntar(QStringLiteral("\"Prezado Cliente\"\r\rO sistema %1 encontra-se desatualizado. Deseja "
                                             "atualizar agora?")
                                  .arg(NomeFerramenta())) != ui_hooks::RespostaSim)
                    return;
                Baixar(Dono, *entrada);
            }
        } else {
            if (Perguntar(QStringLiteral("\"Prezado Cliente\"\r\rO KVTrivenor não localizou o sistema de Acesso Remoto "
                                         "nesta máquina.\rDeseja instalar agora?")) != ui_hooks::RespostaSim)
                return;
            Baixar(Dono, *entrada);
        }
    }

    // Baixar replaces FFerramenta only on success. After a failed, refused or cancelled download,
    // an outdated file that exists is still started, and a missing one brings the not-found
    // warning.
    if (FFerramenta && FFerramenta->Existe())
        FFerramenta->Executar(QString(), QString(), false);
    else
        ui_hooks::MostrarCaixaMensagem(kMensagemFerramentaNaoLocalizada, QString(), ui_hooks::Icone::Alerta,
                                       ui_hooks::Botoes::Ok);
}

void TAssistenciaRemota::Baixar(QWidget *Dono, const TEntradaFerramenta &Entrada)
{
    auto download = std::make_shared<TArquivoDownload>(Entrada.Link);
    FArquivo = download;
    // The package case is decided from the link's file name: a ".bck" needs a second step for
    // extraction, so the progress window gets two processes.
    const bool pacote = download->NomeArquivo().endsWith(QLatin1String(".bck"), Qt::CaseInsensitive);
    // Held by shared_ptr so that the Cancel and Interromper callbacks share ownership of the flag
    // with this call; BaixarInstalar reads it on the worker.
    auto cancelado = std::make_shared<std::atomic<bool>>(false);
    TTrabalhoProgresso::TOpcoes opcoes;
    opcoes.Processos = pacote ? 2 : 1;
    opcoes.Mensagem = QStringLiteral("Fazendo download do arquivo...");
    opcoes.Cancelar = [cancelado] { *cancelado = true; };
    opcoes.Interromper = opcoes.Cancelar;
    QString instalado;
    // The worker writes instalado, which is read once Executar returns.
    TTrabalhoProgresso::Executar(Dono, opcoes, [&](TTrabalhoProgresso::TLado &Lado) {
        instalado = BaixarInstalar(Lado, *cancelado, Entrada);
    });
    // An empty result leaves FFerramenta and the local update list untouched.
    if (!instalado.isEmpty()) {
        FFerramenta = CriarFerramenta(instalado);
        if (FOrigem.RegistrarBaixado)
            FOrigem.RegistrarBaixado(Entrada);
    }
}

QString ProgramaDoPacote(const QString &Pacote, const QString &Pasta, const std::function<bool(int)> &Progresso)
{
    // Entries keep the folders they were packed from: each lands under its stored path inside
    // Pasta (a path that climbs out with ".." is refused by the reader and fails the whole
    // package), and the program is then found by its name wherever it landed.
    QDir().mkpath(Pasta);
    try {
        TArquivoBCK bck(Pacote);
        // Keeping the stored folders is why the result is searched recursively below.
        bck.Backup()->RestoreFullPath = true;
        // The reader asks through Continuar, and a false from Progresso stops the restore.
        bck.DefinirProgresso([&Progresso](TPercentage Percentual, bool &Continuar) { Continuar = Progresso(Percentual); });
        const bool extraido = bck.Restaurar(Pasta);
        // Cleared once the restore is done, so bck holds no callback referring to Progresso after
        // this point.
        bck.DefinirProgresso({});
        if (!extraido) {
            ArquivoLog()->Alerta(QStringLiteral("Pacote da ferramenta não extraído: %1").arg(Pacote));
            return {};
        }
    } catch (const Exception &e) {
        ArquivoLog()->Alerta(QStringLiteral("Pacote da ferramenta recusado (%1): %2").arg(Pacote, e.Message()));
        return {};
    }
    QStringList arquivos;
    // Hidden and system files are listed too, so such an extra file also counts and makes the
    // package be refused.
    QDirIterator it(Pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos << it.next();
    // Only a package holding the program alone is taken.
    if (arquivos.size() != 1 || QFileInfo(arquivos.front()).suffix().toLower() != QLatin1String("exe")) {
        // For example, {tool.exe} gives that path, while {tool.exe, leia.txt} or {tool.zip} gives
        // empty.
        ArquivoLog()->Alerta(QStringLiteral("O pacote %1 não contém um único programa: %2")
                                 .arg(Pacote, arquivos.join(QStringLiteral(", "))));
        return {};
    }
    return arquivos.front();
}

QString TAssistenciaRemota::BaixarInstalar(TTrabalhoProgresso::TLado &Lado, const std::atomic<bool> &Cancelado,
                                           const TEntradaFerramenta &Entrada)
{
    // Lives to the end of this call; the installed copy at Entrada.Arquivo lies outside it, so
    // only scratch files are removed.
    const TPastaDownload pasta(FOrigem.PastaTemporaria);
    // Only a plain name from the address is used in the folder; the tool itself is always
    // stored under the entry's local name.
    QString nome = QUrl(FArquivo->Endereco()).fileName();
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('.')) || nome.contains(QLatin1Char('\\')))
        nome = QFileInfo(Entrada.Arquivo).fileName();
    const QString baixado = caminhos::Juntar(pasta.Caminho, nome);
    try {
        auto *download = dynamic_cast<TArquivoDownload *>(FArquivo.get());
        download->BaixarPara(baixado, [&Lado, &Cancelado](qint64 Feito, qint64 Total) {
            return SeguirTransferencia(Lado, Cancelado, Feito, Total);
        });
    } catch (const EFalhaHTTP &e) {
        // A 404 gets its own wording; any other HTTP failure shows its message. Both return empty,
        // so Baixar leaves the tool as it was.
        const QString texto =
            e.Status() == 404
                ? QStringLiteral("\"Prezado Cliente\"\r\rO arquivo solicitado não foi encontrado!")
                : QStringLiteral("\"Prezado Cliente\"\r\rO arquivo solicitado não pode ser baixado devido ao seguinte "
                                 "erro:\r") + e.Message();
        Lado.MsgBox(texto, ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
        return {};
    } catch (const ETransferenciaCancelada &) {
        // Cancel in the progress window arrives as this exception and ends without a message.
        return {};
    }
    // With a published hash, a mismatch raises instead of returning, so a file that differs is not
    // installed.
    if (!Entrada.Sha256.isEmpty() && Sha256Arquivo(baixado) != Entrada.Sha256.toLower())
        throw EInOutError(QStringLiteral("O arquivo baixado de %1 não confere com o publicado").arg(Entrada.Link));

    QString programa;
    // The extension of the saved name decides the path. Anything other than exe or bck leaves
    // programa empty, and nothing is installed.
    const QString extensao = QFileInfo(baixado).suffix().toLower();
    if (extensao == QLatin1String("exe")) {
        programa = baixado;
    } else if (extensao == QLatin1String("bck")) {
        // The second process switches the gauge to 0–100, the percentage scale in which
        // ProgramaDoPacote's callback reports.
        Lado.SetMin(0);
        Lado.SetMax(100);
        Lado.SetProcesso(2);
        Lado.SetMensagem(QStringLiteral("Extraindo arquivo..."));
        programa = ProgramaDoPacote(baixado, caminhos::Juntar(pasta.Caminho, QStringLiteral("extraidos")),
                                    [&Lado, &Cancelado](int Percentual) {
                                        Lado.SetPosicao(Percentual);
                                        return !Cancelado && !Lado.Interrompido();
                                    });
    }
    if (programa.isEmpty())
        return {};
    // Copied out of the scratch folder before TPastaDownload's destructor removes that folder.
    InstalarArquivoExecutavel(programa, Entrada.Arquivo);
    return Entrada.Arquivo;
}
