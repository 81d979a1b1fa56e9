#pragma once
// What the system objects ask of the cloud configurations, answered from the run's list.

#include "systems/provedores_sistemas.h"

class TProvedorNuvemConfiguracoes : public IProvedorNuvem
{
public:
    void CarregarConfiguracoes() override;
    // The code-8 system's configuration is rebuilt with the customer code at every ask.
    IConfiguracaoNuvemPtr ConfiguracaoNuvem(const ISistemaNuvem &Sistema) override;
    void Executar(ISistemaNuvem &Sistema, const IConfiguracaoNuvemPtr &Configuracao) override;
    IConfiguracaoNuvemPtr ConfiguracaoManual(const std::shared_ptr<ISistemaNuvem> &Sistema,
                                             const TDadosSistemaNuvem &Dados) override;
};
