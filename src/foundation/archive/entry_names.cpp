#include "foundation/archive/entry_names.h"

#include "foundation/paths.h"

#include <QStringList>

namespace nomes_entrada {

namespace {
bool EhSeparador(QChar c) { return c == u'/' || c == u'\\'; }

// Splits a stored relative path into its parts; false when a part would climb out.
bool Partes(const QString &relativo, QStringList &partes)
{
    // Control characters make no sound file name (a cut container's junk shows them).
    for (const QChar c : relativo)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    QString atual;
    const auto fechar = [&]() {
        if (atual.isEmpty() || atual == QStringLiteral("."))
            ; // empty and current-folder parts add nothing
        else if (atual == QStringLiteral(".."))
            return false;
        else
            partes << atual;
        atual.clear();
        return true;
    };
    for (const QChar c : relativo) {
        if (EhSeparador(c)) {
            if (!fechar())
                return false;
        } else {
            atual += c;
        }
    }
    return fechar();
}
} // namespace

QString NomeArmazenado(const QString &caminhoAbsoluto)
{
    QString nome = caminhoAbsoluto;
#ifndef _WIN32
    if (nome.startsWith(u'/'))
        nome.prepend(QStringLiteral("z:"));
#endif
    nome.replace(u'/', u'\\');
    return nome.toLower();
}

bool CaminhoDestino(const QString &nome, const QString &pasta, bool caminhoCompleto, QString &destino)
{
    QStringList partes;
    if (pasta.isEmpty()) {
        // Back where it came from: the stored absolute name, drive letter dropped on POSIX.
        QString resto = nome, unidade;
        if (resto.size() >= 2 && resto[1] == u':') {
            unidade = resto.left(2);
            resto = resto.mid(2);
        }
        if (!Partes(resto, partes) || partes.isEmpty() || EhSeparador(nome.back()))
            return false;
        destino = caminhos::Separador() + partes.join(caminhos::Separador());
#ifdef _WIN32
        destino = unidade + destino;
#else
        Q_UNUSED(unidade);
#endif
        return true;
    }
    if (caminhoCompleto) {
        if (!Partes(nome.mid(3), partes) || partes.isEmpty() || EhSeparador(nome.back()))
            return false;
        destino = pasta + partes.join(caminhos::Separador());
        return true;
    }
    const QString arquivo = caminhos::NomeArquivo(nome);
    if (!Partes(arquivo, partes) || partes.size() != 1)
        return false;
    destino = pasta + arquivo;
    return true;
}

} // namespace nomes_entrada
