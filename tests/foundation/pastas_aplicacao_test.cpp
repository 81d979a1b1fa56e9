/*
 * Checks that after ConfigurarPastasAplicacao under a temporary root, each application folder has
 * its expected path below that root. Only the common data, vendor data, application data and temp
 * folders exist on disk; the program, FDB and KVDPessoal folders are only named. The user temp
 * folder is the root's tmp.
 */
#include "foundation/files/pastas_aplicacao.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFileInfo>
#include "impressao_teste.h"

#include <gtest/gtest.h>

TEST(PastasAplicacao, BuiltUnderTheRootAndOnlyDataAndTempCreated)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    const QString fab = QStringLiteral("Kavelin Zizavidadav");
    // Each case pairs a folder with its expected path and whether setup creates it. The 32-bit
    // variants sit under opt/x86.
    const struct
    {
        IDiretorioPtr pasta;
        QString esperado;
        bool criada;
    } casos[] = {
        {DiretorioProgramas(), raiz.Sub("opt"), false},
        {DiretorioProgramas32(), raiz.Sub("opt/x86"), false},
        {DiretorioFabricante(), raiz.Sub("opt/" + fab), false},
        {DiretorioFabricante32(), raiz.Sub("opt/x86/" + fab), false},
        {DiretorioFDB(), raiz.Sub("opt/" + fab + "/FDB"), false},
        {DiretorioFDB32(), raiz.Sub("opt/x86/" + fab + "/FDB"), false},
        {DiretorioDadosComuns(), raiz.Sub("var/lib"), true},
        {DiretorioDadosFabricante(), raiz.Sub("var/lib/" + fab), true},
        {DiretorioDadosAplicacao(), raiz.Sub("var/lib/" + fab + "/KVTrivenor"), true},
        {DiretorioDadosKVDPessoal(), raiz.Sub("var/lib/" + fab + "/KVDPessoal"), false},
        {DiretorioTemporario(), raiz.Sub("var/lib/" + fab + "/KVTrivenor/Temp"), true},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(c.pasta);
        EXPECT_EQ(c.pasta->Caminho(), c.esperado);
        EXPECT_EQ(c.pasta->Existe(), c.criada) << c.esperado.toStdString();
    }
    EXPECT_EQ(PastaTemporariaUsuario(), raiz.Sub("tmp"));
}
