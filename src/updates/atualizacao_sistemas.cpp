/*
 * Fetches the published versions of the installed local systems, then downloads and installs the
 * updates the user chooses. The constructor keeps only the ISistemaLocal entries and calls
 * Atualizar. Atualizar downloads the versions document into the manager's folder, parses it and
 * deletes the file. Instalar empties the folder and builds FAtualizacoesSistemas from the versions
 * whose code matches a chosen system. It downloads each entry into a numbered subfolder, runs the
 * installers of the other systems one by one, and finally may offer to close the hub so that its
 * own kept update can start. FCancelar is atomic because the Cancel callback and the work can run
 * on different threads, and the hub's own update is kept in the application's services through
 * AtualizacaoKVTrivenor and DefinirAtualizacaoKVTrivenor.
 */
#include "updates/atualizacao_sistemas.h"

#include "common/tabelas_catalogo.h"
#include "foundation/documents/pacote_dados.h"
#include "foundation/errors.h"
#include "foundation/files/remocao_propria.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "foundation/settings/configuracoes.h"
#include "foundation/ui_hooks.h"
#include "network/http/erros_rede.h"
#include "network/endereco_seguro.h"
#include "network/rede.h"
#include "systems/catalogo_sistemas.h"
#include "updates/substituicao_arquivo.h"

#include <QDir>
#include <chrono>
#include <thread>

namespace {

// The pending own update, kept by the application's services until the hub closes.
struct TAtualizacaoPropria
{
    IAtualizacaoSistemaPtr Atualizacao;
};

// Builds the installer windows from the catalogue rows that are flagged for updates and match both
// the system's code and its platform. The result is empty when no services or no catalogue are
// registered. Sistema is dereferenced, so it must not be null.
TJanelas JanelasInstalador(const ISistemaLocalPtr &Sistema)
{
    TJanelas janelas;
    auto *servicos = ServicosAtuais();
    const auto catalogo = servicos ? servicos->Obter<TCatalogoSistemas>() : nullptr;
    if (!catalogo)
        return janelas;
    for (const TDadosJanelaSistema &linha : catalogo->Tabelas().Janelas)
        if (linha.Atualizacao && linha.CodigoSistema == Sistema->Codigo() && linha.Plataforma == Sistema->Plataforma())
            janelas.push_back(std::make_shared<TJanela>(linha.Classe, linha.Titulo));
    return janelas;
}

// Compares by code and platform rather than by pointer, so a separately built object for the hub
// still matches. Returns false when either argument is null.
bool EhKVTrivenor(const ISistemaLocalPtr &Sistema, const ISistemaLocalPtr &KVTrivenor)
{
    return Sistema && KVTrivenor && Sistema->Codigo() == KVTrivenor->Codigo() &&
           Sistema->Plataforma() == KVTrivenor->Plataforma();
}

} // namespace

QString TextoInstalacaoIniciada(const QString &DescricaoSistema)
{
    return QStringLiteral("\"Prezado Cliente\"\r\rUma instalação do sistema ") + DescricaoSistema +
           QStringLiteral(" já foi iniciada. ") +
           QStringLiteral("Verifique se o programa de instalação foi encerrado e após tente novamente.");
}

QString TextoConfirmarAtualizacaoPropria()
{
    return QStringLiteral("\"Prezado Cliente\"\r\rA instalação finalizará o KVTrivenor e será iniciada em seguida.\r"
                          "Verifique se os sistemas Kavelin deste computador estão todos fechados.\r"
                          "Clique em OK se deseja continuar com o processo de Atualização.");
}

// Systems that are not ISistemaLocal are dropped here and never get versions. The closing
// Atualizar can raise, so construction fails when the versions cannot be fetched.
TAtualizacaoSistemas::TAtualizacaoSistemas(const std::vector<ISistemaPtr> &SistemasInstalados, TOrigens Origens)
    : FOrigens(std::move(Origens))
{
    for (const auto &sistema : SistemasInstalados)
        if (auto local = std::dynamic_pointer_cast<ISistemaLocal>(sistema))
            FSistemasInstalados.push_back(std::move(local));
    Atualizar();
}

void TAtualizacaoSistemas::Atualizar()
{
    // Cleared first so that a failed download or parse leaves no stale versions behind.
    FVersoesSistemas.clear();
    QDir().mkpath(FOrigens.Pasta);
    const QString arquivo = caminhos::Juntar(FOrigens.Pasta, QStringLiteral("Versao130.xml"));
    // The guard's destructor removes the downloaded document on every exit, including when Baixar
    // or the parse throws.
    struct Apagar
    {
        QString caminho;
        ~Apagar() { QFile::remove(caminho); }
    } apagar{arquivo};
    const QString endereco = EnderecoComEsquema(FOrigens.EnderecoVersoes);
    // Checked ahead of the transfer; the address must satisfy the rule stated for EnderecoVersoes.
    ExigirEnderecoPublicadoSeguro(endereco, QStringLiteral("portal do cliente"));
    ClienteHTTPRede()->Baixar(endereco, arquivo);
    FVersoesSistemas = LerVersoesSistemas(TPacoteDados::Ler(arquivo), FSistemasInstalados, FOrigens.Contratados);
}

