#pragma once
// The steps of start-up that need no window: the post-install switch, the installer and
// instance locks, the application folders and the log.

#include "foundation/servicos/parametros_inicio.h"
#include "platform/named_lock.h"

#include <QString>
#include <QStringList>
#include <memory>

inline const char *const kMutexInstalacao = "KVITRIVENORINTALACAOMUTEX";
inline const char *const kMutexInstancia = "KVITRIVENORMUTEX";

class TAplicacao;

// True when one of the parameters (program name excluded) is "POSTINSTALL" in any
// letter case, in any position.
bool PossuiParametroPosInstalacao(const QStringList &parametros);

enum class ResultadoInicializacao {
    Continuar,            // the hub runs: folders and log exist, the instance lock is held
    InstaladorEmExecucao, // the installer message was shown; exit code 0
    OutraInstancia,       // another hub runs; quiet exit code 0
    FalhaPastas,          // a folder could not be created: the message was shown; exit code 1
};

struct Inicializacao
{
    ResultadoInicializacao resultado = ResultadoInicializacao::Continuar;
    // Held until the message loop ends.
    std::unique_ptr<platform::NamedLock> mutexInstancia;
};

// Runs the window-less start-up steps in their fixed order: switch, installer lock
// (unless post-install), instance lock, then the application's folders and log.
Inicializacao ExecutarInicializacao(TAplicacao &Aplicacao, const QStringList &parametros);

extern const QString kTituloAplicacao;
extern const QString kMensagemInstalacaoEmExecucao;
extern const QString kTituloInstalacaoEmExecucao;
// The start of the message shown when the application folders cannot be created.
extern const QString kMensagemFalhaPastas;
