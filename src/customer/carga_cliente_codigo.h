#pragma once
// Loading the office's registration by its customer code from the software house's web
// service.

#include <cstdint>

class TCliente;

// True when the registration was loaded into Cliente.
bool CarregarClientePorCodigo(TCliente &Cliente, int32_t CodigoCliente);
