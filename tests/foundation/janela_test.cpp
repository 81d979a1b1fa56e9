#include "foundation/files/janela.h"
#include "janela_real.h"
#include "impressao_teste.h"

#include <gtest/gtest.h>


TEST(Janela, PlaceholdersReplacedEveryOccurrenceCaseSensitively)
{
    EXPECT_EQ(TJanela::TituloCliente("Sistema {CodigoCliente}-{RazaoSocialCliente}", 42, "ACME Ltda", "srv"),
              "Sistema 42-ACME Ltda");
    EXPECT_EQ(TJanela::TituloCliente("{ServidorRemoto} {ServidorRemoto} {codigocliente}", 1, "", "srv01"),
              "srv01 srv01 {codigocliente}");
    EXPECT_EQ(TJanela::TituloVersao("Instalação {DescricaoVersao} de {DataVersao}", "5.13", QDate(2024, 3, 9)),
              QStringLiteral("Instalação 5.13 de 09/03/2024"));
}

TEST(Janela, FocarOnAWindowNeverFoundReturnsFalseAndLeavesTheActiveWindow)
{
    // The display is shared with other test programs running beside this one, so another
    // program may change the active window meanwhile: a change counts only when it shows in
    // three attempts in a row.
    bool ativaMantida = false;
    for (int tentativa = 0; tentativa < 3 && !ativaMantida; ++tentativa) {
        const platform::WindowHandle antes = platform::ActiveWindow();
        TJanela janela("KvClasseInexistente", "Titulo {CodigoCliente}");
        EXPECT_FALSE(janela.Procurar());
        EXPECT_FALSE(janela.Focar());
        EXPECT_FALSE(janela.Focar(1, "x", "y"));
        EXPECT_FALSE(janela.Focar("v", QDate(2024, 1, 1)));
        EXPECT_EQ(janela.Handle(), 0u);
        ativaMantida = platform::ActiveWindow() == antes;
    }
    EXPECT_TRUE(ativaMantida);
}

TEST(Janela, FindsARealWindowByTemplateAndRemembersItsHandle)
{
    if (!JanelaReal::TemDisplay())
        GTEST_SKIP() << "no X display";
    JanelaReal real("KvFilesTeste", QStringLiteral("Sistema 42 - Açúcar Ltda"));
    ASSERT_NE(real.Handle(), 0u);

    TJanela janela("KvFilesTeste", "Sistema {CodigoCliente} - {RazaoSocialCliente}");
    EXPECT_FALSE(janela.Procurar()) << "the template itself is not the title";
    EXPECT_FALSE(janela.Procurar(43, QStringLiteral("Açúcar Ltda"), ""));
    EXPECT_EQ(janela.Handle(), 0u);
    EXPECT_TRUE(janela.Procurar(42, QStringLiteral("Açúcar Ltda"), ""));
    EXPECT_EQ(janela.Handle(), real.Handle());
    EXPECT_TRUE(janela.Focar(42, QStringLiteral("Açúcar Ltda"), ""));
    EXPECT_EQ(platform::ActiveWindow(), real.Handle());

    // Not found now, but the handle found before is still used.
    janela.SetTitulo("Outro titulo");
    EXPECT_FALSE(janela.Procurar());
    EXPECT_EQ(janela.Handle(), real.Handle());
    EXPECT_TRUE(janela.Focar());
}
