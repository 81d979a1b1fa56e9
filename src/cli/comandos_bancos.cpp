// kvtrivenor-cli databases CODE: where an installed system's databases were found and who
// is connected to them now.
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "app/aplicacao.h"
#include "discovery/descoberta_bancos_dados.h"
#include "databases/model/banco_dados_ponto_adicional.h"
#include "databases/model/bancos_dados_descritos.h"
#include "databases/model/listas_compartilhadas.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistema_banco_dados.h"

namespace {

// Which of the five sources gave the database.
QString Fonte(const IBancoDadosPtr &Banco)
{
    // The first cast that succeeds decides the source, so the order of these tests sets which
    // label a database gets if it satisfies more than one of them.
    if (std::dynamic_pointer_cast<IBancoDadosPontoAdicional>(Banco))
        return QStringLiteral("arquivo de pontos adicionais");
    if (std::dynamic_pointer_cast<TBancoDadosRegistrado>(Banco))
        return QStringLiteral("registro");
    if (std::dynamic_pointer_cast<TBancoDadosInicializado>(Banco))
        return QStringLiteral("arquivo de inicialização");
    // The personnel system's configuration names a server of its own, outside the shared list.
    if (!ServidoresFirebirdCompartilhados()->Possui(Banco->Servidor()))
        return QStringLiteral("KVDPConfig.xml");
    // Reached only by a database whose server is in the shared list and that is neither an
    // additional point, a registered one nor an initialized one.
    return QStringLiteral("servidor local padrão");
}

// False when the server could not be asked (the connection failed).
bool Descrever(const IBancoDadosPtr &Banco)
{
    const IServidorFirebirdPtr servidor = Banco->Servidor();
    Escrever(QStringLiteral("Banco de dados %1").arg(Banco->Rotulo()));
    Escrever(QStringLiteral("  Fonte: ") + Fonte(Banco));
    // An empty host prints as "(não informado)" instead of leaving the field blank.
    Escrever(QStringLiteral("  Servidor: %1 (porta %2, %3)")
                 .arg(servidor->Host().isEmpty() ? QStringLiteral("(não informado)") : servidor->Host())
                 .arg(servidor->Porta())
                 .arg(TServidorFirebird::SistemaOperacionalToStr(servidor->SistemaOperacional())));
    Escrever(QStringLiteral("  Caminho: ") + Banco->CaminhoArquivo());
    Escrever(QStringLiteral("  Arquivo FBK: ") + Banco->NomeFBK());
    // Only the connected-users query is inside the try, so label, source, server, path and FBK
    // name are always printed, and a server that cannot be asked shows up on the users line
    // instead of stopping the listing.
    try {
        const TUsuariosBancoPtr usuarios = Banco->UsuariosConectados();
        Escrever(QStringLiteral("  Usuários conectados: %1").arg(usuarios->Quantidade()));
        for (const IUsuarioBancoPtr &usuario : *usuarios)
            Escrever(QStringLiteral("    %1 %2 %3 %4")
                         .arg(usuario->IdConexao())
                         .arg(usuario->NomeLogin(), usuario->EnderecoIP(), usuario->Estacao()));
    } catch (const Exception &e) {
        // simplified() folds a multi-line server message into this single output line; the class
        // name tells which kind of failure it was.
        Escrever(QStringLiteral("  Usuários conectados: indisponível (%1: %2)").arg(e.ClassName(), e.Message().simplified()));
        return false;
    }
    return true;
}

} // namespace

int ComandoBancos(QStringList args)
{
    // Exactly one argument, the system code; none or more than one is a usage error.
    if (args.size() != 1)
        throw UsoIncorreto(QStringLiteral("informe o código de um sistema"));
    bool ok = false;
    // toInt with ok rejects text such as "" or "12a" instead of silently giving 0.
    const int codigo = args[0].toInt(&ok);
    if (!ok)
        throw UsoIncorreto(QStringLiteral("código de sistema inválido: ") + args[0]);

    // The hub's own steps, up to the catalogue: the same folders, lists and discovery.
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarBancosDados();
    TCatalogoSistemas &catalogo = aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    bool existe = false;
    // Checking the whole catalogue first separates an unknown code from a known system that has no
    // databases, so each case gets its own message.
    for (const ISistemaPtr &s : *catalogo.Sistemas())
        existe = existe || s->Codigo() == codigo;
    if (!existe)
        throw FalhaComando(QStringLiteral("não existe sistema de código %1 no catálogo").arg(codigo));
    // The cast yields null both when the code is absent from the database-backed list and when
    // that entry is not a TSistemaBancoDados.
    const auto sistema = std::dynamic_pointer_cast<TSistemaBancoDados>(catalogo.SistemasBancosDados()->PorCodigo(codigo));
    if (!sistema)
        throw FalhaComando(QStringLiteral("o sistema %1 não usa bancos de dados no catálogo").arg(codigo));
    if (!sistema->Instalado())
        throw FalhaComando(QStringLiteral("o sistema %1 - %2 não está instalado").arg(codigo).arg(sistema->Rotulo()));
    try {
        // Any Exception from loading is turned into a command failure that carries only its
        // message.
        sistema->Carregar();
    } catch (const Exception &e) {
        throw FalhaComando(e.Message());
    }
    Escrever(QStringLiteral("Sistema %1 - %2").arg(codigo).arg(sistema->Rotulo()));
    // Each database is described even after a failure; failures are only counted here and reported
    // after the total.
    int falhas = 0;
    for (const IBancoDadosPtr &banco : *sistema->BancosDados())
        falhas += Descrever(banco) ? 0 : 1;
    // The total is printed before the failure is thrown, so the listing is complete even when the
    // exit code says a server was unreachable.
    Escrever(QStringLiteral("%1 banco(s) de dados").arg(sistema->BancosDados()->Quantidade()));
    // A script must see that a server could not be reached.
    if (falhas > 0)
        throw FalhaComando(QStringLiteral("%1 banco(s) de dados sem resposta do servidor").arg(falhas));
    return 0;
}
