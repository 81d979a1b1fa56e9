// Outside text printed or shown: every control character replaced, lines and tabs kept.
#include "foundation/text/texto_externo.h"

#include <gtest/gtest.h>

namespace {

// Each case gives the input, then what TextoExternoSeguro and LinhaExternaSegura must return for
// it. CR LF, a lone CR and a lone LF each become one LF in the multi-line form and one space in
// the single-line form. A tab stays in both. Every other control character, NUL included, becomes
// U+FFFD. Accented letters and the dash pass unchanged.
TEST(TextoExterno, ControlCharactersAreReplacedLinesAndTabsStay)
{
    const struct
    {
        QString Texto, Linhas, Linha;
    } casos[] = {
        {QStringLiteral("Servidor ok"), QStringLiteral("Servidor ok"), QStringLiteral("Servidor ok")},
        {QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"), QStringLiteral("a b c d")},
        {QStringLiteral("\a\x1b[31mvermelho\x7f"), QStringLiteral("\uFFFD\uFFFD[31mvermelho\uFFFD"),
         QStringLiteral("\uFFFD\uFFFD[31mvermelho\uFFFD")},
        {QStringLiteral("a\u009b2Jb\u0085c"), QStringLiteral("a\uFFFD2Jb\uFFFDc"), QStringLiteral("a\uFFFD2Jb\uFFFDc")},
        {QString(QChar(0)) + QStringLiteral("x\ty"), QStringLiteral("\uFFFDx\ty"), QStringLiteral("\uFFFDx\ty")},
        {QStringLiteral("Atualização – versão 1.2"), QStringLiteral("Atualização – versão 1.2"),
         QStringLiteral("Atualização – versão 1.2")},
    };
    for (const auto &caso : casos) {
        // Labels any failure with the input text, so the failing case can be told apart from the
        // others.
        SCOPED_TRACE(caso.Texto.toStdString());
        EXPECT_EQ(TextoExternoSeguro(caso.Texto), caso.Linhas);
        EXPECT_EQ(LinhaExternaSegura(caso.Texto), caso.Linha);
    }
}

} // namespace
