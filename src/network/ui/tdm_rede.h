#pragma once
// The network data module: starts the network state of the run (configuration and the
// shared HTTP client) and makes the open progress window follow every transfer made on
// the user-interface thread.

#include "network/rede.h"

#include <QObject>
#include <utility>

class TdmRede : public QObject
{
    Q_OBJECT
public:
    explicit TdmRede(QObject *Owner = nullptr);
    ~TdmRede() override;

    const std::shared_ptr<TRede> &Rede() const { return FRede; }
    // After the update thread delivered a new rede.kvi (user-interface thread).
    void AtualizarEnderecosRede();

private:
    std::shared_ptr<TRede> FRede;
};

// Byte counts as the progress window's integer gauge takes them: both halved together
// until the total fits, so transfers over 2 GiB keep their proportion. {position, max}.
std::pair<int, int> EscalaProgresso(qint64 Feito, qint64 Total);
