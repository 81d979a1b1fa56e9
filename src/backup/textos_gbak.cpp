/*
 * Turns a line of the server's backup or restore output into a Portuguese progress text. Traduzir
 * strips the "gbak:" prefix and then tries, in order, a few patterns with captured counts or
 * names, the fixed steps of Passos, and finally "writing|restoring X", where X is a whole plural
 * step from Etapas or a singular object from Objetos followed by its name. No match gives nullopt.
 * The public functions let callers fall back to a generic text.
 */
#include "backup/textos_gbak.h"

#include "backup/progresso_backup.h"
#include "foundation/log/arquivo_log.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace {

// Formats with Brazilian digit grouping, so "50000" becomes "50.000".
QString Numero(const QString &Digitos)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(Digitos.toLongLong());
}

// The object kinds of the server's "writing X" / "restoring X" lines, in the plural (a
// step) and in the singular (one object, its name follows).
struct TTipoObjeto
{
    const char *Ingles;
    const char *Portugues;
};

// Each entry is compared with the whole text after the verb, letter case ignored.
const TTipoObjeto Etapas[] = {
    {"domains", "os domínios"},
    {"shadow files", "os arquivos de sombra"},
    {"character sets", "os conjuntos de caracteres"},
    {"collations", "as ordenações"},
    {"tables", "as tabelas"},
    {"types", "os tipos"},
    {"filters", "os filtros"},
    {"id generators", "os geradores"},
    {"exceptions", "as exceções"},
    {"functions", "as funções"},
    {"stored procedures", "os procedimentos"},
    {"packages", "os pacotes"},
    {"triggers", "os gatilhos"},
    {"trigger messages", "as mensagens dos gatilhos"},
    {"security classes", "as classes de segurança"},
    {"table constraints", "as restrições das tabelas"},
    {"referential constraints", "as restrições de referência"},
    {"check constraints", "as restrições de verificação"},
    {"sql roles", "os papéis"},
    {"names mapping", "os mapeamentos de nomes"},
    {"publications", "as publicações"},
};

// Matched as a prefix followed by a space, and the first match wins. "privilege for user" must
// therefore stay before "privilege for".
const TTipoObjeto Objetos[] = {
    {"domain", "o domínio"},
    {"table", "a tabela"},
    {"column", "a coluna"},
    {"view", "a visão"},
    {"generator", "o gerador"},
    {"exception", "a exceção"},
    {"function", "a função"},
    {"stored procedure", "o procedimento"},
    {"package", "o pacote"},
    {"index", "o índice"},
    {"trigger", "o gatilho"},
    {"constraint", "a restrição"},
    {"privilege for user", "as permissões do usuário"},
    {"privilege for", "as permissões de"},
    {"sql role", "o papel"},
    {"character set", "o conjunto de caracteres"},
    {"collation", "a ordenação"},
    {"filter", "o filtro"},
    {"security class", "a classe de segurança"},
    {"mapping", "o mapeamento"},
};

// Lines whose meaning is one fixed step.
struct TPasso
{
    // Wrapped as ^(?:Padrao)$ with case ignored, so each '|' alternative must match the whole
    // line.
    const char *Padrao; // the whole line, without "gbak:"
    const char *Texto;
};

// Tried only after the specific patterns in Traduzir. The finishing line that carries a byte count
// is caught earlier, because this entry allows only an optional final dot.
const TPasso Passos[] = {
    {"readied database .+ for backup", "Preparando o banco de dados para a cópia"},
    {"creating file .+", "Criando o arquivo de cópia"},
    {"starting transaction|started transaction", "Iniciando a transação"},
    {"database .+ has a page size of \\d+ bytes\\.?", "Lendo a estrutura do banco de dados"},
    {"closing file, committing, and finishing\\.?", "Finalizando a cópia"},
    {"opened file .+", "Abrindo o arquivo de cópia"},
    {"transportable backup -- data in xdr format|backup file is compressed|backup version is \\d+",
     "Lendo o arquivo de cópia"},
    {"created database .+", "Criando o banco de dados"},
    {"committing metadata", "Gravando a estrutura do banco de dados"},
    {"creating indexes", "Criando os índices"},
    {"fixing views dbkey length|updating ownership of .+|adding missing privileges|adjusting system generators|"
     "fixing system generators",
     "Ajustando o banco de dados restaurado"},
    {"finishing, closing, and going home", "Finalizando a restauração"},
    {"adjusting the online and forced writes flags", "Ajustando os modos ONLINE e FORCED WRITES"},
};

// "  gbak: 50000 records written" becomes "50000 records written". The five characters of "gbak:"
// are cut, and the rest is trimmed again.
QString SemPrefixo(const QString &Linha)
{
    QString t = Linha.trimmed();
    if (t.startsWith(QLatin1String("gbak:"), Qt::CaseInsensitive))
        t = t.mid(5).trimmed();
    return t;
}

