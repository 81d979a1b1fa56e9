/*
 * Registers the two update actions with the action registry and starts the hub's own downloaded
 * installer. Opening the update window gathers the client's installed systems, builds the download
 * origins and the progress hooks, and runs the modal TfrmAtualizacaoSistemas. The window's
 * AtualizarEncerrar hook runs the "actPrincipalAtualizarEncerrar" action by its name. That action
 * closes the main window only when the hub's own update file exists, and IniciarAtualizacaoPropria
 * later starts that file.
 */
#include "updates/ui/acoes_atualizacao.h"

#include "customer/cliente.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "network/web/consulta_trivenor_php.h"
#include "platform/known_folders.h"
#include "platform/process.h"
#include "shell/ui/trabalho_progresso.h"
#include "shell/ui/registro_acoes.h"
#include "systems/catalogo_sistemas.h"
#include "updates/ui/frm_atualizacao_sistemas.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

TAtualizacaoSistemas::TOrigens OrigensDaExecucao()
{
    TAtualizacaoSistemas::TOrigens origens;
    origens.EnderecoVersoes = EnderecoVersoesSistemas();
    const TClientePtr cliente = Cliente();
    const int32_t codigo = cliente ? cliente->Codigo() : 0;
    // Captures the client code by value (0 without a client), so every address is built for the
    // client that was current when the window opened.
    origens.EnderecoDownload = [codigo](const QString &NomeDownload) {
        return TConsultaTrivenorPHP(codigo).EnderecoDownload(NomeDownload);
    };
    // Downloads for the systems go to a "sistemas" folder under the temporary folder.
    origens.Pasta = caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("sistemas"));
    // The catalog value and Contratados stay unset when there are no services, no catalog or no
    // client.
    if (auto *servicos = ServicosAtuais())
        if (const auto catalogo = servicos->Obter<TCatalogoSistemas>())
            origens.KVTrivenor = catalogo->KVTrivenor();
    origens.Contratados = cliente ? cliente->SistemasContratados() : nullptr;
    return origens;
}

void AbrirAtualizacaoSistemas(QWidget *Dono)
{
    const TClientePtr cliente = Cliente();
    std::vector<ISistemaPtr> instalados;
    if (cliente) {
        // Loads the contracted systems before OrigensDaExecucao reads them.
        cliente->CarregarSistemasContratados();
        if (const auto &lista = cliente->SistemasInstalados())
            for (const auto &sistema : *lista)
                instalados.push_back(sistema);
    }
    TInterfaceInstalacao interface;
    // Both phases run on a worker thread while the progress window follows them.
    interface.ComProgresso = [Dono](int Passos, const auto &Trabalho, const auto &Cancelar) {
        TTrabalhoProgresso::TOpcoes opcoes;
        opcoes.Processos = Passos;
        opcoes.Mensagem = QStringLiteral("Baixando Atualizações...");
        opcoes.Cancelar = Cancelar;
        // The same cancel hook answers both the cancel button and an interruption.
        opcoes.Interromper = Cancelar;
        TTrabalhoProgresso::Executar(Dono, opcoes, [&Trabalho](TTrabalhoProgresso::TLado &Lado) {
            // Each step the work reports moves the window to the next of Passos processes.
            int passo = 0;
            Trabalho([&] { Lado.SetProcesso(++passo); });
        });
    };
    interface.Instalando = [Dono](int Instaladores, const auto &Trabalho) {
        TTrabalhoProgresso::TOpcoes opcoes;
        // Installing counts installers instead of steps and has no cancel hook.
        opcoes.Max = Instaladores;
        opcoes.Mensagem = QStringLiteral("Instalando Atualizações...");
        TTrabalhoProgresso::Executar(Dono, opcoes, [&Trabalho](TTrabalhoProgresso::TLado &) { Trabalho(); });
    };
    interface.AtualizarEncerrar = [] {
        if (auto *registro = RegistroAcoes())
            registro->Executar(QStringLiteral("actPrincipalAtualizarEncerrar"));
    };
    TfrmAtualizacaoSistemas janela(Dono, instalados, OrigensDaExecucao(), interface);
    janela.exec();
}

} // namespace

void RegistrarAcoesAtualizacao(TRegistroAcoes &Registro)
{
    Registro.Registrar({QStringLiteral("actPrincipalAtualizacaoSistemas"), QStringLiteral("Clientes"),
                        QStringLiteral("Atualização de Sistemas"), {}, TPermissaoAcao::Nenhuma, {},
                        &AbrirAtualizacaoSistemas});
    Registro.Registrar({QStringLiteral("actPrincipalAtualizarEncerrar"), QStringLiteral("Principal"),
                        QStringLiteral("Atualizar e Encerrar"), {}, TPermissaoAcao::Nenhuma, {}, [&Registro](QWidget *) {
                            const IAtualizacaoSistemaPtr propria = AtualizacaoKVTrivenor();
                            // Closes the main window only when an update of the hub itself was
                            // downloaded and a main window is set; otherwise the action does
                            // nothing.
                            if (propria && propria->Arquivo() && propria->Arquivo()->Existe() && Registro.JanelaPrincipal)
                                Registro.JanelaPrincipal->close();
                        }});
}

void IniciarAtualizacaoPropria(const QString &PastaPrograma)
{
    const IAtualizacaoSistemaPtr propria = AtualizacaoKVTrivenor();
    if (!propria || !propria->Arquivo() || !propria->Arquivo()->Existe())
        return;
    const QString programa = propria->Arquivo()->Caminho();
    std::vector<std::string> argumentos;
#ifndef _WIN32
    // Outside Windows, the installer's only argument is the program folder, or the hub's own
    // executable folder when PastaPrograma is empty.
    argumentos.push_back(PastaPrograma.isEmpty() ? platform::OwnExecutableFolder()
                                                 : QFile::encodeName(PastaPrograma).toStdString());
#endif
    // Started with its own folder as working directory; the result only changes the log line.
    const bool iniciado = platform::StartDetached(QFile::encodeName(programa).toStdString(), argumentos,
                                                  QFile::encodeName(QFileInfo(programa).absolutePath()).toStdString());
    ArquivoLog()->Informacao(QStringLiteral("Atualização do KVTrivenor (de %1): %2 %3")
                                 .arg(propria->Origem(), programa,
                                      iniciado ? QStringLiteral("iniciada") : QStringLiteral("não iniciada")));
}
