// kvtrivenor-cli updates ... and systems versions: the published data files and system
// versions as the hub sees them, and one update cycle without windows.
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "app/aplicacao.h"
#include "foundation/errors.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "network/web/consulta_trivenor_php.h"
#include "systems/catalogo_sistemas.h"
#include "common/plataforma.h"
#include "updates/atualizacao_sistemas.h"
#include "updates/atualizacoes_arquivos.h"
#include "updates/lista_atualizacoes_xml.h"

namespace {

QString SimNao(bool valor) { return valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// Starts the folders and the log, and refuses an unset site address before the list is built. The
// list is then built over the application's data folder, with its working files under
// "atualizacoes-cli" in the temporary folder.
std::shared_ptr<TAtualizacoesArquivos> ListaDaExecucao()
{
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    const QString endereco = EnderecoListaAtualizacoes();
    if (endereco.isEmpty())
        throw FalhaComando(QStringLiteral("o site das atualizações não está configurado ([Atualizacoes] Site em kvtrivenor.ini)"));
    return std::make_shared<TAtualizacoesArquivos>(
        DiretorioDadosAplicacao()->Caminho(),
        caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("atualizacoes-cli")), endereco);
}

// The project's Exception yields its class name and message; any other std::exception falls back
// to what(), read as UTF-8.
QString Falha(const std::exception &e)
{
    if (const auto *erro = dynamic_cast<const Exception *>(&e))
        return erro->ClassName() + QStringLiteral(": ") + erro->Message();
    return QString::fromUtf8(e.what());
}

int Listar()
{
    auto lista = ListaDaExecucao();
    try {
        lista->Carregar();
    } catch (const std::exception &e) {
        throw FalhaComando(QStringLiteral("lista de atualizações: ") + Falha(e));
    }
    Escrever(QStringLiteral("nome\tdata_hora publicada\tdata_hora local\tobrigatório\tdesatualizado"));
    // Each published entry is matched by exact name against the local entries in a linear scan.
    // With several matches the last one wins, and with none the local column shows "-".
    for (const auto &entrada : *lista) {
        QString local = QStringLiteral("-");
        for (const auto &l : lista->EntradasLocais())
            if (l->Nome() == entrada->Nome())
                local = TextoDataHoraAtualizacao(l->DataHora());
        Escrever(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                     .arg(entrada->Nome(), TextoDataHoraAtualizacao(entrada->DataHora()), local,
                          SimNao(entrada->Obrigatorio()), SimNao(entrada->ArquivoDesatualizado())));
    }
    return 0;
}

int Executar()
{
    auto lista = ListaDaExecucao();
    try {
        lista->Carregar();
        // Only entries that are both mandatory and outdated get the procedure that prints
        // "baixado:" with their name.
        for (const auto &entrada : *lista)
            if (entrada->Obrigatorio() && entrada->ArquivoDesatualizado()) {
                const QString nome = entrada->Nome();
                // The name is copied into the lambda so that the procedure does not depend on the
                // loop variable.
                entrada->AdicionarProcedimento({nullptr, [nome] { Escrever(QStringLiteral("baixado: ") + nome); }});
            }
        lista->Atualizar();
        // Salvar runs only when loading and Atualizar finished without throwing; any exception
        // skips it.
        lista->Salvar();
    } catch (const std::exception &e) {
        throw FalhaComando(QStringLiteral("atualização interrompida, nada registrado: ") + Falha(e));
    }
    // When something was updated, nothing more is printed here beyond what the procedures wrote.
    if (lista->Atualizados().isEmpty())
        Escrever(QStringLiteral("nada a baixar"));
    return 0;
}

} // namespace

int ComandoAtualizacoes(QStringList args)
{
    // Exactly one subcommand word is accepted. A missing word becomes an empty string and ends in
    // the unknown-subcommand error.
    const QString sub = args.isEmpty() ? QString() : args.takeFirst();
    if (!args.isEmpty())
        throw UsoIncorreto(QStringLiteral("argumentos a mais: ") + args.join(QLatin1Char(' ')));
    if (sub == QLatin1String("list"))
        return Listar();
    if (sub == QLatin1String("run"))
        return Executar();
    throw UsoIncorreto(QStringLiteral("subcomando desconhecido: ") + sub);
}

int ComandoSistemas(QStringList args)
{
    const QString sub = args.isEmpty() ? QString() : args.takeFirst();
    // Only the exact form "systems versions" is accepted, with nothing after it.
    if (sub != QLatin1String("versions") || !args.isEmpty())
        throw UsoIncorreto(QStringLiteral("uso: systems versions"));
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarBancosDados();
    TCatalogoSistemas &catalogo = aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    std::vector<ISistemaPtr> instalados;
    // Only installed systems are compared with the published versions, and null catalogue entries
    // are skipped.
    for (const auto &sistema : *catalogo.SistemasLocais())
        if (sistema && sistema->Instalado())
            instalados.push_back(sistema);
    TAtualizacaoSistemas::TOrigens origens;
    origens.EnderecoVersoes = EnderecoVersoesSistemas();
    if (origens.EnderecoVersoes.isEmpty())
        throw FalhaComando(QStringLiteral("o portal das versões não está configurado ([Atualizacoes] Portal ou Site em kvtrivenor.ini)"));
    origens.Pasta = caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("sistemas-cli"));
    origens.KVTrivenor = catalogo.KVTrivenor();
    std::unique_ptr<TAtualizacaoSistemas> gerente;
    // Construction can throw, and its failure becomes a one-line reason about the published
    // versions.
    try {
        gerente = std::make_unique<TAtualizacaoSistemas>(instalados, origens);
    } catch (const std::exception &e) {
        throw FalhaComando(QStringLiteral("versões publicadas: ") + Falha(e));
    }
    // The rows of the update window: one per update group.
    Escrever(QStringLiteral("sistema\tplataforma\tversão\tedição\tinstalada\tsituação"));
    QStringList grupos;
    // Systems that share an update group print once, under the group name matched
    // case-insensitively. A system without a group always prints under its own description,
    // because an empty name never counts as already seen.
    for (const TVersaoSistema &v : gerente->VersoesSistemas()) {
        const QString grupo = v.Sistema->GrupoAtaulizacao();
        if (!grupo.isEmpty() && grupos.contains(grupo, Qt::CaseInsensitive))
            continue;
        grupos << grupo;
        Escrever(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                     .arg(grupo.isEmpty() ? v.Sistema->Descricao() : grupo, PlataformaToStr(v.Sistema->Plataforma()),
                          v.DescricaoVersao, v.DataVersao.toString(QStringLiteral("dd/MM/yyyy")),
                          v.Sistema->Versao().Texto(),
                          v.Atualizado ? QStringLiteral("Atualizado") : QStringLiteral("Desatualizado")));
    }
    return 0;
}
