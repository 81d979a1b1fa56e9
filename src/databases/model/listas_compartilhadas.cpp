#include "databases/model/listas_compartilhadas.h"

namespace {

TServidoresFirebirdPtr g_servidores;
TBancosDadosPtr g_bancos;

} // namespace

TServidoresFirebirdPtr ServidoresFirebirdCompartilhados()
{
    if (!g_servidores)
        g_servidores = std::make_shared<TServidoresFirebird>();
    return g_servidores;
}

TBancosDadosPtr BancosDadosCompartilhados()
{
    if (!g_bancos)
        g_bancos = std::make_shared<TBancosDados>();
    return g_bancos;
}

void RecriarListasCompartilhadas()
{
    g_servidores = std::make_shared<TServidoresFirebird>();
    g_bancos = std::make_shared<TBancosDados>();
}
