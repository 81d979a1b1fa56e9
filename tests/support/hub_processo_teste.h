#pragma once
// Starts the hub program in a re-rooted tree, as an office user would start it: no test
// switch that ends it at start, the given display platform ("offscreen", or "xcb" where
// other programs must see its windows).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#ifdef KV_HUB_PATH
inline bool IniciarHubTeste(QProcess &Hub, const QString &Raiz, const QString &Plataforma)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), Raiz);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), Plataforma);
    ambiente.remove(QStringLiteral("KVTRIVENOR_FECHAR_AO_INICIAR"));
    Hub.setProcessEnvironment(ambiente);
    Hub.start(QStringLiteral(KV_HUB_PATH), {});
    return Hub.waitForStarted(10000);
}
#endif
