// The chat client's parameters and place, and the launcher's search and start.
#include "apoio_assistencia.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "support/arquivos_teste.h"
#include "support/assistencia/kv_chat.h"
#include "support/assistencia/zi_rudivi.h"
#include "support/temp_root.h"
#include "systems/provedores_sistemas.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes the recording program's bytes at the given path and adds the owner and user execute bits,
// so that Existe finds the file and Executar can start it.
void InstalarPrograma(const QString &Caminho)
{
    EscreverArquivo(Caminho, BytesProgramaRegistro());
    QFile::setPermissions(Caminho, QFile::permissions(Caminho) | QFile::ExeOwner | QFile::ExeUser);
}

class Assistencia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        FRelatorio = FRaiz.Sub(QStringLiteral("iniciado.txt"));
        // From here on, any program the tests start writes its arguments into FRelatorio, which
        // ArgumentosRegistrados reads back; if no file appears, nothing was started.
        RegistrarEm(FRelatorio);
    }
    void TearDown() override { ParaDeRegistrar(); }

    TempRoot FRaiz;
    QString FRelatorio;
};

TEST(KVChatParametros, QuotedAddressAndBounds)
{
    struct Caso {
        QString endereco;
        TPosicionamento posicao;
        QString esperado;
    };
    // Worked cases: an origin of 0,0 or -5,-5 drops the position and keeps only width and height,
    // while 0,7 keeps all four numbers because one coordinate is above zero; a single quote inside
    // the address is doubled, as in o''brien.
    const Caso casos[] = {
        {"http://s/chat?c=1", {20, 20, 600, 700}, "--url='http://s/chat?c=1' --posicionamento='20,20,600,700'"},
        {"http://s/chat", {0, 0, 600, 700}, "--url='http://s/chat' --posicionamento='600,700'"},
        {"http://s/chat", {0, 7, 300, 400}, "--url='http://s/chat' --posicionamento='0,7,300,400'"},
        {"http://s/chat", {-5, -5, 300, 400}, "--url='http://s/chat' --posicionamento='300,400'"},
        {"http://s/o'brien", {0, 0, 1, 2}, "--url='http://s/o''brien' --posicionamento='1,2'"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TKVChat::Parametros(c.endereco, c.posicao), c.esperado) << c.endereco.toStdString();
}

TEST_F(Assistencia, ChatStartsFromTheDataFolderWithItsParameters)
{
    const auto url = std::make_shared<TURL>(QStringLiteral("http://127.0.0.1/chat.html?cliente=2718"));
    TKVChat ausente(url, {20, 20, 600, 700});
    EXPECT_FALSE(ausente.Existe());
    // The path is reported even while the program is absent, and it is always the KVChat folder
    // under the application data folder.
    EXPECT_EQ(ausente.Caminho(), caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), "KVChat/KVChat.exe"));

    InstalarPrograma(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), "KVChat/KVChat.exe"));
    TKVChat chat(url, {20, 20, 600, 700});
    ASSERT_TRUE(chat.Existe());
    EXPECT_GT(chat.Executar(), 32u);
    EXPECT_EQ(ArgumentosRegistrados(FRelatorio),
              (QStringList{"--url='http://127.0.0.1/chat.html?cliente=2718'", "--posicionamento='20,20,600,700'"}));
}

TEST_F(Assistencia, LauncherIsFoundInTheMakersFolderAndGetsTheCode)
{
    TZIRudivi ausente;
    EXPECT_FALSE(ausente.Existe());
    EXPECT_TRUE(ausente.Caminho().isEmpty());
    // With no launcher found, Caminho is empty and Executar(12) must neither throw nor start
    // anything; the missing report file proves the second part.
    ausente.Executar(12); // nothing to start, nothing raised
    EXPECT_FALSE(QFile::exists(FRelatorio));

    InstalarZIRudivi();
    // InstalarZIRudivi alone does not make the factory find a tool; only the executable at the
    // maker's folder path below does.
    EXPECT_FALSE(CriarFerramentaAcesso()->Existe());

    const QString caminho =
        caminhos::Juntar(DiretorioFabricante()->Caminho(), QStringLiteral("KVTrivenor/ZIRudivi/ZIRudivi.exe"));
    InstalarPrograma(caminho);
    const IFerramentaAcessoPtr lancador = CriarFerramentaAcesso();
    ASSERT_TRUE(lancador->Existe());
    // Casting the reference throws std::bad_cast if the factory returned some other tool type, so
    // this also checks which class was chosen.
    EXPECT_EQ(dynamic_cast<TZIRudivi &>(*lancador).Caminho(), caminho);
    lancador->Executar(22);
    // The code given to Executar arrives as the program's single argument, written in decimal.
    EXPECT_EQ(ArgumentosRegistrados(FRelatorio), QStringList{"22"});
}

} // namespace
