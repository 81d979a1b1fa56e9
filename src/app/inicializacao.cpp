#include "app/inicializacao.h"

#include "app/aplicacao.h"
#include "foundation/errors.h"
#include "foundation/ui_hooks.h"

#include <cstdio>

const QString kTituloAplicacao = QStringLiteral("KVTrivenor");
const QString kMensagemInstalacaoEmExecucao =
    QStringLiteral("\"Prezado Cliente\"\r\rA Instalação do KVTrivenor está em execução neste computador.");
const QString kTituloInstalacaoEmExecucao = QStringLiteral("Kavelin Dizazuda Rezorodarido");
const QString kMensagemFalhaPastas = QStringLiteral("O KVTrivenor não pode ser iniciado.\r\r");

bool PossuiParametroPosInstalacao(const QStringList &parametros)
{
    for (const QString &p : parametros)
        if (p.toUpper() == QLatin1String("POSTINSTALL"))
            return true;
    return false;
}

Inicializacao ExecutarInicializacao(TAplicacao &Aplicacao, const QStringList &parametros)
{
    Inicializacao inicio;
    Aplicacao.IniciarParametros(parametros);

    if (!PosInstalacao()) {
        // The probe must leave no lock behind: it is released as soon as it was taken.
        if (!platform::NamedLock::Probe(kMutexInstalacao, platform::LockScope::Machine)) {
            ui_hooks::MostrarCaixaMensagem(kMensagemInstalacaoEmExecucao, kTituloInstalacaoEmExecucao,
                                           ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
            inicio.resultado = ResultadoInicializacao::InstaladorEmExecucao;
            return inicio;
        }
    }

    inicio.mutexInstancia = platform::NamedLock::Probe(kMutexInstancia);
    if (!inicio.mutexInstancia) {
        inicio.resultado = ResultadoInicializacao::OutraInstancia;
        return inicio;
    }

    try {
        Aplicacao.IniciarPastas();
        Aplicacao.IniciarLog();
    } catch (const Exception &erro) {
        // Without its folders the hub can do nothing; the message says which and why, also
        // on the error output, which the session's journal keeps when nobody saw the box.
        const QString mensagem = kMensagemFalhaPastas + erro.Message();
        std::fprintf(stderr, "%s\n", QString(mensagem).replace(u'\r', u'\n').toUtf8().constData());
        ui_hooks::MostrarCaixaMensagem(mensagem, kTituloAplicacao, ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
        inicio.resultado = ResultadoInicializacao::FalhaPastas;
        return inicio;
    }
    inicio.resultado = ResultadoInicializacao::Continuar;
    return inicio;
}