std::optional<QString> Traduzir(const QString &Linha)
{
    const QString t = SemPrefixo(Linha);
    // A blank line counts as unknown, so callers show their generic text.
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression registros(QStringLiteral("^(\\d+) records (written|restored)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // "50000 records restored" becomes "50.000 registros restaurados".
    if (const QRegularExpressionMatch m = registros.match(t); m.hasMatch())
        return Numero(m.captured(1)) + (m.captured(2).compare(QLatin1String("written"), Qt::CaseInsensitive) == 0
                                            ? QStringLiteral(" registros gravados")
                                            : QStringLiteral(" registros restaurados"));
    // Must run before Passos, whose finishing pattern does not accept the trailing byte count.
    static const QRegularExpression bytes(QStringLiteral("^closing file, committing, and finishing\\. (\\d+) bytes written$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = bytes.match(t); m.hasMatch())
        return QStringLiteral("Finalizando a cópia: %1 bytes gravados").arg(Numero(m.captured(1)));
    static const QRegularExpression dados(QStringLiteral("^(writing|restoring) data for table (.+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // "restoring data for table CLIENTES" becomes "Restaurando os dados da tabela CLIENTES". The
    // general pattern below would find no object type "data".
    if (const QRegularExpressionMatch m = dados.match(t); m.hasMatch())
        return (m.captured(1).compare(QLatin1String("writing"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Gravando")
                                                                                           : QStringLiteral("Restaurando")) +
               QStringLiteral(" os dados da tabela ") + m.captured(2);
    static const QRegularExpression visao(QStringLiteral("^table (.+) is a view$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = visao.match(t); m.hasMatch())
        return QStringLiteral("Restaurando a visão ") + m.captured(1);
    static const QRegularExpression indice(QStringLiteral("^activating and creating deferred index (.+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The index name is kept as the server wrote it.
    if (const QRegularExpressionMatch m = indice.match(t); m.hasMatch())
        return QStringLiteral("Criando o índice ") + m.captured(1);
    for (const TPasso &p : Passos) {
        // Built from the table on each call. The first step whose pattern matches the whole line
        // gives the text.
        const QRegularExpression padrao(QStringLiteral("^(?:%1)$").arg(QLatin1String(p.Padrao)),
                                        QRegularExpression::CaseInsensitiveOption);
        if (padrao.match(t).hasMatch())
            return QString::fromUtf8(p.Texto);
    }
    // "writing tables", "restoring index IX", "writing generator G value 0"...
    static const QRegularExpression objeto(QStringLiteral("^(writing|restoring) (.+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = objeto.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // Only "writing" gives "Gravando"; "restoring" gives "Restaurando".
    const QString verbo = m.captured(1).compare(QLatin1String("writing"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("Gravando ")
                              : QStringLiteral("Restaurando ");
    const QString resto = m.captured(2);
    // "writing tables" becomes "Gravando as tabelas". A plural step must equal the rest exactly.
    for (const TTipoObjeto &e : Etapas)
        if (resto.compare(QLatin1String(e.Ingles), Qt::CaseInsensitive) == 0)
            return verbo + QString::fromUtf8(e.Portugues);
    // "restoring index IX" becomes "Restaurando o índice IX". For "privilege for user U", the
    // first matching entry gives "as permissões do usuário U".
    for (const TTipoObjeto &o : Objetos) {
        const QString tipo = QLatin1String(o.Ingles) + u' ';
        if (!resto.startsWith(tipo, Qt::CaseInsensitive))
            continue;
        QString nome = resto.mid(tipo.size()).trimmed();
        // A generator's value is no name.
        static const QRegularExpression valor(QStringLiteral("\\s+value:?\\s+-?\\d+$"), QRegularExpression::CaseInsensitiveOption);
        // "writing generator G value 0" keeps only "G". A trailing "value: -5" is removed as well.
        nome.remove(valor);
        return verbo + QString::fromUtf8(o.Portugues) + u' ' + nome;
    }
    // The verb matched but no object type did, so the line is unknown.
    return std::nullopt;
}

} // namespace

namespace textos_gbak {

// The translation, or Generico when Traduzir finds none.
QString TextoExibido(const QString &Linha, const QString &Generico) { return Traduzir(Linha).value_or(Generico); }

// True exactly when Traduzir yields a text.
bool Conhecida(const QString &Linha) { return Traduzir(Linha).has_value(); }

void MostrarLinha(IProgressoBackup &P, const QString &Linha, const QString &Generico)
{
    // Only unknown lines reach the log, trimmed, with a "Servidor: " prefix. The window then shows
    // Generico in their place.
    const std::optional<QString> texto = Traduzir(Linha);
    if (!texto)
        if (const IArquivoLogPtr log = ArquivoLog())
            log->Informacao(QStringLiteral("Servidor: ") + Linha.trimmed());
    P.SetMensagem(texto.value_or(Generico));
}

} // namespace textos_gbak
