#include "app/ui/inicio_aplicacao.h"

#include "app/aplicacao.h"
#include "app/fonte_sistemas.h"
#include "app/inicializacao.h"
#include "app/ui/canal_instancia.h"
#include "app/ui/encerramento_sinais.h"
#include "app/ui/envio_email_suporte.h"
#include "app/ui/frm_principal.h"
#include "app/ui/inicio_atualizacao_arquivos.h"
#include "app/ui/login_principal.h"
#include "app/ui/tdm_aplicacao.h"
#include "backup/restauracao_backup.h"
#include "backup/ui/interface_backup_janelas.h"
#include "customer/usuario.h"
#include "customer/usuarios.h"
#include "customer/ui/procura_cliente_progresso.h"
#include "customer/ui/tdm_cliente.h"
#include "foundation/ui_hooks.h"
#include "network/ui/tdm_rede.h"
#include "shell/ui/aplicacao.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/recursos.h"
#include "shell/ui/titulo_aplicacao.h"
#include "systems/catalogo_sistemas.h"
#include "systems/ui/tdm_sistemas.h"
#include "updates/ui/acoes_atualizacao.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A failure while a step of start-up runs goes to the application's error box and
// start-up goes on with the next step.
void Passo(const std::function<void()> &passo)
{
    try {
        passo();
    } catch (...) {
        MostrarErroAplicacao(std::current_exception());
    }
}

// Creates a data module or window owned by the application's services, so it is freed in
// reverse order of creation with everything else; nothing when its creation failed.
template <typename T>
T *Criar(TAplicacao &Aplicacao, const std::function<T *()> &criar)
{
    T *objeto = nullptr;
    Passo([&] {
        std::shared_ptr<T> dono(criar());
        objeto = dono.get();
        Aplicacao.Servicos().Registrar<T>(std::move(dono));
    });
    return objeto;
}

} // namespace

