// kvtrivenor-cli cloud ...: the office's cloud configurations, their stored passwords and
// the remote-desktop launch, without the hub's window.
#include "app/aplicacao.h"
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "cloud/arquivo_rdp.h"
#include "cloud/configuracoes_nuvem.h"
#include "cloud/credenciais.h"
#include "cloud/lancamento_nuvem.h"
#include "cloud/pergunta_credenciais.h"
#include "systems/catalogo_sistemas.h"

#include <QSaveFile>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// How long a question on the terminal (or standard input) waits for its answer.
constexpr int kEsperaEntradaMs = 120000;

// Every subcommand of ComandoNuvem calls this before it reads the catalogue, and only after its
// argument count has been checked, so usage errors never start the application. A failure from
// IniciarCliente comes back as an exception_ptr and is rethrown, so the command stops instead of
// going on without the customer record.
void Iniciar()
{
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarBancosDados();
    aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    // The customer record gives the code-8 system its customer code; it starts the cloud too.
    if (const std::exception_ptr falha = aplicacao.IniciarCliente())
        std::rethrow_exception(falha);
}

// Malformed input and an unknown system give different errors: "abc", "0" or "-3" throw
// UsoIncorreto, while a well-formed code such as "42" that the catalogue has no cloud system for
// throws FalhaComando.
ISistemaNuvemPtr Sistema(const QString &Texto)
{
    bool ok = false;
    const int codigo = Texto.toInt(&ok);
    if (!ok || codigo <= 0)
        throw UsoIncorreto(QStringLiteral("código de sistema inválido: ") + Texto);
    const ISistemaNuvemPtr sistema = CatalogoSistemas()->SistemasNuvem()->PorCodigo(codigo);
    if (!sistema)
        throw FalhaComando(QStringLiteral("o catálogo não tem sistema em Nuvem com o código %1").arg(codigo));
    return sistema;
}

// A catalogue system can exist without a cloud configuration, so every caller that needs one comes
// through here and gets an error rather than a null pointer.
IConfiguracaoNuvemPtr Configuracao(const ISistemaNuvemPtr &Sistema)
{
    const IConfiguracaoNuvemPtr configuracao = Sistema->ConfiguracaoNuvem();
    if (!configuracao)
        throw FalhaComando(QStringLiteral("o sistema %1 não tem configuração em Nuvem").arg(Sistema->Codigo()));
    return configuracao;
}

// One line from the descriptor, waiting at most the limit; echo off on a terminal.
QString LerLinha(int Fd, bool Oculta)
{
    // The original settings are kept so they can be put back after reading. When the descriptor is
    // not a terminal, or its settings cannot be read, echo is left untouched and nothing is
    // restored.
    termios anterior{};
    const bool terminal = isatty(Fd) && tcgetattr(Fd, &anterior) == 0;
    if (terminal && Oculta) {
        termios semEco = anterior;
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards any input typed but not yet read before echo goes off.
        tcsetattr(Fd, TCSAFLUSH, &semEco);
    }
    std::string linha;
    bool fim = false;
    // Reading one byte at a time consumes nothing past the newline, so a second call on the same
    // descriptor gets the next line, as PerguntarNoTerminal does with the user and then the
    // password.
    while (!fim) {
        pollfd p{Fd, POLLIN, 0};
        // A timeout (0) or a poll error (-1) ends the read with whatever has arrived so far, often
        // an empty line.
        if (::poll(&p, 1, kEsperaEntradaMs) <= 0)
            break;
        char c;
        const ssize_t n = ::read(Fd, &c, 1);
        // End of input or a read error also ends the line; '\r' is dropped, so "abc\r\n" gives
        // "abc".
        if (n <= 0 || c == '\n')
            fim = true;
        else if (c != '\r')
            linha += c;
    }
    // The typed Enter was not echoed, so after restoring the settings an empty message is written
    // to standard error after the prompt.
    if (terminal && Oculta) {
        tcsetattr(Fd, TCSAFLUSH, &anterior);
        EscreverErro(QString());
    }
    return QString::fromStdString(linha);
}

// Prompts go to standard error, leaving standard output for results. The user is asked for only
// when none is known yet, and false is returned when either value is still empty, for example
// after a timeout.
bool PerguntarNoTerminal(const QString &Sistema, QString &Usuario, QString &Senha)
{
    EscreverErro(QStringLiteral("Conexão em Nuvem de %1").arg(Sistema));
    if (Usuario.isEmpty()) {
        EscreverErro(QStringLiteral("Usuário: "));
        Usuario = LerLinha(STDIN_FILENO, false);
    }
    EscreverErro(QStringLiteral("Senha: "));
    Senha = LerLinha(STDIN_FILENO, true);
    return !Usuario.isEmpty() && !Senha.isEmpty();
}

QString SimNao(bool Valor) { return Valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// Rows are tab-separated under a fixed header. Null systems and systems without a cloud
// configuration are skipped. A failed password lookup is reported on standard error and shows as
// "Não", so one bad entry does not stop the list.
int Listar()
{
    Escrever(QStringLiteral("codigo\tsistema\ttipo\tservidor\tporta\taplicacao\tdominio\tusuario\tsenha_armazenada"));
    for (const ISistemaNuvemPtr &sistema : *CatalogoSistemas()->SistemasNuvem()) {
        const IConfiguracaoNuvemPtr c = sistema ? sistema->ConfiguracaoNuvem() : nullptr;
        if (!c)
            continue;
        // An empty target means no domain; such configurations are never looked up in the store.
        const QString alvo = AlvoCredenciais(*c);
        bool armazenada = false;
        try {
            armazenada = !alvo.isEmpty() && TCredenciais::Ler(alvo).has_value();
        } catch (const Exception &e) {
            EscreverErro(e.Message());
        }
        Escrever(QStringList{QString::number(sistema->Codigo()), sistema->Rotulo(),
                             ConfiguracaoManual(*c) ? QStringLiteral("MANUAL") : QStringLiteral("PADRÃO"),
                             c->Servidor(), QString::number(c->Porta()), c->Aplicacao(), c->Dominio(), c->Usuario(),
                             SimNao(armazenada)}
                     .join(QLatin1Char('\t')));
    }
    return 0;
}

// After "rdp" has been taken off, the arguments must be exactly CODE --output FILE, for example "8
// --output a.rdp". QSaveFile replaces the target only on commit, so a failed write leaves any
// existing file as it was.
int GravarRdp(const QStringList &Args)
{
    if (Args.size() != 3 || Args[1] != QLatin1String("--output"))
        throw UsoIncorreto(QStringLiteral("use: cloud rdp CODIGO --output ARQUIVO.rdp"));
    const IConfiguracaoNuvemPtr c = Configuracao(Sistema(Args[0]));
    const QStringList linhas = LinhasArquivoDesktopRemoto(ValoresDesktopRemoto(*c));
    QSaveFile arquivo(Args[2]);
    // Every line, the last one included, ends in CRLF, and the text is written as UTF-8.
    const QByteArray bytes = (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw FalhaComando(QStringLiteral("não foi possível gravar %1: %2").arg(Args[2], arquivo.errorString()));
    Escrever(QStringLiteral("Gravado: ") + Args[2]);
    return 0;
}

// The password is read from standard input with no prompt and with echo off on a terminal. It is
// stored under the configuration's target together with its user.
int DefinirSenha(const QString &Codigo)
{
    const IConfiguracaoNuvemPtr c = Configuracao(Sistema(Codigo));
    const QString alvo = AlvoCredenciais(*c);
    if (alvo.isEmpty())
        throw FalhaComando(QStringLiteral("a configuração não tem domínio: a senha só é guardada com um domínio"));
    const QString senha = LerLinha(STDIN_FILENO, true);
    // A timeout or an empty line gives an empty password, which is rejected rather than stored.
    if (senha.isEmpty())
        throw FalhaComando(QStringLiteral("nenhuma senha lida da entrada padrão"));
    TCredenciais(alvo, c->Usuario(), senha).Gravar();
    Escrever(QStringLiteral("Senha guardada para TERMSRV/%1 (%2).").arg(alvo, ArmazemCredenciais()->Nome()));
    return 0;
}

// The configuration is looked up in the list that is then edited and saved, not through the
// system. EsquecerSenhaSemUso runs before the configuration leaves the list.
int Esquecer(const QString &Codigo)
{
    const ISistemaNuvemPtr sistema = Sistema(Codigo);
    const TConfiguracoesNuvemPtr lista = ConfiguracoesNuvem();
    const IConfiguracaoNuvemPtr c = lista->PorSistema(*sistema);
    if (!c)
        throw FalhaComando(QStringLiteral("o sistema %1 não tem configuração em Nuvem").arg(sistema->Codigo()));
    EsquecerSenhaSemUso(*lista, *c);
    lista->Apagar(c);
    lista->Salvar();
    Escrever(QStringLiteral("Configuração em Nuvem do sistema %1 removida.").arg(sistema->Codigo()));
    return 0;
}

} // namespace

// "list" must have no further arguments, and "rdp" passes the rest on. Every other subcommand
// needs exactly one code, so "list x" reaches the count check with one argument and ends as
// "subcomando desconhecido: list".
int ComandoNuvem(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe o subcomando"));
    const QString sub = args.takeFirst();
    if (sub == QLatin1String("list") && args.isEmpty()) {
        Iniciar();
        return Listar();
    }
    if (sub == QLatin1String("rdp")) {
        Iniciar();
        return GravarRdp(args);
    }
    if (args.size() != 1)
        throw UsoIncorreto(QStringLiteral("informe o código do sistema"));
    if (sub == QLatin1String("launch")) {
        Iniciar();
        // The terminal prompt is registered before Executar, so credentials it needs are asked for
        // on standard error.
        DefinirPerguntaCredenciais(&PerguntarNoTerminal);
        Configuracao(Sistema(args[0]))->Executar();
        return 0;
    }
    if (sub == QLatin1String("set-password")) {
        Iniciar();
        return DefinirSenha(args[0]);
    }
    if (sub == QLatin1String("forget")) {
        Iniciar();
        return Esquecer(args[0]);
    }
    throw UsoIncorreto(QStringLiteral("subcomando desconhecido: ") + sub);
}
