// kvtrivenor-cli archive ...: containers written and read exactly as the hub does.
#include "cli/cli_saida.h"
#include "cli/comandos.h"
#include "cli/componente_cli.h"
#include "cli/pasta_trabalho_cli.h"

#include "app/aplicacao.h"
#include "backup/destino_arquivo_bck.h"
#include "foundation/archive/archive_structure.h"
#include "foundation/archive/backup_file.h"
#include "foundation/archive/dos_date.h"
#include "foundation/archive/file_list_builder.h"
#include "foundation/files/descricao_tamanho.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace {

// Takes the value that follows the option at i and removes both from args, so the caller's loop
// stays at i for the next argument. A missing value is a usage error that names the option.
QString Opcao(QStringList &args, int i)
{
    if (i + 1 >= args.size())
        throw UsoIncorreto(QStringLiteral("falta o valor de ") + args[i]);
    const QString valor = args[i + 1];
    // The value is removed before the option so that index i still points at the option when it is
    // removed.
    args.removeAt(i + 1);
    args.removeAt(i);
    return valor;
}

// A folder packs everything below it; anything else goes as given (path or mask,
// optionally followed by " /s"), made absolute.
QString CaminhoEntrada(const QString &texto)
{
    QString base = texto;
    QString sufixo;
    // The recursion marker is found case-insensitively. For example, "C:\dados\*.fdb /S" gives
    // base "C:\dados\*.fdb" and the suffix is normalised to " /s".
    const int s = texto.toLower().indexOf(QLatin1String(" /s"));
    if (s >= 0) {
        base = texto.left(s).trimmed();
        sufixo = QStringLiteral(" /s");
    }
    const QFileInfo info(base);
    if (info.isDir())
        return QDir(info.absoluteFilePath()).filePath(QStringLiteral("*.*")) + QStringLiteral(" /s");
    // A relative path or mask is resolved against the current directory, and an absolute one is
    // kept as it is.
    return QDir::current().absoluteFilePath(base) + sufixo;
}

// The databases the catalogue of this machine names, found as the hub finds them. A
// catalogue that cannot be read names none: the header of the file still tells.
QStringList BancosDoCatalogo()
{
    TAplicacao &aplicacao = *TAplicacao::Atual();
    // Any failure here is swallowed, and the known databases are read afterwards in either case.
    try {
        aplicacao.IniciarPastas();
        aplicacao.IniciarBancosDados();
        aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    } catch (const std::exception &) {
        // The built-in catalogue was taken; its systems still count.
    }
    return BancosDadosConhecidos();
}

// The checks before anything is written: support staff type these paths by hand, and a
// slip (swapped arguments, a typo in the input) must never wipe out a file.
QStringList EntradasConferidas(const QStringList &textos, const QString &alvo, bool forcar)
{
    // Compared as absolute paths after the " /s" marker is dropped, so the archive typed again as
    // an input is caught even when spelled relatively.
    for (const QString &texto : textos) {
        const QString base = texto.endsWith(QLatin1String(" /s")) ? texto.chopped(3) : texto;
        if (QFileInfo(base).absoluteFilePath() == alvo)
            throw FalhaComando(QStringLiteral("o arquivo de destino também é uma entrada: ") + alvo);
    }
    QStringList colisoes;
    // Builds the file list from the same texts the packing receives later, collecting names that
    // differ only by letter case.
    const QStringList entradas = lista_backup::Montar(textos, alvo, false, &colisoes);
    if (!colisoes.isEmpty())
        throw FalhaComando(QStringLiteral("nomes que diferem só em maiúsculas e minúsculas seriam guardados como um "
                                          "só arquivo: ") +
                           colisoes.join(QStringLiteral(", ")));
    if (entradas.isEmpty())
        throw FalhaComando(QStringLiteral("nenhum arquivo corresponde aos caminhos informados; nada foi gravado"));
    const QFileInfo destino(alvo);
    // A symbolic link is refused even when it points at a regular file.
    if (destino.isSymLink() || (destino.exists() && !destino.isFile()))
        throw FalhaComando(QStringLiteral("o destino não é um arquivo comum: ") + alvo);
    // A new file needs no classification, so the catalogue is loaded only when something would be
    // overwritten.
    if (!destino.exists())
        return entradas;
    // A database is never a target, --force or not; any other file only with --force.
    const TDestinoBCK tipo = ClassificarDestinoBCK(alvo, BancosDoCatalogo());
    if (tipo == TDestinoBCK::BancoDados)
        throw FalhaComando(MotivoDestinoBCK(tipo, alvo));
    // Any classification other than BancoDados and OutroArquivo proceeds without --force.
    if (tipo == TDestinoBCK::OutroArquivo && !forcar)
        throw FalhaComando(QStringLiteral("%1 já existe e não é um arquivo de backup; use --force para substituí-lo")
                               .arg(alvo));
    return entradas;
}

int Empacotar(QStringList args)
{
    TBackupFile componente;
    bool forcar = false;
    // Options may appear anywhere among the positional arguments. Each recognised option is
    // removed in place, so i advances only past a positional argument.
    for (int i = 0; i < args.size();) {
        const QString a = args[i];
        if (a == QLatin1String("--force")) {
            forcar = true;
            args.removeAt(i);
        } else if (a == QLatin1String("--list")) {
            componente.SaveFileID = true;
            args.removeAt(i);
        } else if (a == QLatin1String("--version")) {
            const QString v = Opcao(args, i);
            // The position in this list is cast to TBckVersion, so "5.12" becomes value 2. The
            // order must follow that enumeration.
            static const QStringList versoes = {QStringLiteral("5.10"), QStringLiteral("5.11"), QStringLiteral("5.12"),
                                                QStringLiteral("5.13")};
            const int indice = versoes.indexOf(v);
            if (indice < 0)
                throw UsoIncorreto(QStringLiteral("versão desconhecida: ") + v);
            componente.Version = static_cast<TBckVersion>(indice);
        } else if (a == QLatin1String("--level")) {
            const QString n = Opcao(args, i);
            // Same scheme as the version list: "fastest" becomes TCompressionLevel 0 and "max"
            // becomes 3.
            static const QStringList niveis = {QStringLiteral("fastest"), QStringLiteral("none"),
                                               QStringLiteral("default"), QStringLiteral("max")};
            const int indice = niveis.indexOf(n);
            if (indice < 0)
                throw UsoIncorreto(QStringLiteral("nível de compressão desconhecido: ") + n);
            componente.CompressionLevel = static_cast<TCompressionLevel>(indice);
        } else if (a.startsWith(QLatin1String("--"))) {
            throw UsoIncorreto(QStringLiteral("opção desconhecida: ") + a);
        } else {
            ++i;
        }
    }
    if (args.size() < 2)
        throw UsoIncorreto(QStringLiteral("informe o arquivo e ao menos um caminho"));
    // The first positional argument is the archive; every remaining one is an input.
    const QString alvo = QFileInfo(args.takeFirst()).absoluteFilePath();
    QStringList lista;
    for (const QString &a : args)
        lista << CaminhoEntrada(a);

    // All refusals throw here, before the component is prepared or anything is written.
    EntradasConferidas(lista, alvo, forcar);

    ErroArquivo erro;
    // erro is handed to the component here and is read by Falhar when Backup returns false.
    PrepararComponente(componente, erro, true);
    if (!componente.Backup(lista, alvo))
        Falhar(erro, QStringLiteral("a gravação foi interrompida"));
    // Clears the progress line on standard error before the summary goes to standard output.
    FinalizarProgresso();
    Escrever(QStringLiteral("%1 arquivo(s), %2 gravados em %3 (compressão de %4%)")
                 .arg(componente.FilesProcessed())
                 .arg(DescricaoTamanho(componente.SizeTotal()), alvo)
                 .arg(componente.CompressionRate()));
    return 0;
}

// One stored file as seen during a full read. It holds the name relative to the working folder
// with backslashes, the DOS date stamp, and the measured size.
struct Entrada
{
    QString nome;
    qint32 data = 0;
    qint64 tamanho = 0;
};

// Reads every block of every stored file. Each extracted file is measured and unlinked
// as soon as it is complete, so checking a large archive needs room for one file only.
std::vector<Entrada> LerTudo(const QString &arquivo, TBackupFile &componente, ErroArquivo &erro)
{
    // Files are extracted under a working folder of the tool. raiz, which keeps its trailing
    // slash, is cut from each destination to recover the stored name.
    const TPastaTrabalhoCli pasta;
    const QString raiz = QDir(pasta.Caminho()).absolutePath() + QLatin1Char('/');
    std::vector<Entrada> entradas;
    // Full paths are restored so names keep their folders: a destination of raiz + "dados/a.fdb"
    // is listed as "dados\a.fdb".
    componente.RestoreFullPath = true;
    componente.OnRestoreFile = [&](TBackupFile *, QString &destino, qint32 data, bool &) {
        QString nome = destino.startsWith(raiz) ? destino.mid(raiz.size()) : destino;
        // The size starts at zero; OnFileRestored later fills in the most recently added entry.
        entradas.push_back({nome.replace(QLatin1Char('/'), QLatin1Char('\\')), data, 0});
    };
    componente.OnFileRestored = [&](TBackupFile *, QString &, QIODevice &fluxo) {
        // Only a file-backed stream is measured and truncated; with any other device the entry
        // keeps size zero.
        if (auto *arquivoAberto = qobject_cast<QFileDevice *>(&fluxo)) {
            // Flushed first so that size() also counts bytes still buffered.
            arquivoAberto->flush();
            if (!entradas.empty())
                entradas.back().tamanho = arquivoAberto->size();
            arquivoAberto->resize(0); // measured: its room is given back at once
        }
    };
    PrepararComponente(componente, erro, true);
    RestaurarOuFalhar(componente, erro, arquivo, pasta.Caminho(), QStringLiteral("a leitura foi interrompida"));
    return entradas;
}

QString Linha(const QString &nome, qint32 data, qint64 tamanho)
{
    // An invalid DOS stamp is shown as dashes. The size is right-aligned in 15 columns using the
    // user's locale formatting.
    const QDateTime quando = data_dos::ParaDataHora(data);
    return QStringLiteral("%1  %2  %3")
        .arg(quando.isValid() ? quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QStringLiteral("--/--/---- --:--:--"))
        .arg(LocalidadeUsuario().toString(tamanho), 15)
        .arg(nome);
}

int Listar(QStringList args)
{
    if (args.size() != 1)
        throw UsoIncorreto(QStringLiteral("informe o arquivo"));
    const QString arquivo = args[0];
    ExigirArquivo(arquivo);
    // Only a file that is a container through its whole layout is listed: a database that
    // ends in four zero bytes is no empty archive.
    const arquivo_bck::TEstruturaContainer estrutura = arquivo_bck::LerEstruturaContainer(arquivo);
    // A valid but empty container is refused too, with "nenhum arquivo guardado" as the reason.
    if (!estrutura.Valida || estrutura.Entradas == 0)
        throw FalhaComando(QStringLiteral("%1 não é um arquivo de backup (%2)")
                               .arg(arquivo, estrutura.Valida ? QStringLiteral("nenhum arquivo guardado") : estrutura.Motivo));
    TBackupFile componente;
    ErroArquivo erro;
    PrepararComponente(componente, erro, true);
    QStringList lista;
    // Exceptions from reading the title are swallowed; failure is judged by erro, which was handed
    // to the component when it was prepared.
    try {
        componente.GetArchiveTitle(arquivo, &lista);
    } catch (const std::exception &) {
    }
    if (erro.codigo != 0)
        Falhar(erro, QString());

    Escrever(QStringLiteral("Data                 Tamanho (bytes)  Arquivo"));
    // A stored list avoids decompressing anything. Each line reads "name<TAB>date=size", so
    // "a.fdb\t1234=5678" gives name a.fdb, date 1234 and size 5678.
    if (!lista.isEmpty()) {
        for (const QString &linha : lista) {
            const int tab = linha.indexOf(QLatin1Char('\t'));
            // The '=' is searched only after the tab, so a name that contains '=' still parses.
            const int igual = linha.indexOf(QLatin1Char('='), tab + 1);
            if (tab < 0 || igual < 0)
                throw FalhaComando(QStringLiteral("lista de arquivos danificada: ") + linha);
            Escrever(Linha(linha.left(tab), linha.mid(tab + 1, igual - tab - 1).toInt(),
                           linha.mid(igual + 1).toLongLong()));
        }
        Escrever(QStringLiteral("%1 arquivo(s), %2 (lista de arquivos gravada no arquivo)")
                     .arg(lista.size())
                     .arg(DescricaoTamanho(componente.SizeTotal())));
        return 0;
    }
    // Without a stored list, every file is extracted and measured, so this path costs as much as
    // verify.
    TBackupFile leitor;
    ErroArquivo erroLeitura;
    const auto entradas = LerTudo(arquivo, leitor, erroLeitura);
    qint64 total = 0;
    for (const auto &e : entradas) {
        Escrever(Linha(e.nome, e.data, e.tamanho));
        total += e.tamanho;
    }
    Escrever(QStringLiteral("%1 arquivo(s), %2 (sem lista de arquivos: nomes sem a unidade)")
                 .arg(entradas.size())
                 .arg(DescricaoTamanho(total)));
    return 0;
}

int Extrair(QStringList args)
{
    TBackupFile componente;
    // --full-paths may appear anywhere, but only its first occurrence is removed; a second one
    // leaves three arguments and a usage error.
    const int opcao = args.indexOf(QStringLiteral("--full-paths"));
    if (opcao >= 0) {
        componente.RestoreFullPath = true;
        args.removeAt(opcao);
    }
    if (args.size() != 2)
        throw UsoIncorreto(QStringLiteral("informe o arquivo e a pasta de destino"));
    ExigirArquivo(args[0]);
    // The destination is made absolute and created with any missing parents before the restore
    // starts.
    const QString destino = QDir(args[1]).absolutePath();
    if (!QDir().mkpath(destino))
        throw FalhaComando(QStringLiteral("não foi possível criar a pasta ") + destino);
    ErroArquivo erro;
    PrepararComponente(componente, erro, true);
    RestaurarOuFalhar(componente, erro, args[0], destino, QStringLiteral("a extração foi interrompida"));
    Escrever(QStringLiteral("%1 arquivo(s) extraído(s) em %2").arg(componente.FilesProcessed()).arg(destino));
    return 0;
}

int Verificar(QStringList args)
{
    if (args.size() != 1)
        throw UsoIncorreto(QStringLiteral("informe o arquivo"));
    ExigirArquivo(args[0]);
    TBackupFile componente;
    ErroArquivo erro;
    // The message below is reached only when LerTudo returns, and the collected entries serve only
    // for the count.
    const auto entradas = LerTudo(args[0], componente, erro);
    Escrever(QStringLiteral("%1 arquivo(s) verificado(s): arquivo íntegro").arg(entradas.size()));
    return 0;
}

} // namespace

// The first argument picks the action and is consumed here. The rest goes to that action, which
// checks its own argument count.
int ComandoArquivo(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe pack, list, unpack ou verify"));
    const QString acao = args.takeFirst();
    if (acao == QLatin1String("pack"))
        return Empacotar(args);
    if (acao == QLatin1String("list"))
        return Listar(args);
    if (acao == QLatin1String("unpack"))
        return Extrair(args);
    if (acao == QLatin1String("verify"))
        return Verificar(args);
    throw UsoIncorreto(QStringLiteral("ação desconhecida: ") + acao);
}
