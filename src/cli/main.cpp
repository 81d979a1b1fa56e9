// kvtrivenor-cli: the hub's capabilities that need no window, for support staff and scripts.
#include "app/aplicacao.h"
#include "cli/cli_saida.h"
#include "cli/comandos.h"
#include "databases/firebird/sinais_cliente_firebird.h"
#include "platform/shared_file_mode.h"
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <exception>

namespace {

// The only usage text. UsoDoComando picks lines from it by two leading spaces, the group name and
// a space, so a new line must keep that shape to appear in its group's help.
const QString kUso = QStringLiteral(
    "Uso: kvtrivenor-cli <comando> [opções]\n"
    "  archive pack [--force] [--list] [--version 5.10|5.11|5.12|5.13] [--level fastest|none|default|max] ARQUIVO CAMINHO_OU_MASCARA...\n"
    "  archive list ARQUIVO\n"
    "  archive unpack [--full-paths] ARQUIVO PASTA\n"
    "  archive verify ARQUIVO\n"
    "  document show ARQUIVO.kvi\n"
    "  document write ARQUIVO.kvi ARQUIVO.xml\n"
    "  catalog show [SISTEMAS.KVI]\n"
    "  databases CODIGO_SISTEMA   (bancos de dados encontrados e usuários conectados)\n"
    "  databases restart CODIGO_SISTEMA [ROTULO]   (desconecta todos os usuários: encerra e reinicia os bancos)\n"
    "  users hash-password   (lê a senha da entrada padrão e escreve a forma armazenada)\n"
    "  users list   (usuários, horários, temas e permissões; nunca a senha)\n"
    "  users set-password USUARIO   (lê a nova senha da entrada padrão)\n"
    "  users unlock USUARIO   (entra a qualquer hora, sem vencimento)\n"
    "  network show [REDE.KVI]   (configuração de rede efetiva, senhas mascaradas)\n"
    "  web query OPERACAO [--customer N] [--param X] [--param2 Y]\n"
    "  web download ENDERECO PASTA [NOME]\n"
    "  backup list   (grupos de cópia, seus bancos de dados e servidores)\n"
    "  backup copy GRUPO ARQUIVO.bck [--databases BANCO,...]   (BANCO: SISTEMA/ROTULO como em backup list, ou a chave do banco)\n"
    "  backup servers [add NOME PASTA_REMOTA PASTA_NO_SERVIDOR]\n"
    "  backup restore ARQUIVO.bck GRUPO [--entry ENTRADA.FBK=BANCO]... [--yes] [--banco-ausente] [--copia-pequena] [--recolocar]   (substitui os bancos do grupo pelo conteúdo do arquivo)\n"
    "  backup restore --recolocar GRUPO   (recoloca a cópia de segurança dos bancos cuja restauração não foi concluída)\n"
    "  messages show [--at \"dd/mm/aaaa hh:nn:ss\"] [MENSAGENS.KVI]\n"
    "  messages check MENSAGENS.KVI   (lista cada problema; sai com 1 quando há algum)\n"
    "  themes show [--date dd/mm/aaaa] [TEMAS.KVI]\n"
    "  themes check TEMAS.KVI   (lista cada problema; sai com 1 quando há algum)\n"
    "  cloud list   (configurações em Nuvem; nunca a senha)\n"
    "  cloud rdp CODIGO_SISTEMA --output ARQUIVO.rdp   (grava o arquivo de área de trabalho remota)\n"
    "  cloud launch CODIGO_SISTEMA   (pergunta a senha no terminal quando não há uma guardada)\n"
    "  cloud set-password CODIGO_SISTEMA   (lê a senha da entrada padrão)\n"
    "  cloud forget CODIGO_SISTEMA   (remove a configuração e a senha guardada)\n"
    "  email test   (conecta e autentica no SMTP e no FTP configurados, sem mostrar senhas)\n"
    "  email send --to ENDERECO --subject TEXTO [--attach ARQUIVO]...   (.bck vai por FTP)\n"
    "  updates list   (atualizações publicadas e locais: data, obrigatória, desatualizada)\n"
    "  updates run   (um ciclo de atualização dos arquivos de dados, sem janelas)\n"
    "  systems versions   (versões publicadas dos sistemas instalados)\n"
    "  customer reconfigure GRUPO [--create-user]   (relê o cadastro do cliente nos bancos do grupo; usuários só com --create-user)");

// The usage lines of one command ("archive", "catalog"...).
QString UsoDoComando(const QString &grupo)
{
    QStringList linhas{QStringLiteral("Uso:")};
    for (const QString &linha : kUso.split(QLatin1Char('\n')))
        if (linha.startsWith(QStringLiteral("  ") + grupo + QLatin1Char(' ')))
            linhas << linha;
    // When no line matches, as with an unknown or empty group, the whole text is shown instead of
    // a bare "Uso:". For "catalog" the result is "Uso:" followed by its one line.
    return linhas.size() > 1 ? linhas.join(QLatin1Char('\n')) : kUso;
}

bool PedeAjuda(const QStringList &args)
{
    // The flag is looked for anywhere after the group, so "archive pack --help" shows the archive
    // lines without running anything.
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

int ExecutarComando(QStringList args)
{
    QString grupo;
    try {
        if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
            Escrever(kUso);
            // No arguments at all is a usage error and exits with 2; an explicit help request
            // exits with 0.
            return args.isEmpty() ? 2 : 0;
        }
        // grupo is declared outside the try so that the UsoIncorreto handler can still print this
        // group's usage lines.
        grupo = args.takeFirst();
        if (PedeAjuda(args)) {
            Escrever(UsoDoComando(grupo));
            return 0;
        }
        if (grupo == QLatin1String("archive"))
            return ComandoArquivo(args);
        if (grupo == QLatin1String("document"))
            return ComandoDocumento(args);
        if (grupo == QLatin1String("catalog"))
            return ComandoCatalogo(args);
        // The two-word commands are tested before their group's general handler, which would
        // otherwise receive "restart" or "restore" as an ordinary argument. args.value(0) gives an
        // empty string for empty args, so no size check is needed.
        if (grupo == QLatin1String("databases") && args.value(0) == QLatin1String("restart"))
            return ComandoReiniciarBancos(args.mid(1));
        if (grupo == QLatin1String("databases"))
            return ComandoBancos(args);
        if (grupo == QLatin1String("backup") && args.value(0) == QLatin1String("restore"))
            return ComandoRestaurar(args.mid(1));
        if (grupo == QLatin1String("backup"))
            return ComandoBackup(args);
        if (grupo == QLatin1String("users"))
            return ComandoUsuarios(args);
        if (grupo == QLatin1String("updates"))
            return ComandoAtualizacoes(args);
        if (grupo == QLatin1String("systems"))
            return ComandoSistemas(args);
        if (grupo == QLatin1String("network"))
            return ComandoRede(args);
        if (grupo == QLatin1String("web"))
            return ComandoWeb(args);
        if (grupo == QLatin1String("messages"))
            return ComandoMensagens(args);
        if (grupo == QLatin1String("themes"))
            return ComandoTemas(args);
        if (grupo == QLatin1String("cloud"))
            return ComandoNuvem(args);
        if (grupo == QLatin1String("email"))
            return ComandoEMail(args);
        if (grupo == QLatin1String("customer"))
            return ComandoCliente(args);
        // This point is reached only when no group matched. UsoDoComando then finds no lines for
        // the name, so the full usage is printed.
        throw UsoIncorreto(QStringLiteral("comando desconhecido: ") + grupo);
    } catch (const UsoIncorreto &e) {
        // Each handler closes any open progress line first, so the error message starts on its own
        // line.
        FinalizarProgresso();
        EscreverErro(QStringLiteral("Erro: ") + QString::fromStdString(e.what()));
        EscreverErro(UsoDoComando(grupo));
        // The usage lines follow the message so the user sees the correct syntax. The exit code
        // comes from the exception.
        return e.Codigo();
    } catch (const FalhaComando &e) {
        FinalizarProgresso();
        EscreverErro(QStringLiteral("Erro: ") + QString::fromStdString(e.what()));
        return e.Codigo();
    } catch (const std::exception &e) {
        FinalizarProgresso();
        // Messages from other exceptions may contain newlines or runs of spaces; simplified()
        // folds them into one line. Any such exception exits with 1.
        EscreverErro(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()).simplified());
        return 1;
    }
}
} // namespace

int main(int argc, char **argv)
{
    // The data folder is the office's: what the tool writes there is its group's only.
    platform::ShareNewFilesWithGroupOnly();
    // Ours from the start, over the client library's (which would cut every attachment and
    // let the tool go on): outside a copy or a restore a signal ends the tool as by default.
    platform::CatchTerminationSignals(IniciarClienteFirebird);
    // Constructed after both platform calls, so the file mode and the signal handling already
    // apply to everything the commands do.
    QCoreApplication app(argc, argv);
    // Each command runs the start-up steps it needs on this application object.
    TAplicacao aplicacao;
    // The program name is dropped. The arguments come from QCoreApplication, so Qt has already
    // decoded them into QString.
    const int codigo = ExecutarComando(QCoreApplication::arguments().mid(1));
    // Work that a signal cancelled ends as the signal would have ended it, but from here,
    // after the work stopped and cleaned up (see TProgressoBackupTerminal).
    if (const int sinal = platform::TerminationSignal(); sinal != 0 && codigo != 0) {
        EscreverErro(QStringLiteral("Interrompido pelo sinal %1.").arg(sinal));
        return 128 + sinal;
    }
    return codigo;
}
