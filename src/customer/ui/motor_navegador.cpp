#include "customer/ui/motor_navegador.h"

#include "platform/user_account.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtGlobal>
#include <cstring>

namespace {

QLoggingCategory::CategoryFilter FiltroAnterior = nullptr;

// The engine describes its graphics set-up on the console at every start: not for the office.
void CalarDescricaoMotor(QLoggingCategory *Categoria)
{
    if (FiltroAnterior)
        FiltroAnterior(Categoria);
    if (std::strcmp(Categoria->categoryName(), "qt.webenginecontext") == 0)
        Categoria->setEnabled(QtInfoMsg, false);
}

} // namespace

void PrepararMotorNavegador()
{
    static bool filtro = false;
    if (!filtro && !qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
        FiltroAnterior = QLoggingCategory::installFilter(CalarDescricaoMotor);
        filtro = true;
    }
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArrayLiteral("--disable-gpu"));
    if (platform::RunningAsSuperuser() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
}

#if defined(__SANITIZE_ADDRESS__)
#define KV_MOTOR_COM_SANITIZADOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_MOTOR_COM_SANITIZADOR 1
#endif
#endif

#if defined(KV_MOTOR_COM_SANITIZADOR)
// In the sanitizer build only: the engine's own code (not built with the sanitizer) frees
// some of its objects through a base class of another size, which the sanitizer takes for
// our fault and stops the program at the first page closed. Programs that link the engine
// skip that one check; ASAN_OPTIONS still overrides it.
extern "C" const char *__asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif
