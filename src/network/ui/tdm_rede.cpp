/*
 * Ties network transfers to the progress window: the data module installs a progress factory that
 * works only on the user-interface thread, starts the network state and removes the factory on
 * destruction.
 */
#include "network/ui/tdm_rede.h"

#include "foundation/ui_hooks.h"
#include "shell/ui/frm_progresso.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <climits>

namespace {

bool SeguirNaJanela(qint64 Feito, qint64 Total)
{
    TfrmProgresso *progresso = TfrmProgresso::Aberta();
    if (!progresso)
        return true;
    const auto [posicao, maximo] = EscalaProgresso(Feito, Total);
    // A total of 0 (unknown) leaves the window's maximum as it was.
    if (maximo > 0 && progresso->Max() != maximo)
        progresso->SetMax(maximo);
    progresso->SetPosicao(posicao);
    ui_hooks::ProcessarMensagens();
    return !progresso->Cancelado;
}

} // namespace

// Shifts both counts right by the same amount until the larger fits in int, keeping their ratio: a
// total of 2^33 bytes needs a shift of 3, giving 2^30. Negative counts become 0.
std::pair<int, int> EscalaProgresso(qint64 Feito, qint64 Total)
{
    Feito = std::max<qint64>(Feito, 0);
    Total = std::max<qint64>(Total, 0);
    const qint64 maior = std::max(Feito, Total);
    int deslocamento = 0;
    while ((maior >> deslocamento) > INT_MAX)
        ++deslocamento;
    return {int(Feito >> deslocamento), int(Total >> deslocamento)};
}

TdmRede::TdmRede(QObject *Owner) : QObject(Owner)
{
    // The window is followed only from the user-interface thread; the update thread's
    // transfers go on without it.
    DefinirAcompanhamentoPadrao([]() -> TAcompanhamento {
        if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
            return {};
        return &SeguirNaJanela;
    });
    FRede = IniciarRede();
}

TdmRede::~TdmRede() { DefinirAcompanhamentoPadrao({}); }

void TdmRede::AtualizarEnderecosRede() { FRede->AtualizarEnderecosRede(); }
