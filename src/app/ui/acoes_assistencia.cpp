#include "app/ui/acoes_assistencia.h"

#include "customer/cliente.h"
#include "foundation/files/pastas_aplicacao.h"
#include "shell/ui/registro_acoes.h"
#include "updates/atualizacoes_arquivos.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

#include <QCoreApplication>
#include <QTimer>
#include <mutex>

namespace {

// Records the installed tool in the run's list once the update thread's cycle has let it go:
// tried again from the event loop, so the window keeps answering meanwhile.
void RegistrarQuandoLivre(const std::shared_ptr<TAtualizacoesArquivos> &Lista, const QString &Nome)
{
    std::unique_lock trava(Lista->Trava(), std::try_to_lock);
    if (!trava.owns_lock()) {
        if (QCoreApplication::instance())
            QTimer::singleShot(250, QCoreApplication::instance(), [Lista, Nome] { RegistrarQuandoLivre(Lista, Nome); });
        return;
    }
    try {
        if (!Lista->PorNome(Nome))
            Lista->Carregar();
        Lista->SalvarBaixado(Nome);
    } catch (const Exception &e) {
        ArquivoLog()->Alerta(QStringLiteral("Ferramenta %1 instalada, mas não registrada: %2").arg(Nome, e.Message()));
    }
}

} // namespace

TOrigemFerramenta OrigemFerramenta(std::shared_ptr<TAtualizacoesArquivos> Lista, TArquivoAtualizacao Arquivo)
{
    TOrigemFerramenta origem;
    origem.PastaTemporaria = DiretorioTemporario()->Caminho();
    if (!Lista)
        return origem; // no published list in this run: the tool is looked for nowhere
    origem.Entrada = [Lista, Arquivo]() -> std::optional<TEntradaFerramenta> {
        // Never waits for the update thread (its cycle may hold the list for the whole
        // start-up download): while it does, a list of our own is read from the same files,
        // with a working folder of its own.
        std::unique_lock trava(Lista->Trava(), std::try_to_lock);
        std::shared_ptr<TAtualizacoesArquivos> lista = Lista;
        if (!trava.owns_lock())
            lista = std::make_shared<TAtualizacoesArquivos>(Lista->PastaDados(),
                                                            Lista->PastaTrabalho() + QStringLiteral("-assistencia"),
                                                            Lista->EnderecoLista(), Lista->Cliente());
        lista->Carregar();
        const IAtualizacaoArquivoPtr entrada = lista->PorArquivo(Arquivo);
        if (!entrada)
            return std::nullopt;
        TEntradaFerramenta dados;
        dados.Nome = entrada->Nome();
        dados.Arquivo = entrada->Arquivo();
        dados.Link = entrada->Link();
        dados.Sha256 = entrada->Sha256();
        dados.Desatualizado = entrada->ArquivoDesatualizado();
        if (const auto programa = std::dynamic_pointer_cast<IInformacaoAtualizacaoArquivoExecutavel>(entrada->Informacao())) {
            dados.Executavel = true;
            dados.Versao = programa->VersaoExecutavel();
        }
        return dados;
    };
    origem.RegistrarBaixado = [Lista](const TEntradaFerramenta &Entrada) { RegistrarQuandoLivre(Lista, Entrada.Nome); };
    return origem;
}

void RegistrarAcoesAssistencia(TRegistroAcoes &Registro, const QString &Fornecedor)
{
    // The tool objects outlive a run of the action, as the application keeps them.
    struct TFerramentas
    {
        std::unique_ptr<TAssistenciaRemota> TeamViewer;
        std::unique_ptr<TAssistenciaRemota> DORareze;
    };
    auto ferramentas = std::make_shared<TFerramentas>();
    const auto executar = [ferramentas, Fornecedor](TTipoFerramenta Tipo, QWidget *Dono) {
        std::unique_ptr<TAssistenciaRemota> &ferramenta =
            Tipo == TTipoFerramenta::KVTeamViewer ? ferramentas->TeamViewer : ferramentas->DORareze;
        ferramenta = std::make_unique<TAssistenciaRemota>(
            Tipo,
            OrigemFerramenta(AtualizacoesArquivos(),
                             Tipo == TTipoFerramenta::KVTeamViewer ? atTeamViewer : atDORareze),
            Fornecedor);
        ferramenta->Executar(Dono);
    };
    Registro.Registrar({QStringLiteral("actPrincipalAssistenciaRemotaTeamViewer"), QStringLiteral("Utilitarios"),
                        QStringLiteral("Assistência Remota"), {}, TPermissaoAcao::Nenhuma, kPerguntaSuporteTecnologico,
                        [executar](QWidget *Dono) { executar(TTipoFerramenta::KVTeamViewer, Dono); }});
    Registro.Registrar({QStringLiteral("actPrincipalAssistenciaRemotaDORareze"), QStringLiteral("Utilitarios"),
                        QStringLiteral("actPrincipalAssistenciaRemotaDORareze"), {}, TPermissaoAcao::Nenhuma,
                        kPerguntaSuporteTecnologico,
                        [executar](QWidget *Dono) { executar(TTipoFerramenta::DORareze, Dono); }});
    Registro.Registrar({QStringLiteral("actPrincipalAtendimentoOnline"), QStringLiteral("Principal"),
                        QStringLiteral("Atendimento Online"), QKeySequence(Qt::ALT | Qt::Key_A),
                        TPermissaoAcao::Nenhuma, {}, [](QWidget *) {
                            if (const TClientePtr cliente = Cliente())
                                cliente->AbrirAtendimentoOnline();
                        }});
}