namespace {

// What start-up leaves for the message loop and for the end of the run.
struct TInicio
{
    std::unique_ptr<TfrmSplash> splash;
    Inicializacao inicio;
    std::unique_ptr<TCanalInstancia> canal;
    // Past the locks: the application's objects are freed at the end.
    bool iniciado = false;
    // Set once the main window is shown and the loop goes on as the hub's own; otherwise
    // start-up ended the loop with `codigo`.
    bool emExecucao = false;
    int codigo = 0;
};

// Steps 3 to 12 of start-up, run from the message loop after the splash was painted. The
// loop is ended here (with the exit code) when the hub must not go on.
void Iniciar(TAplicacao &Aplicacao, const QStringList &parametros, TInicio &Estado)
{
    const auto encerrar = [&Estado](int codigo) {
        Estado.codigo = codigo;
        QCoreApplication::exit(codigo);
    };

    // 3. The title (the main window has its own task bar button in any case here).
    DefinirTituloAplicacao(kTituloAplicacao);

    // 4 to 8. Switch, installer and instance locks, folders, log.
    Estado.inicio = ExecutarInicializacao(Aplicacao, parametros);
    Inicializacao &inicio = Estado.inicio;
    if (inicio.resultado == ResultadoInicializacao::FalhaPastas)
        return encerrar(1);
    if (inicio.resultado == ResultadoInicializacao::OutraInstancia) {
        // The hub already running comes to the front; this one ends without a word.
        TCanalInstancia::PedirParaMostrar();
        return encerrar(0);
    }
    if (inicio.resultado != ResultadoInicializacao::Continuar)
        return encerrar(0);
    Estado.iniciado = true;
    // From here a second hub of this session asks this one to show itself.
    Estado.canal = std::make_unique<TCanalInstancia>();
    TCanalInstancia *canal = Estado.canal.get();
    // 9. The data modules, then the main window, each with the process-wide objects it
    // builds; the application object owns them all.
    auto *dmAplicacao = Criar<TdmAplicacao>(Aplicacao, [] { return new TdmAplicacao; });
    auto *dmRede = Criar<TdmRede>(Aplicacao, [] { return new TdmRede; });
    auto *dmSistemas = Criar<TdmSistemas>(Aplicacao, [] { return new TdmSistemas; });
    Passo([&] { Aplicacao.IniciarBancosDados(); });
    Passo([&] {
        Aplicacao.IniciarCatalogo(dmSistemas ? dmSistemas->Imagens() : TListasImagensSistemas(),
                                  dmAplicacao ? dmAplicacao->BackupFile() : nullptr);
    });
    Passo([&] { Aplicacao.IniciarBackup(CriarInterfaceBackupJanelas()); });
    // The backup engine's "send to support" opens the e-mail window.
    Passo([] { InstalarEnvioEmailBackup(); });
    // A restore replaces only databases of systems the logged-in user may use.
    DefinirPermissaoRestauracao([](const ISistemaBancoDados &Sistema) {
        const IUsuarioPtr usuario = UsuarioAtual();
        return usuario && usuario->SistemaPermitido(Sistema);
    });
    const std::exception_ptr falhaCliente = Aplicacao.IniciarCliente(&ProcurarClienteComProgresso);
    auto *dmCliente = Criar<TdmCliente>(Aplicacao, [] { return new TdmCliente; });
    MostrarErroAplicacao(falhaCliente);
    auto *principal = Criar<TfrmPrincipal>(Aplicacao, [dmAplicacao, dmSistemas] {
        TFonteSistemas fonte = FonteSistemasCatalogo(CatalogoSistemas());
        // Without a logged-in user nothing is listed, even when the customer data failed.
        UsarDadosCliente(fonte);
        return new TfrmPrincipal(dmAplicacao, dmSistemas ? dmSistemas->imlTreeView() : nullptr, std::move(fonte));
    });
    const bool fecharAoIniciar = qEnvironmentVariableIsSet("KVTRIVENOR_FECHAR_AO_INICIAR");
    if (principal) {
        principal->setAttribute(Qt::WA_DeleteOnClose, false);
        canal->DefinirJanelaPrincipal(principal);
        if (dmAplicacao)
            dmAplicacao->DefinirJanelaPrincipal(principal);
        if (dmCliente)
            principal->LigarConjuntos(dmCliente->cdsCliente(), dmCliente->cdsUsuario());
        // Closing at once stands for a cancelled login, so no login window ever waits for
        // an answer; the timer closes it too when the window is never activated.
        if (fecharAoIniciar)
            principal->AoPrimeiraAtivacao = [](TfrmPrincipal *) { return false; };
        else
            principal->AoPrimeiraAtivacao =
                LoginPrimeiraAtivacao(dmAplicacao ? dmAplicacao->aclPrincipal() : nullptr, dmCliente);
    }

    // 10. The file update thread, with its procedures; a service, so it is stopped and joined
    // before the main window is freed.
    Passo([&] { IniciarAtualizacaoArquivos(Aplicacao, principal, dmRede); });

    // 11 and 12. The main window shows, then the splash goes (the main window first, so the
    // loop never sees its last window close); the loop goes on as the hub's own, and other
    // threads may ask the user interface for message boxes only from now on. A signal during
    // start-up (handled from main) has already ended the loop.
    if (principal && !TEncerramentoPorSinais::Recebido()) {
        principal->show();
        if (fecharAoIniciar)
            QTimer::singleShot(0, principal, &QWidget::close);
        Estado.emExecucao = true;
        // From now on closing the main window ends the loop.
        QApplication::setQuitOnLastWindowClosed(true);
        ui_hooks::DefinirInterfaceAtiva(true);
    } else {
        // Also after a signal: a loop the signal's ending found nested may have gone, so the
        // hub's own loop is told again here, where it runs.
        encerrar(0);
    }
    // Freed by ExecutarHub after the loop: this runs from a call the loop made.
    Estado.splash->close();
}

} // namespace

int ExecutarHub(TAplicacao &Aplicacao, const QStringList &parametros)
{
    // 1. The application icon, when the resource is there.
    const QIcon icone = IconeAplicacao();
    if (!icone.isNull())
        QApplication::setWindowIcon(icone);

    // 2. The splash, painted by the message loop before the rest of start-up runs from it.
    TInicio estado;
    estado.splash = std::make_unique<TfrmSplash>();
    estado.splash->show();
    // A start-up window closing (a progress window, a box) must not end the loop: only the
    // main window's closing does, once it is shown.
    const bool terminaComUltimaJanela = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [&] { Iniciar(Aplicacao, parametros, estado); });
    const int codigo = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(terminaComUltimaJanela);
    ui_hooks::DefinirInterfaceAtiva(false);
    estado.splash.reset();

    // 13. The channel and the instance lock go; then the application frees the main window,
    // the modules and what they built, the last created first.
    estado.canal.reset();
    estado.inicio.mutexInstancia.reset();
    if (!estado.iniciado)
        return estado.codigo;
    // The hub's own installer, downloaded during the run, starts once the lock is free.
    Passo([] { IniciarAtualizacaoPropria(); });
    Aplicacao.Encerrar();
    return estado.emExecucao ? codigo : estado.codigo;
}
