/*
 * Splits and joins path texts without touching the file system, taking '/' and '\' alike as
 * separators; only Absoluto and ResolverSemCaixa look beyond the text itself. UltimoSeparador is
 * the common step behind NomeArquivo, Diretorio and, through NomeArquivo, Extensao and
 * TrocarExtensao.
 */
#include "foundation/paths.h"

#include <QDir>
#include <QFileInfo>

namespace caminhos {

namespace {
bool EhSeparador(QChar c) { return c == u'/' || c == u'\\'; }

int UltimoSeparador(const QString &caminho)
{
    for (int i = caminho.size() - 1; i >= 0; --i)
        if (EhSeparador(caminho[i]))
            return i;
    return -1;
}
} // namespace

QChar Separador()
{
#ifdef _WIN32
    return u'\\';
#else
    return u'/';
#endif
}

QString IncluirSeparadorFinal(const QString &caminho)
{
    if (caminho.isEmpty() || EhSeparador(caminho.back()))
        return caminho;
    return caminho + Separador();
}

QString ExcluirSeparadorFinal(const QString &caminho)
{
    QString c = caminho;
    // Keeps at least one character, so "/" stays "/" instead of becoming empty, while "a//"
    // becomes "a".
    while (c.size() > 1 && EhSeparador(c.back()))
        c.chop(1);
    return c;
}

QString Juntar(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    // Leading separators of b are skipped, so Juntar("x/", "/y") gives "x/y"; an empty a returns b
    // as it is.
    int inicio = 0;
    while (inicio < b.size() && EhSeparador(b[inicio]))
        ++inicio;
    return IncluirSeparadorFinal(a) + b.mid(inicio);
}

// With no separator UltimoSeparador gives -1, so the whole text is the name.
QString NomeArquivo(const QString &caminho) { return caminho.mid(UltimoSeparador(caminho) + 1); }

QString Extensao(const QString &caminho)
{
    const QString nome = NomeArquivo(caminho);
    const int ponto = nome.lastIndexOf(u'.');
    // Only the name is searched, so "a.b/c" has no extension and "c.tar.gz" gives ".gz".
    return ponto < 0 ? QString() : nome.mid(ponto);
}

QString TrocarExtensao(const QString &caminho, const QString &extensao)
{
    const QString ext = Extensao(caminho);
    // With no extension nothing is cut and extensao is appended: ("a/x", ".ini") gives "a/x.ini".
    return caminho.left(caminho.size() - ext.size()) + extensao;
}

// With no separator, -1 + 1 is 0 and the folder part is empty.
QString Diretorio(const QString &caminho) { return caminho.left(UltimoSeparador(caminho) + 1); }

bool Absoluto(const QString &caminho) { return QDir::isAbsolutePath(caminho); }

QString ResolverSemCaixa(const QString &caminho)
{
    if (QFileInfo::exists(caminho))
        return caminho;
    const QString pasta = Diretorio(caminho);
    const QString nome = NomeArquivo(caminho);
    // An empty folder part means the current folder; the first case-insensitive match in entryList
    // order wins and keeps the folder text as given.
    const QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    const QStringList nomes = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &n : nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta + n;
    return caminho;
}

} // namespace caminhos
