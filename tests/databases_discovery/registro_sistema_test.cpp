// Registry entries read through the emulation file of the local machine, in a root of
// the test's own.
#include "databases/model/servidor_firebird.h"
#include "databases/locations/conversoes.h"
#include "databases/locations/registro_sistema.h"
#include "platform/registry.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each test gets its own TempRoot, and the local machine's emulation file must live under it. The
// registry reads and writes of one test therefore see only that test's file.
class RegistroSistema : public ::testing::Test
{
protected:
    // Replaces the whole emulation file of the local machine.
    void Registro(const QByteArray &Conteudo)
    {
        const QString caminho =
            QString::fromStdString(platform::RegistryEmulationPath(platform::RegistryRoot::LocalMachine));
        // An ASSERT in a void helper returns from the helper, so nothing is written when the path
        // lies outside the root.
        ASSERT_TRUE(caminho.startsWith(FRaiz.Path())) << "re-rooted with the other known folders";
        // A fresh root lacks the folders that hold the emulation file, so they are created first.
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile arquivo(caminho);
        // Truncate replaces the whole file on each call, so a later call removes keys that an
        // earlier call wrote. The tests use this to delete a key.
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(Conteudo);
    }

    // Builds a reader for Chave that uses the same five value names in every test.
    static std::shared_ptr<TRegistroSistema> Leitor(const QString &Chave = QStringLiteral("KVFiscal"))
    {
        return std::make_shared<TRegistroSistema>(Chave, QStringLiteral("CaminhoBanco"), QStringLiteral("Porta"),
                                                  QStringLiteral("Servidor"), QStringLiteral("SistemaOperacional"),
                                                  QStringLiteral("TamanhoBackup"));
    }

    TempRoot FRaiz;
};

// Before any emulation file exists, the reader gives an empty path, port 0, soDesconhecido and a
// closed key. Once the file is written, the same reader opens the key on its next read.
TEST_F(RegistroSistema, AMissingKeyIsTriedAgainAtTheNextRead)
{
    const auto leitor = Leitor();
    EXPECT_EQ(leitor->CaminhoBanco(), QString());
    EXPECT_EQ(leitor->Porta(), 0);
    EXPECT_EQ(leitor->SistemaOperacional(), soDesconhecido);
    EXPECT_FALSE(leitor->ChaveAberta());

    // The system is installed while the hub runs.
    Registro("[Software\\Kavelin Zizavidadav\\KVFiscal]\r\n"
             "CaminhoBanco=C:\\Dados\\KV Fiscal,2024\\FDB\r\n"
             "Porta=3055\r\nServidor=srv-dados\r\nSistemaOperacional=LINUX\r\nTamanhoBackup=420\r\n");
    EXPECT_EQ(leitor->CaminhoBanco(), QStringLiteral("C:\\Dados\\KV Fiscal,2024\\FDB"))
        << "backslashes and commas are kept as written";
    EXPECT_TRUE(leitor->ChaveAberta());
    EXPECT_EQ(leitor->Porta(), 3055);
    EXPECT_EQ(leitor->Servidor(), QStringLiteral("srv-dados"));
    EXPECT_EQ(leitor->SistemaOperacional(), soLinux);
    EXPECT_EQ(leitor->TamanhoBackup(), 420);
    // CaminhoChave is a fixed path under Software that ends in the key passed to Leitor.
    EXPECT_EQ(leitor->CaminhoChave(), QStringLiteral("Software\\Kavelin Zizavidadav\\KVFiscal"));
}

