#pragma once
// Path texts. Paths held in memory are native paths of the running OS; stored data
// (archive entries, published documents) keep Windows conventions, so the name helpers
// accept both separators.

#include <QString>

namespace caminhos {

QChar Separador();
// Joins two parts with exactly one separator between them.
QString Juntar(const QString &a, const QString &b);
QString IncluirSeparadorFinal(const QString &caminho);
QString ExcluirSeparadorFinal(const QString &caminho);
// The file name part: the text after the last '/' or '\'.
QString NomeArquivo(const QString &caminho);
// The extension of the file name part, with its dot; empty when there is none.
QString Extensao(const QString &caminho);
QString TrocarExtensao(const QString &caminho, const QString &extensao);
// The folder part, up to and including the last separator.
QString Diretorio(const QString &caminho);
bool Absoluto(const QString &caminho);
// An existing entry whose name differs only in letter case from the last part of
// `caminho`, or `caminho` itself when it exists or nothing matches.
QString ResolverSemCaixa(const QString &caminho);

} // namespace caminhos
