#include "customer/dados_cliente.h"

#include "customer/garantia_administrador.h"
#include "customer/usuarios.h"
#include "foundation/errors.h"
#include "foundation/servicos/servicos.h"
#include "themes/mensagens.h"
#include "themes/temas.h"

#include <QStringList>
#include <exception>

namespace {

QString Mensagem(const std::exception_ptr &falha)
{
    try {
        std::rethrow_exception(falha);
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Falha desconhecida");
    }
}

} // namespace

void IniciarDadosCliente(const TCliente::TProcuraCliente &Procura)
{
    // Files that cannot be read must not stop the start: the failures are raised once
    // the rest has run (the error box shows them), and the administrator guarantee runs
    // whatever failed, so the office is never locked out. A save keeps an unreadable
    // file aside before writing a new one.
    std::vector<std::exception_ptr> falhas;
    // The themes and messages exist before the users (each user takes theme 0); neither is
    // read here: the users' creation and the main window's refresh read them.
    if (!Temas()) {
        auto temas = std::make_shared<TTemas>([] { return DataTrabalho(); });
        // A themes provider put in place before (a tool, a test) stays the users' one.
        if (Servico<IProvedorTemas>())
            RegistrarServico(temas);
        else
            DefinirTemas(temas);
    }
    if (!Mensagens())
        DefinirMensagens(std::make_shared<TMensagens>());
    if (!Usuarios()) {
        DefinirUsuarios(std::make_shared<TUsuarios>(TUsuarios::CaminhoPadrao(), false));
        try {
            Usuarios()->Carregar();
        } catch (...) {
            falhas.push_back(std::current_exception());
        }
    }
    const TUsuariosPtr usuarios = Usuarios();
    const bool possuiaAdministrador = PossuiAdministrador(*usuarios);
    try {
        if (!Cliente() || Cliente()->Codigo() == TCliente::kCodigoPadrao)
            DefinirCliente(TCliente::Criar(Procura));
    } catch (...) {
        falhas.push_back(std::current_exception());
    }
    const TClientePtr cliente = Cliente();
    if (cliente && !cliente->FalhaLeitura().isEmpty())
        falhas.push_back(std::make_exception_ptr(EInOutError(cliente->FalhaLeitura())));
    try {
        GarantirAdministrador(*usuarios, possuiaAdministrador, cliente ? cliente->NomeFantasia() : QString(),
                              cliente ? cliente->SistemasInstalados().get() : nullptr);
    } catch (...) {
        falhas.push_back(std::current_exception());
    }
    if (falhas.size() == 1)
        std::rethrow_exception(falhas.front());
    if (falhas.size() > 1) {
        QStringList textos;
        for (const std::exception_ptr &f : falhas)
            textos << Mensagem(f);
        throw EInOutError(textos.join(QStringLiteral("\r\r")));
    }
}
