/*
 * Registers the maintenance action. Its handler builds a TManutencaoBancosDados over the
 * catalogue's backups, filtered by Oferecido, and shows the maintenance window modally; the model
 * lives on the handler's stack until the window closes.
 */
#include "maintenance/ui/acoes_manutencao.h"

#include "customer/cliente.h"
#include "customer/usuario.h"
#include "customer/usuarios.h"
#include "maintenance/ui/frm_manutencao_base_dados.h"
#include "shell/ui/registro_acoes.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistema_banco_dados.h"

namespace {

// A backup is offered when one of its systems is installed at the customer and the user
// may use it.
bool Oferecido(const IBackupSistema &Backup)
{
    const TClientePtr cliente = Cliente();
    const IUsuarioPtr usuario = UsuarioAtual();
    for (const ISistemaBancoDadosPtr &sistema : *Backup.Sistemas()) {
        if (!sistema)
            continue;
        // With no customer every system counts as installed; otherwise a code match among the
        // customer's installed systems is needed, and a null installed list matches nothing.
        bool instalado = !cliente;
        if (cliente && cliente->SistemasInstalados())
            for (const ISistemaPtr &s : *cliente->SistemasInstalados())
                instalado = instalado || s->Codigo() == sistema->Codigo();
        // No logged-in user permits every installed system; the first system that passes offers
        // the whole backup.
        if (instalado && (!usuario || usuario->SistemaPermitido(*sistema)))
            return true;
    }
    return false;
}

void AbrirManutencao(QWidget *Dono)
{
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    TManutencaoBancosDados manutencao(catalogo ? catalogo->BackupsSistemas() : nullptr, &Oferecido);
    TfrmManutencaoBaseDados janela(Dono, manutencao);
    janela.exec();
}

} // namespace

void RegistrarAcoesManutencao(TRegistroAcoes &Registro)
{
    Registro.Registrar({QStringLiteral("actPrincipalManutencaoBaseDados"), QStringLiteral("Utilitarios"),
                        QStringLiteral("Manutenção das Bases de Dados"), QKeySequence(), TPermissaoAcao::Nenhuma,
                        kPerguntaSuporteTecnologico, &AbrirManutencao});
}
