// kvtrivenor-cli customer reconfigure: the office's registration read again from the databases
// of one backup group, for support staff working without the hub's windows.
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "app/aplicacao.h"
#include "customer/reconfiguracao_cliente.h"
#include "systems/catalogo_sistemas.h"
#include "systems/lista_imagens.h"
#include "themes/temas.h"

namespace {

QString TextoSituacao(TSituacaoConsultaCadastro Situacao)
{
    // One text per situation; each line printed for a database ends with one of these.
    switch (Situacao) {
    case TSituacaoConsultaCadastro::NaoConsultado:
        return QStringLiteral("não consultado");
    case TSituacaoConsultaCadastro::SemTabela:
        return QStringLiteral("sem tabela de cliente descrita no catálogo");
    case TSituacaoConsultaCadastro::Falha:
        return QStringLiteral("falha na conexão ou na consulta (veja o log)");
    case TSituacaoConsultaCadastro::Ignorado:
        return QStringLiteral("ignorado: sem cliente com código acima de 999");
    case TSituacaoConsultaCadastro::Encontrado:
        return QStringLiteral("encontrado");
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

// The choice the command makes for the selection window when asked to: every user stays and
// the trade-name administrator is created.
bool ManterUsuariosECriarNomeFantasia(QList<TItemSelecaoUsuario> &Itens)
{
    // Every item is marked, whatever its previous state, and true is given back to the
    // reconfiguration's selection step.
    for (TItemSelecaoUsuario &item : Itens)
        item.Marcado = true;
    return true;
}

int Reconfigurar(QStringList args)
{
    // removeAll takes the flag out wherever it appears, even repeated, so the check below sees
    // only the group label.
    const bool criarUsuario = args.removeAll(QStringLiteral("--create-user")) > 0;
    // A leftover argument starting with '-' is an unknown option and is refused as usage, not
    // taken as a label.
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-')))
        throw UsoIncorreto(QStringLiteral("informe o grupo de cópia (um rótulo de \"backup list\")"));
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarBancosDados();
    aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    const TBackupsSistemasPtr backups = CatalogoSistemas()->BackupsSistemas();
    // A missing backups list is treated like an unknown label.
    const IBackupSistemaPtr backup = backups ? backups->PorRotulo(args[0]) : nullptr;
    if (!backup)
        throw FalhaComando(QStringLiteral("grupo de cópia desconhecido: ") + args[0]);

    // Only the record and, when asked, the users file are written: none of the hub's start-up
    // (which may rename or add users) runs here.
    auto cliente = std::make_shared<TCliente>();
    // A new TCliente with code 0 gets the default data before it is made the current customer.
    if (cliente->Codigo() == 0)
        cliente->UsarDadosPadrao();
    DefinirCliente(cliente);
    auto usuarios = std::make_shared<TUsuarios>(TUsuarios::CaminhoPadrao(), false);
    TEtapasReconfiguracao etapas;
    // Themes and the users file are read only with --create-user; without it etapas.Selecionar
    // stays unset.
    if (criarUsuario) {
        auto temas = std::make_shared<TTemas>();
        DefinirTemas(temas);
        // Unreadable themes only print a warning on stderr; the reconfiguration still runs.
        try {
            temas->Carregar();
        } catch (const std::exception &e) {
            EscreverErro(QStringLiteral("aviso: temas ilegíveis: ") + QString::fromUtf8(e.what()));
        }
        usuarios->Carregar();
        etapas.Selecionar = &ManterUsuariosECriarNomeFantasia;
    }
    // The group's databases are loaded before ReconfigurarCliente queries them.
    backup->Carregar();
    const TResultadoReconfiguracao r = ReconfigurarCliente(*cliente, *usuarios, *backup, etapas);

    // One line per queried database; when Situacoes is shorter than Consultas, the missing entries
    // print as "não consultado".
    for (size_t i = 0; i < r.Consultas.size(); ++i) {
        const TConsultaCadastroBanco &c = r.Consultas[i];
        Escrever(QStringLiteral("%1 / %2 (%3): %4")
                     .arg(c.RotuloSistema, c.RotuloBanco,
                          QStringLiteral("%1/%2:%3").arg(c.Conexao.Host).arg(c.Conexao.Porta).arg(c.Conexao.Caminho),
                          TextoSituacao(i < r.Situacoes.size() ? r.Situacoes[i] : TSituacaoConsultaCadastro::NaoConsultado)));
    }
    if (r.Encontrado) {
        const TDadosCliente &d = r.Encontrado->Dados;
        // Indice points into Consultas and tells which database supplied the record.
        const TConsultaCadastroBanco &origem = r.Consultas[static_cast<size_t>(r.Encontrado->Indice)];
        Escrever(QStringLiteral("Cliente encontrado em %1 / %2").arg(origem.RotuloSistema, origem.RotuloBanco));
        Escrever(QStringLiteral("Código: %1").arg(d.Codigo));
        Escrever(QStringLiteral("Razão social: ") + d.RazaoSocial);
        Escrever(QStringLiteral("Nome fantasia: ") + d.NomeFantasia);
        Escrever(QStringLiteral("CNPJ: ") + d.CNPJ);
        Escrever(QStringLiteral("Telefone: ") + d.Telefone);
    }
    // Only Reconfigurada returns 0; FalhaGravacao fails with its own message, and NaoEncontrada
    // and Cancelada leave the switch to the not-found failure below.
    switch (r.Situacao) {
    case TSituacaoReconfiguracao::Reconfigurada:
        Escrever(QStringLiteral("Informações de Cliente reconfiguradas com sucesso."));
        if (r.UsuariosAlterados)
            Escrever(QStringLiteral("Usuário criado: ") + TUsuario::MaiusculasAZ(cliente->NomeFantasia()));
        return 0;
    case TSituacaoReconfiguracao::FalhaGravacao:
        throw FalhaComando(r.Falha);
    case TSituacaoReconfiguracao::NaoEncontrada:
    case TSituacaoReconfiguracao::Cancelada:
        break;
    }
    throw FalhaComando(QStringLiteral("nenhum banco de dados do grupo %1 possui as informações do cliente")
                           .arg(backup->Rotulo()));
}

} // namespace

int ComandoCliente(QStringList args)
{
    // value(0) gives an empty string when there are no arguments, so that case fails as an unknown
    // subcommand with nothing named.
    if (args.value(0) == QLatin1String("reconfigure"))
        return Reconfigurar(args.mid(1));
    throw UsoIncorreto(QStringLiteral("subcomando desconhecido: ") + args.value(0));
}