TEST_F(RegistroSistema, ValuesReadAsWindowsReadsThem)
{
    // Key and value names in another letter case, a doubled separator, a version after
    // the system's name, a port that is not a number, a missing backup size.
    Registro("; written by the suite's installer\n"
             "[SOFTWARE\\kavelin zizavidadav\\\\KVPatrimonio]\n"
             "caminhobanco = /srv/firebird/dados \n"
             "PORTA=30 50\n"
             "servidor=\"192.168.0.10\"\n"
             "sistemaoperacional=Linux 5.1\n");
    const auto leitor = Leitor(QStringLiteral("KVPatrimonio"));
    // Key and value names match without regard to letter case, and a doubled backslash still
    // separates the parts of the key. Spaces around the value and the quotes around it are
    // dropped. "30 50" is not a number and "Linux 5.1" is not a system name, so both read as
    // unknown.
    EXPECT_EQ(leitor->CaminhoBanco(), QStringLiteral("/srv/firebird/dados"));
    EXPECT_EQ(leitor->Porta(), 0);
    EXPECT_EQ(leitor->Servidor(), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(leitor->SistemaOperacional(), soDesconhecido);
    EXPECT_EQ(leitor->TamanhoBackup(), 0);

    // The open key sees the values written later, and loses them when it is deleted.
    Registro("[Software\\Kavelin Zizavidadav\\KVPatrimonio]\nPorta=3050\nSistemaOperacional=windows\n");
    // The reader that already opened the key sees the rewritten values without being created
    // again.
    EXPECT_EQ(leitor->Porta(), 3050);
    EXPECT_EQ(leitor->SistemaOperacional(), soWindows);
    // The rewrite leaves only the key Outro, so KVPatrimonio is gone and the open reader falls
    // back to 0.
    Registro("[Software\\Kavelin Zizavidadav\\Outro]\n");
    EXPECT_EQ(leitor->Porta(), 0);
}

TEST_F(RegistroSistema, ParentKeysExistAndOtherRootsAreApart)
{
    // Writing one key makes every parent key exist too, whatever the letter case of the lookup.
    Registro("[Software\\Kavelin Zizavidadav\\KVFiscal]\nPorta=1\n");
    const auto maquina = platform::OpenRegistry(platform::RegistryRoot::LocalMachine, platform::RegistryView::Bits32);
    EXPECT_TRUE(maquina->KeyExists("Software\\Kavelin Zizavidadav"));
    EXPECT_TRUE(maquina->KeyExists("software"));
    // Only whole parts of the path count: a prefix of a part names no key.
    EXPECT_FALSE(maquina->KeyExists("Software\\Kavelin"));
    EXPECT_FALSE(maquina->KeyExists("Software/Kavelin Zizavidadav/KVFiscal")) << "\"/\" is no separator";
    // A sibling key that was never written cannot be opened, and OpenKeyReadOnly gives a null
    // result for it.
    EXPECT_FALSE(maquina->OpenKeyReadOnly("Software\\Kavelin Zizavidadav\\KVContabil"));
    // The CurrentUser root is apart from LocalMachine, so the key written above is not found
    // there.
    const auto usuario = platform::OpenRegistry(platform::RegistryRoot::CurrentUser, platform::RegistryView::Native);
    EXPECT_FALSE(usuario->KeyExists("Software\\Kavelin Zizavidadav\\KVFiscal"));
}

// Only the exact words linux and windows map to a system, in any letter case. Extra text, a
// leading space, an empty name or an abbreviation all give soDesconhecido.
TEST(SistemaOperacionalTexto, OnlyTheBareNamesInAnyCase)
{
    const std::pair<const char *, TSistemaOperacional> casos[] = {
        {"LINUX", soLinux},
        {"linux", soLinux},
        {"Windows", soWindows},
        {"WINDOWS", soWindows},
        {"Linux 5.1", soDesconhecido},
        {" Linux", soDesconhecido},
        {"", soDesconhecido},
        {"Win", soDesconhecido},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(StrToSistemaOperacional(QString::fromUtf8(texto)), esperado) << texto;
    // The reverse conversion names the unknown value "Desconhecido", and the name it gives soLinux
    // parses back to soLinux.
    EXPECT_EQ(TServidorFirebird::SistemaOperacionalToStr(soDesconhecido), QStringLiteral("Desconhecido"));
    EXPECT_EQ(StrToSistemaOperacional(TServidorFirebird::SistemaOperacionalToStr(soLinux)), soLinux);
}

// Adicionar finds entries by their key without regard to letter case. A repeated key with a last
// argument of false keeps the earlier value names. One with true replaces all five value names but
// keeps the first spelling of the key.
TEST(RegistrosSistemas, OneEntryPerKeyWithTheNamesOfTheLastDescription)
{
    TRegistrosSistemas lista;
    const auto primeiro = lista.Adicionar(QStringLiteral("KVFiscal"), QStringLiteral("A"), QStringLiteral("B"),
                                          QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"), true);
    const auto mantido = lista.Adicionar(QStringLiteral("kvfiscal"), QStringLiteral("X"), QStringLiteral("B"),
                                         QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"), false);
    EXPECT_EQ(mantido, primeiro);
    EXPECT_EQ(primeiro->ChaveCaminhoBanco(), QStringLiteral("A"));
    const auto atualizado = lista.Adicionar(QStringLiteral("KVFISCAL"), QStringLiteral("X"), QStringLiteral("Y"),
                                            QStringLiteral("Z"), QStringLiteral("W"), QStringLiteral("V"), true);
    EXPECT_EQ(atualizado, primeiro);
    EXPECT_EQ(lista.Quantidade(), 1);
    EXPECT_EQ(primeiro->ChavePrincipal(), QStringLiteral("KVFiscal")) << "the key stays";
    EXPECT_EQ(primeiro->ChaveCaminhoBanco(), QStringLiteral("X"));
    EXPECT_EQ(primeiro->ChaveTamanhoBackup(), QStringLiteral("V"));
    // Every call to RegistrosSistemas returns the same list.
    EXPECT_EQ(RegistrosSistemas(), RegistrosSistemas()) << "one list for the run";
}

} // namespace
