#include "customer/carga_cliente_codigo.h"

#include "customer/cliente.h"
#include "foundation/log/arquivo_log.h"

bool CarregarClientePorCodigo(TCliente &, int32_t CodigoCliente)
{
    // The web query by code is not wired in yet: the code stays as it was.
    ArquivoLog()->Alerta(QStringLiteral("Carga do cliente %1 pelo serviço web indisponível.").arg(CodigoCliente));
    return false;
}