void TAtualizacaoSistemas::EsvaziarPasta() const
{
    // Only the manager's own folder: other parts keep their working copies in the shared one.
    RemoverArvorePropria(FOrigens.Pasta);
    // Recreated at once so that the numbered download folders and the next versions file have a
    // place to go.
    QDir().mkpath(FOrigens.Pasta);
}

void TAtualizacaoSistemas::Instalar(const std::vector<ISistemaPtr> &SistemasAtualizacao, const TInterfaceInstalacao &Interface)
{
    // Resets everything from a previous run: the folder is emptied, Cancel is cleared, the kept
    // own update is forgotten and the list is emptied, so a second Instalar starts fresh.
    EsvaziarPasta();
    FCancelar = false;
    DefinirAtualizacaoKVTrivenor(nullptr);
    FAtualizacoesSistemas.Limpar();

    for (const auto &escolhido : SistemasAtualizacao) {
        const auto local = std::dynamic_pointer_cast<ISistemaLocal>(escolhido);
        if (!local)
            continue;
        // Matches on code only, not platform. Each matching version adds its own entry, so a
        // system listed twice is downloaded twice.
        for (const TVersaoSistema &versao : FVersoesSistemas)
            if (versao.Sistema && versao.Sistema->Codigo() == local->Codigo())
                FAtualizacoesSistemas.Adicionar(local, versao.DescricaoVersao, versao.DataVersao, JanelasInstalador(local), true,
                                                versao.Sha256);
    }

    std::vector<IAtualizacaoSistemaPtr> paraInstalar;
    IAtualizacaoSistemaPtr propria;
    // A failed download: the box is shown here once the progress has closed, never from
    // the work (which may run on a worker thread).
    IAtualizacaoSistemaPtr falhou;
    QString textoFalha;
    bool emUso = false;
    // Captures its results (falhou, textoFalha, emUso, propria, paraInstalar) by reference. They
    // are read after ComProgresso returns, so the interface must have finished the work by then.
    const auto trabalho = [&](const TInterfaceInstalacao::TAvancar &Avancar) {
        // The window's Cancel is heard during a transfer too, and aborts it.
        const TAcompanhamento acompanhar = [this](qint64, qint64) { return !FCancelar.load(); };
        for (int i = 0; i < FAtualizacoesSistemas.Quantidade(); ++i) {
            const IAtualizacaoSistemaPtr atualizacao = FAtualizacoesSistemas.PorIndice(i);
            // Checked before each download, so a Cancel between transfers stops the loop and
            // discards what was already downloaded.
            if (FCancelar) {
                EsvaziarPasta();
                return;
            }
            if (Avancar)
                Avancar();
            // Folders are numbered from 1: entry 0 downloads into Pasta/1 and entry 2 into
            // Pasta/3.
            try {
                // Each download in a folder of its own: installers of different systems share
                // names (setup.exe, setup.bck) and are all downloaded before any runs.
                atualizacao->Baixar(caminhos::Juntar(FOrigens.Pasta, QString::number(i + 1)), FOrigens.EnderecoDownload,
                                    acompanhar);
            } catch (const ETransferenciaCancelada &) {
                // Cancel aborted the transfer: no error box.
                FCancelar = true;
                // Discards the partial and earlier downloads.
                EsvaziarPasta();
                return;
            } catch (const Exception &e) {
                falhou = atualizacao;
                // An I/O or OS error whose message contains "sendo usado" is treated as an
                // installation already running, and TextoInstalacaoIniciada is shown instead of
                // the raw error.
                emUso = (dynamic_cast<const EInOutError *>(&e) || dynamic_cast<const EOSError *>(&e)) &&
                        e.Message().toLower().contains(QStringLiteral("sendo usado"));
                textoFalha = e.ClassName() + QStringLiteral(": ") + e.Message();
                // The first failure ends the loop. Later entries are not downloaded.
                return;
            }
            // The hub's own update is not run with the others; it is only kept for
            // AtualizarEncerrar.
            if (EhKVTrivenor(atualizacao->Sistema(), FOrigens.KVTrivenor))
                propria = atualizacao;
            else
                paraInstalar.push_back(atualizacao);
        }
    };
    // Passos counts the chosen systems, which can differ from the downloads made: non-local
    // systems add none, and a system with two versions adds two.
    if (Interface.ComProgresso)
        Interface.ComProgresso(static_cast<int>(SistemasAtualizacao.size()), trabalho, [this] { Cancelar(); });
    else
        trabalho({});

    if (falhou) {
        ui_hooks::MostrarCaixaMensagem(emUso ? TextoInstalacaoIniciada(falhou->Sistema()->Descricao()) : textoFalha,
                                       QString(), ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
        // Nothing is installed after a failed download.
        Atualizar();
        return;
    }
    // A Cancel that arrives after the last download still prevents the own update from being kept.
    if (propria && !FCancelar)
        DefinirAtualizacaoKVTrivenor(propria);

    // The installers, one after another; the systems' programs are read again here, after.
    uint32_t ultimoCodigo = 0;
    std::vector<IAtualizacaoSistemaPtr> executadas;
    // Uses the first non-zero exit code as a stop. For example, with exit codes 0 and then 3, the
    // second installer sets ultimoCodigo to 3 and FCancelar. Its file is still deleted and it is
    // still recorded, and the third entry then hits FCancelar, which empties the folder and breaks
    // the loop.
    const auto instalar = [&] {
        for (const auto &atualizacao : paraInstalar) {
            if (FCancelar) {
                EsvaziarPasta();
                break;
            }
            // An entry whose downloaded file is missing is skipped without running and without
            // being re-read afterwards.
            if (atualizacao->Arquivo() && atualizacao->Arquivo()->Existe()) {
                if (ultimoCodigo == 0)
                    ultimoCodigo = atualizacao->Executar();
                // A fixed two-second pause follows every installer that runs, before its file is
                // deleted.
                std::this_thread::sleep_for(std::chrono::seconds(2));
                if (ultimoCodigo != 0)
                    FCancelar = true;
                atualizacao->Arquivo()->Apagar();
                executadas.push_back(atualizacao);
            }
        }
    };
    // The waiting window appears only when there is something to install; otherwise the loop runs
    // in place.
    if (Interface.Instalando && !paraInstalar.empty())
        Interface.Instalando(static_cast<int>(paraInstalar.size()), instalar);
    else
        instalar();
    // Only the systems whose installer ran get a fresh TArquivoExecutavel built from the same path
    // and focus windows.
    for (const auto &atualizacao : executadas)
        // The system's program may have been replaced: read its version again.
        if (const auto executavel = atualizacao->Sistema()->Executavel())
            atualizacao->Sistema()->SetExecutavel(
                std::make_shared<TArquivoExecutavel>(executavel->Caminho(), executavel->JanelasFoco()));

    const IAtualizacaoSistemaPtr pendente = AtualizacaoKVTrivenor();
    // The own update is offered only when every installer returned 0, nothing was cancelled and
    // its downloaded file is still on disk.
    if (ultimoCodigo == 0 && !FCancelar && pendente && pendente->Arquivo() && pendente->Arquivo()->Existe()) {
        const int resposta = ui_hooks::MostrarCaixaMensagem(TextoConfirmarAtualizacaoPropria(), QString(),
                                                            ui_hooks::Icone::Alerta, ui_hooks::Botoes::OkCancelar);
        // On Cancel, or when there is no AtualizarEncerrar, the update stays kept in the services.
        if (resposta == ui_hooks::RespostaOk && Interface.AtualizarEncerrar)
            Interface.AtualizarEncerrar();
    }
    Atualizar();
}

// Returns null when there are no services or nothing has been kept.
IAtualizacaoSistemaPtr AtualizacaoKVTrivenor()
{
    auto *servicos = ServicosAtuais();
    const auto propria = servicos ? servicos->Obter<TAtualizacaoPropria>() : nullptr;
    return propria ? propria->Atualizacao : nullptr;
}

// Creates the holder on first use; passing null clears it. The call does nothing when no services
// exist.
void DefinirAtualizacaoKVTrivenor(IAtualizacaoSistemaPtr Atualizacao)
{
    if (auto *servicos = ServicosAtuais())
        servicos->ObterOuCriar<TAtualizacaoPropria>([] { return std::make_shared<TAtualizacaoPropria>(); })->Atualizacao =
            std::move(Atualizacao);
}

// Portal takes precedence over Site. Trailing slashes are removed, so "host//" plus the fixed path
// gives "host/clientekviweb/download/trivenor/Versao130.xml". The result is empty when both keys
// are blank.
QString EnderecoVersoesSistemas()
{
    const TConfiguracoes ini = Configuracoes();
    QString portal = ini.Texto(QStringLiteral("Atualizacoes"), QStringLiteral("Portal")).trimmed();
    if (portal.isEmpty())
        portal = ini.Texto(QStringLiteral("Atualizacoes"), QStringLiteral("Site")).trimmed();
    while (portal.endsWith(QLatin1Char('/')))
        portal.chop(1);
    if (portal.isEmpty())
        return QString();
    return portal + QStringLiteral("/clientekviweb/download/trivenor/Versao130.xml");
}
