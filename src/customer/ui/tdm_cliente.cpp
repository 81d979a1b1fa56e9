#include "customer/ui/tdm_cliente.h"

#include "customer/configuracao_anterior.h"
#include "customer/dados_cliente.h"
#include "customer/usuarios.h"
#include "shell/inicializacao.h"
#include "shell/ui/recursos.h"

namespace {
TdmCliente *g_dmCliente = nullptr;
}

TdmCliente *TdmCliente::Instancia() { return g_dmCliente; }

TdmCliente::TdmCliente(QObject *AOwner, const TCliente::TProcuraCliente &Procura) : QObject(AOwner)
{
    setObjectName(QStringLiteral("dmCliente"));
    g_dmCliente = this;
    FCliente = new TConjuntoCliente;
    FCliente->setParent(this);
    FCliente->setObjectName(QStringLiteral("cdsCliente"));
    FUsuario = new TConjuntoUsuario;
    FUsuario->setParent(this);
    FUsuario->setObjectName(QStringLiteral("cdsUsuario"));
    FImlSenhas = {ImagemRecurso(QStringLiteral("usuarios/senha_off.png")).toImage(),
                  ImagemRecurso(QStringLiteral("usuarios/senha_on.png")).toImage()};

    try {
        IniciarDadosCliente(Procura);
    } catch (...) {
        FFalhaInicio = std::current_exception();
    }
    if (PosInstalacao()) {
        try {
            ImportarConfiguracaoAnterior();
        } catch (...) {
            if (!FFalhaInicio)
                FFalhaInicio = std::current_exception();
        }
    }
    AtualizarDadosCliente();
}

TdmCliente::~TdmCliente()
{
    if (g_dmCliente == this)
        g_dmCliente = nullptr;
    DefinirUsuarioAtual(nullptr);
    DefinirUsuarios(nullptr);
    DefinirCliente(nullptr);
}

void TdmCliente::AtualizarDadosCliente()
{
    if (const TClientePtr cliente = Cliente())
        FCliente->AtualizarDadosCliente(*cliente);
}

void TdmCliente::AtualizarUsuario() { FUsuario->AtualizarUsuario(); }

void TdmCliente::ImportarConfiguracaoAnterior()
{
    if (const TUsuariosPtr usuarios = Usuarios())
        ::ImportarConfiguracaoAnterior(RaizUnidadeExecutavel(), *usuarios, Cliente().get());
}
