#include "customer/dados_cliente.h"

#include "customer/garantia_administrador.h"
#include "customer/usuarios.h"

#include <exception>

void IniciarDadosCliente(const TCliente::TProcuraCliente &Procura)
{
    // A users file that cannot be read must not stop the start: the failure is raised
    // once the rest has run (the error box shows it), and the administrator guarantee
    // keeps the unreadable file aside before writing a new one.
    std::exception_ptr falhaUsuarios;
    if (!Usuarios()) {
        DefinirUsuarios(std::make_shared<TUsuarios>(TUsuarios::CaminhoPadrao(), false));
        try {
            Usuarios()->Carregar();
        } catch (...) {
            falhaUsuarios = std::current_exception();
        }
    }
    const TUsuariosPtr usuarios = Usuarios();
    const bool possuiaAdministrador = PossuiAdministrador(*usuarios);
    if (!Cliente() || Cliente()->Codigo() == TCliente::kCodigoPadrao)
        DefinirCliente(TCliente::Criar(Procura));
    GarantirAdministrador(*usuarios, possuiaAdministrador, Cliente()->NomeFantasia(),
                          Cliente()->SistemasInstalados().get());
    if (falhaUsuarios)
        std::rethrow_exception(falhaUsuarios);
}
