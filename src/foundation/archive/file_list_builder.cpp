/*
 * Expands the caller's texts into the list of files to store. Montar feeds each text, in order, to
 * one Montador, whose Texto method drops the " /s" switch, lists the folder, and walks sub-folders
 * first by calling Texto again for each of them. Only then are the folder's own files matched
 * against the mask. FVistos, keyed by the lower-case path, is shared by every call, so one file
 * reached by two texts is stored once. FCaminhoAtual holds the folders on the current walk.
 */
#include "foundation/archive/file_list_builder.h"

#include "foundation/paths.h"
#include "platform/file_system.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QHash>
#include <QSet>

namespace lista_backup {

namespace {

class Montador
{
public:
    Montador(const QString &alvo, bool incremental)
        : FAlvo(alvo.isEmpty() ? QString() : QFileInfo(alvo).absoluteFilePath().toLower()), FIncremental(incremental)
    {
    }

    void Texto(QString texto)
    {
        // The switch is " /s" as its own word: on POSIX "/s" alone also starts folder names.
        static const QRegularExpression chave(QStringLiteral(R"(\s/s(\s|$))"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = chave.match(texto);
        const bool subpastas = m.hasMatch();
        if (subpastas)
            texto = texto.left(m.capturedStart()).trimmed();
        else
            texto = texto.trimmed();
        if (texto.isEmpty())
            return;
        const QString pasta = caminhos::Diretorio(texto);
        const QString mascara = caminhos::NomeArquivo(texto);
        // A text with no folder part, such as "*.txt", is resolved against the current directory.
        const QString pastaAbs = caminhos::IncluirSeparadorFinal(
            QFileInfo(pasta.isEmpty() ? QStringLiteral(".") : pasta).absoluteFilePath());

        std::vector<platform::FileEntry> entradas;
        // A folder that cannot be listed adds nothing and reports no error.
        if (!platform::ListDirectory(pastaAbs.toStdString(), entradas))
            return;
        if (subpastas)
            Subpastas(pastaAbs, mascara, entradas);
        // A text ending in a separator has an empty mask: its sub-folders are walked, but none of
        // its own files is taken.
        if (mascara.isEmpty())
            return;
        const std::string mascaraStd = mascara.toStdString();
        for (const platform::FileEntry &e : entradas) {
            if (e.directory || !platform::MatchesMask(e.name, mascaraStd))
                continue;
            const QString caminho = QFileInfo(pastaAbs + QString::fromStdString(e.name)).absoluteFilePath();
            const QString chave = caminho.toLower();
            if (chave == FAlvo)
                continue;
            // An exact repeat of a path already taken is skipped without being recorded. Only a
            // path that differs in letter case is kept as a collision, and each one is listed
            // once.
            if (const auto visto = FVistos.constFind(chave); visto != FVistos.cend()) {
                // Stored names ignore letter case: this file would replace the other one.
                if (*visto != caminho && !FColisoes.contains(caminho))
                    FColisoes << caminho;
                continue;
            }
            // Only files that pass this check go into FVistos. A file skipped here therefore does
            // not block a later file whose path differs only in letter case.
            if (FIncremental && !platform::ArchiveAttribute(caminho.toStdString()))
                continue;
            FVistos.insert(chave, caminho);
            FLista << caminho;
        }
    }

    QStringList Lista() const { return FLista; }
    QStringList Colisoes() const { return FColisoes; }

private:
    void Subpastas(const QString &pastaAbs, const QString &mascara, const std::vector<platform::FileEntry> &entradas)
    {
        // A folder reached twice (a link back up the tree) is walked once, so the walk ends.
        const QString real = QFileInfo(pastaAbs).canonicalFilePath();
        if (FCaminhoAtual.contains(real))
            return;
        FCaminhoAtual.insert(real);
        for (const platform::FileEntry &e : entradas) {
            if (!e.directory || e.hidden || e.system)
                continue;
            Texto(pastaAbs + QString::fromStdString(e.name) + caminhos::Separador() + mascara + QStringLiteral(" /s"));
        }
        // Only the folders on the current descent block a revisit. A folder reached again by a
        // separate branch is walked again, and FVistos drops the files it already took.
        FCaminhoAtual.remove(real);
    }

    QString FAlvo;
    bool FIncremental;
    QStringList FLista;
    QHash<QString, QString> FVistos; // lower-case path -> the path taken
    QStringList FColisoes;
    QSet<QString> FCaminhoAtual;
};

} // namespace

QStringList Montar(const QStringList &textos, const QString &alvo, bool incremental, QStringList *colisoesCaixa)
{
    Montador m(alvo, incremental);
    for (const QString &t : textos)
        m.Texto(t);
    if (colisoesCaixa)
        *colisoesCaixa = m.Colisoes();
    return m.Lista();
}

} // namespace lista_backup
