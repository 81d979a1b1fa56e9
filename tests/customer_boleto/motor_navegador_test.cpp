// The engine's start-up settings: software rendering and, as root only, no sandbox; what the
// environment already says is kept (a support person may turn the GPU back on).
#include "customer/ui/motor_navegador.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class AmbienteGuardado
{
public:
    AmbienteGuardado()
    {
        for (const char *nome : kNomes) {
            FValores.push_back(qgetenv(nome));
            FDefinidos.push_back(qEnvironmentVariableIsSet(nome));
        }
    }
    ~AmbienteGuardado()
    {
        for (size_t i = 0; i < std::size(kNomes); ++i)
            FDefinidos[i] ? qputenv(kNomes[i], FValores[i]) : qunsetenv(kNomes[i]);
    }
    static constexpr const char *kNomes[] = {"QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_DISABLE_SANDBOX"};

private:
    std::vector<QByteArray> FValores;
    std::vector<bool> FDefinidos;
};

TEST(MotorNavegador, SoftwareRenderingAndTheSandboxOnlyWhereTheEnvironmentIsSilent)
{
    AmbienteGuardado guardado;
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    PrepararMotorNavegador();
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--disable-gpu"));
    // The tests run as root, where the engine refuses to start with its sandbox.
    ASSERT_EQ(::geteuid(), 0u);
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    // Its description of the graphics set-up stays off the console; its warnings do not.
    const QLoggingCategory descricao("qt.webenginecontext");
    EXPECT_FALSE(descricao.isInfoEnabled());
    EXPECT_TRUE(descricao.isWarningEnabled());

    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArrayLiteral("--ignore-gpu-blocklist"));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("0"));
    PrepararMotorNavegador();
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--ignore-gpu-blocklist"));
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("0"));
}

} // namespace
