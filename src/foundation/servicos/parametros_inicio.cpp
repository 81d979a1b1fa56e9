/*
 * Reads and sets the post-install flag kept in the running application's TParametrosInicio
 * service.
 */
#include "foundation/servicos/parametros_inicio.h"

#include "foundation/servicos/servicos.h"

bool PosInstalacao()
{
    const auto parametros = Servico<TParametrosInicio>();
    return parametros && parametros->PosInstalacao;
}

void DefinirPosInstalacao(bool Valor)
{
    TServicos *servicos = ServicosAtuais();
    if (!servicos)
        throw EServicoAusente("TParametrosInicio");
    // Creation happens under the registry's lock, so two concurrent calls register one object.
    servicos->ObterOuCriar<TParametrosInicio>([] { return std::make_shared<TParametrosInicio>(); })->PosInstalacao =
        Valor;
}
