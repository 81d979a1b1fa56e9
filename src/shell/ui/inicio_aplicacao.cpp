#include "shell/ui/inicio_aplicacao.h"

#include "customer/fonte_sistemas_cliente.h"
#include "customer/ui/login_principal.h"
#include "customer/ui/procura_cliente_progresso.h"
#include "customer/ui/tdm_cliente.h"
#include "shell/inicializacao.h"
#include "shell/ui/aplicacao.h"
#include "shell/ui/frm_principal.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/recursos.h"
#include "shell/ui/tdm_aplicacao.h"
#include "shell/ui/tdm_sistemas.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A failure while a data module or the main window is created goes to the application's
// error box and start-up goes on with the next step.
template <typename T>
T *Criar(const std::function<T *()> &criar)
{
    try {
        return criar();
    } catch (...) {
        MostrarErroAplicacao(std::current_exception());
        return nullptr;
    }
}

} // namespace

int ExecutarHub(const QStringList &parametros)
{
    // 1. The application icon, when the resource is there.
    const QIcon icone = IconeAplicacao();
    if (!icone.isNull())
        QApplication::setWindowIcon(icone);

    // 2. The splash, painted once before anything else runs.
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    QApplication::processEvents();

    // 3. The title (the main window has its own task bar button in any case here).
    QApplication::setApplicationName(kTituloAplicacao);
    QApplication::setApplicationDisplayName(kTituloAplicacao);

    // 4 to 8. Switch, installer and instance locks, folders, log.
    Inicializacao inicio = ExecutarInicializacao(parametros);
    if (inicio.resultado != ResultadoInicializacao::Continuar)
        return 0;

    // 9. The data modules, then the main window; the application object owns them.
    QObject *dono = qApp;
    auto *dmAplicacao = Criar<TdmAplicacao>([dono] { return new TdmAplicacao(dono); });
    auto *dmSistemas = Criar<TdmSistemas>([dono, dmAplicacao] { return new TdmSistemas(dmAplicacao, dono); });
    auto *dmCliente = Criar<TdmCliente>([dono] { return new TdmCliente(dono, &ProcurarClienteComProgresso); });
    if (dmCliente)
        MostrarErroAplicacao(dmCliente->FalhaInicio());
    auto *principal = Criar<TfrmPrincipal>([dmAplicacao, dmSistemas] {
        TFonteSistemas fonte = dmSistemas ? dmSistemas->FonteSistemas() : TFonteSistemas();
        // Without a logged-in user nothing is listed, even when the customer data failed.
        UsarDadosCliente(fonte);
        return new TfrmPrincipal(dmAplicacao, dmSistemas ? dmSistemas->imlTreeView() : nullptr, std::move(fonte));
    });
    const bool fecharAoIniciar = qEnvironmentVariableIsSet("KVTRIVENOR_FECHAR_AO_INICIAR");
    if (principal) {
        principal->setAttribute(Qt::WA_DeleteOnClose, false);
        if (dmAplicacao)
            dmAplicacao->JanelaPrincipal = principal;
        if (dmCliente)
            principal->LigarConjuntos(dmCliente->cdsCliente(), dmCliente->cdsUsuario());
        // Closing at once stands for a cancelled login, so no login window ever waits for
        // an answer; the timer closes it too when the window is never activated.
        if (fecharAoIniciar)
            principal->AoPrimeiraAtivacao = [](TfrmPrincipal *) { return false; };
        else
            principal->AoPrimeiraAtivacao = LoginPrimeiraAtivacao(dmAplicacao, dmCliente);
    }

    // 11. The splash goes.
    splash->close();
    splash.reset();

    // 12. The message loop runs while the main window is open.
    int codigo = 0;
    if (principal) {
        principal->show();
        if (fecharAoIniciar)
            QTimer::singleShot(0, principal, &QWidget::close);
        codigo = QApplication::exec();
    }

    // 13. The instance lock goes; then the main window and the modules.
    inicio.mutexInstancia.reset();
    delete principal;
    delete dmCliente;
    delete dmSistemas;
    delete dmAplicacao;
    return codigo;
}
