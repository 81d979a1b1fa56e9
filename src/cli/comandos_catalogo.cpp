// kvtrivenor-cli catalog ...: the catalogue of systems as the hub reads it.
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "foundation/errors.h"
#include "systems/catalogo_sistemas.h"
#include "common/tabelas_catalogo.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString SimNao(bool valor) { return valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

QString TextoGerenciador(TGerenciadorBD gerenciador)
{
    // Any value other than the two known versions falls to the default text instead of printing
    // nothing.
    switch (gerenciador) {
    case gbdFirebird_1_5:
        return QStringLiteral("Firebird 1.5");
    case gbdFirebird_2_5:
        return QStringLiteral("Firebird 2.5");
    default:
        return QStringLiteral("Firebird desconhecido");
    }
}

QString Executavel(const ISistemaPtr &sistema)
{
    // A cloud system is tested first and its "executable" is the remote desktop file, so a cloud
    // system is never reported as "não encontrado".
    if (const auto nuvem = std::dynamic_pointer_cast<ISistemaNuvem>(sistema)) {
        const auto rdp = nuvem->ArquivoDesktopRemoto();
        return rdp ? QStringLiteral("(nuvem) ") + rdp->Caminho() : QStringLiteral("(nuvem, sem arquivo .rdp)");
    }
    const auto local = std::dynamic_pointer_cast<ISistemaLocal>(sistema);
    // A system that is neither cloud nor local, or a local one without an executable, prints "não
    // encontrado".
    if (!local || !local->Executavel())
        return QStringLiteral("não encontrado");
    return local->Executavel()->Caminho();
}

// The databases the catalogue describes for a database-backed system (never the password).
QStringList Bancos(const TCatalogoSistemas &catalogo, const ISistemaPtr &sistema)
{
    QStringList linhas;
    // Systems without databases give an empty list, so Listar prints no database lines for them.
    if (!std::dynamic_pointer_cast<ISistemaBancoDados>(sistema))
        return linhas;
    // The rows come from the catalogue's own tables, matched by system code; one system can have
    // several rows.
    for (const TDadosBanco &banco : catalogo.Tabelas().Bancos) {
        if (banco.CodigoSistema != sistema->Codigo())
            continue;
        // The group goes in %7 with its own leading comma so an empty group leaves no stray
        // separator; for example port 3050 with no backup name and no group gives "porta 3050,
        // backup -, filtro F)".
        linhas << QStringLiteral("%1: %2 (%3, porta %4, backup %5, filtro %6%7)")
                      .arg(banco.Rotulo, banco.NomeBanco, TextoGerenciador(banco.GerenciadorBD))
                      .arg(banco.PortaPadrao)
                      .arg(banco.NomeBackup.isEmpty() ? QStringLiteral("-") : banco.NomeBackup, banco.FiltroBackup,
                           banco.Grupo.isEmpty() ? QString() : QStringLiteral(", grupo ") + banco.Grupo);
    }
    return linhas;
}

QString GrupoBackup(const TCatalogoSistemas &catalogo, const ISistemaPtr &sistema)
{
    // Only systems with databases can belong to a backup group; others return an empty string.
    const auto comBancos = std::dynamic_pointer_cast<ISistemaBancoDados>(sistema);
    if (!comBancos)
        return {};
    QStringList grupos;
    // A system may sit in several backup groups; their labels are joined with ", ", and an empty
    // result makes Listar skip the line.
    for (const IBackupSistemaPtr &backup : *catalogo.BackupsSistemas())
        if (backup->Sistemas()->Possui(comBancos))
            grupos << backup->Rotulo();
    return grupos.join(QStringLiteral(", "));
}

void Listar(const TCatalogoSistemas &catalogo)
{
    int quantidade = 0;
    for (const ISistemaPtr &sistema : *catalogo.Sistemas()) {
        ++quantidade;
        Escrever(QStringLiteral("Sistema %1 - %2").arg(sistema->Codigo()).arg(sistema->Rotulo()));
        Escrever(QStringLiteral("  Descrição: ") + sistema->Descricao());
        // The platform is printed both as text and as its numeric value.
        Escrever(QStringLiteral("  Plataforma: %1 (%2)")
                     .arg(PlataformaToStr(sistema->Plataforma()))
                     .arg(static_cast<int>(sistema->Plataforma())));
        Escrever(QStringLiteral("  Chave: ") + sistema->Chave());
        Escrever(QStringLiteral("  Instalado: ") + SimNao(sistema->Instalado()));
        Escrever(QStringLiteral("  Executável: ") + Executavel(sistema));
        for (const QString &banco : Bancos(catalogo, sistema))
            Escrever(QStringLiteral("  Banco de dados ") + banco);
        if (const QString grupo = GrupoBackup(catalogo, sistema); !grupo.isEmpty())
            Escrever(QStringLiteral("  Grupo de backup: ") + grupo);
    }
    Escrever(QStringLiteral("%1 sistema(s)").arg(quantidade));
}

int Mostrar(const QStringList &args)
{
    // Zero or one argument: none means the built-in catalogue, one is a sistemas.kvi file.
    if (args.size() > 1)
        throw UsoIncorreto(QStringLiteral("informe no máximo um arquivo sistemas.kvi"));
    // QTemporaryDir removes the folder when Mostrar returns, so the catalogue's working files last
    // only for this command.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw FalhaComando(QStringLiteral("não foi possível criar uma pasta temporária"));

    TCatalogoSistemas catalogo;
    // The working folder is set before Preparar and before any file is loaded.
    catalogo.DefinirPastaTrabalho(pasta.filePath(QStringLiteral("sistemas")));
    catalogo.Preparar(TListasImagensSistemas::Criar());

    QString origem;
    if (args.isEmpty()) {
        origem = QStringLiteral("Catálogo: interno (nenhum arquivo informado)");
    } else if (!QFileInfo(args[0]).isFile()) {
        // A catalogue that was asked for and is not there is a failure, not the built-in one.
        throw FalhaComando(QStringLiteral("arquivo de catálogo não encontrado: %1").arg(args[0]));
    } else {
        // The absolute path is used both to load and to print the origin, so the printed origin
        // does not depend on the current folder.
        const QString arquivo = QFileInfo(args[0]).absoluteFilePath();
        try {
            if (catalogo.CarregarArquivo(arquivo))
                origem = QStringLiteral("Catálogo: arquivo ") + arquivo;
            else
                throw FalhaComando(QStringLiteral("o arquivo %1 não contém sistemas.xml").arg(arquivo));
        } catch (const Exception &e) {
            // The exception's class name is kept in the message so the kind of parse failure is
            // visible.
            throw FalhaComando(QStringLiteral("catálogo inválido: %1: %2").arg(e.ClassName(), e.Message()));
        }
    }
    // Only a successful file load leaves the origin as Arquivo; with no argument the built-in
    // catalogue is put in place here, before listing.
    if (catalogo.Origem() != TOrigemCatalogo::Arquivo)
        catalogo.UsarCatalogoPadrao();
    Escrever(origem);
    Listar(catalogo);
    return 0;
}

} // namespace

int ComandoCatalogo(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe a operação do catálogo (show)"));
    // takeFirst removes the operation, so Mostrar sees only its own arguments.
    const QString operacao = args.takeFirst();
    if (operacao == QLatin1String("show"))
        return Mostrar(args);
    throw UsoIncorreto(QStringLiteral("operação desconhecida: ") + operacao);
}
