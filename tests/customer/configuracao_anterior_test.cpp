// The import of the older per-drive configuration and the removal of its leftovers.
#include "usuarios_teste.h"

#include "customer/configuracao_anterior.h"
#include "foundation/errors.h"

namespace {

// Fixture that builds a fake drive under the test root and writes the XML data packets of the
// older configuration into it. The tests then hand the drive to the import and check what it left
// behind.
class ConfiguracaoAnterior : public UsuariosTeste
{
protected:
    // Returns the drive folder the import receives. Every path Escrever writes is relative to it,
    // so the expectations can check the same tree afterwards.
    QString Raiz() const { return FRaiz.Sub("drive"); }
    void Escrever(const QString &relativo, const QString &conteudo)
    {
        FRaiz.WriteFile("drive/" + relativo, conteudo.toUtf8());
    }
    // Builds one data packet. Each name in campos becomes a string FIELD, and each entry of linhas
    // becomes a ROW whose attributes are the entry's text as given. A row may leave out declared
    // fields, and the import has to cope with that.
    static QString Pacote(const QStringList &campos, const QStringList &linhas)
    {
        QString xml = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
        for (const QString &c : campos)
            xml += QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"string\" WIDTH=\"40\"/>").arg(c);
        xml += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
        for (const QString &l : linhas)
            xml += "<ROW " + l + "/>";
        return xml + "</ROWDATA></DATAPACKET>";
    }
    // The columns of the older users file. The last four are per-system flags, and a row may omit
    // any of them.
    static QStringList CamposUsuario()
    {
        return {"Usuario", "Senha", "ModificarSenha", "DataLimite", "HoraInicial", "HoraFinal", "ImpressaoBoleto",
                "KVDPessoal", "KVFiscal", "KVContabil", "KVPatrimonio"};
    }
};

TEST_F(ConfiguracaoAnterior, ImportsCustomerAndUsersThenRemovesTheLeftovers)
{
    // The installed set decides how a false flag is read. In the first test it becomes
    // psNaoPermitido on code 2 but stays psDesconhecido on code 3.
    Instalar(2);
    Escrever("KVI/TRIVENOR/Config.xml",
             Pacote({"CodigoCliente", "RazaoCliente", "CNPJ", "HabilitarSenha"},
                    {"CodigoCliente=\"1234\" RazaoCliente=\"Alfa Contabilidade Ltda\" CNPJ=\"12.345.678/0001-90\" "
                     "HabilitarSenha=\"TRUE\""}));
    // The stored password goes through the older cipher and is then HTML-escaped. The cipher can
    // produce characters that would otherwise break the XML attribute.
    const QString cifrada = TUsuario::Cifrar("segredo9").toHtmlEscaped();
    // Three rows. The first is imported as an administrator. The second has a name that is a
    // prefix of an existing user and a plain digit password. The third has an empty name, so it
    // must be skipped and the count stays at two.
    Escrever("KVI/TRIVENOR/usuario.xml",
             Pacote(CamposUsuario(),
                    {"Usuario=\"MARIA\" Senha=\"" + cifrada +
                         "\" ModificarSenha=\"TRUE\" DataLimite=\"31/12/2030\" HoraInicial=\"07:00:00\" "
                         "HoraFinal=\"19:00:00\" ImpressaoBoleto=\"FALSE\" KVDPessoal=\"TRUE\" KVFiscal=\"FALSE\" "
                         "KVContabil=\"FALSE\"",
                     "Usuario=\"JO\" Senha=\"480915\" ModificarSenha=\"FALSE\" DataLimite=\"1/2/2029\" "
                     "HoraInicial=\"08:00:00\" HoraFinal=\"12:00:00\" ImpressaoBoleto=\"TRUE\"",
                     "Usuario=\"\" Senha=\"x\" DataLimite=\"1/2/2029\" HoraInicial=\"08:00:00\" HoraFinal=\"12:00:00\""}));
    // The temporary file, the listed installer and the .ini are expected to be deleted. The user's
    // own text file beside the installer must survive.
    Escrever("KVI/TRIVENOR/temp/lixo.tmp", "x");
    Escrever("KVI/DOWNLOAD/KVFiscal/SetupKVFiscal.exe", "x");
    Escrever("KVI/DOWNLOAD/KVFiscal/meu.txt", "fica");
    Escrever("KVI/REMOTO/kvremoto.ini", "x");

    TUsuarios usuarios(Caminho());
    // Users present before the import. The imported administrator is expected to replace this
    // default one, and the second row is expected to update the existing user rather than add a
    // new one.
    usuarios.Adicionar("Administrador", "", true, QDate(9999, 12, 31), QTime(0, 0), QTime(23, 59, 59), nullptr, true,
                       true);
    usuarios.Adicionar("JOAO", "antiga", false, QDate(9999, 12, 31), QTime(0, 0), QTime(23, 59, 59), nullptr, false,
                       true);
    TCliente cliente;
    // Starting from default data shows that the import overwrote it. The freshly built TCliente
    // further down shows the new values were also saved.
    cliente.UsarDadosPadrao();
    ImportarConfiguracaoAnterior(Raiz(), usuarios, &cliente);

    EXPECT_EQ(cliente.Codigo(), 1234);
    EXPECT_EQ(cliente.RazaoSocial(), "Alfa Contabilidade Ltda");
    // The CNPJ is stored as digits only. Its dots, slash and dash are dropped.
    EXPECT_EQ(cliente.CNPJ(), "12345678000190");
    EXPECT_EQ(TCliente().Codigo(), 1234) << "the record was saved";

    TUsuarios lidos(Caminho());
    EXPECT_TRUE(lidos.UtilizaSenhas());
    // Names are kept in upper case, as the Atualizar check in the login tests shows, so this
    // lookup finds the default administrator added above if it were still there.
    EXPECT_FALSE(lidos.PorNome("ADMINISTRADOR")) << "an imported administrator replaces the default one";
    ASSERT_EQ(lidos.Quantidade(), 2) << "the nameless record is skipped";
    const IUsuarioPtr maria = lidos.PorNome("MARIA");
    ASSERT_TRUE(maria);
    EXPECT_TRUE(maria->ChecarSenha("segredo9"));
    EXPECT_TRUE(maria->Administrador());
    EXPECT_FALSE(maria->ImprimeBoleto());
    EXPECT_EQ(maria->DataVencimento(), QDate(2030, 12, 31));
    EXPECT_EQ(maria->HoraInicial(), QTime(7, 0));
    // Reads the stored permission of user u for the system with the given code. Sistema(codigo) is
    // dereferenced, so the code must exist in the catalogue.
    const auto permissao = [&](const IUsuarioPtr &u, int codigo) {
        return u->PermissoesSistemas()->PorSistema(*Sistema(codigo))->Permissao();
    };
    // Flags map to codes by column: KVDPessoal TRUE gives psPermitido on 1, and KVFiscal FALSE
    // gives psNaoPermitido on installed 2. KVContabil FALSE on 3 and the missing KVPatrimonio on 5
    // both stay psDesconhecido.
    EXPECT_EQ(permissao(maria, 1), psPermitido);
    EXPECT_EQ(permissao(maria, 2), psNaoPermitido) << "false on an installed system";
    EXPECT_EQ(permissao(maria, 3), psDesconhecido) << "false on a system not installed";
    EXPECT_EQ(permissao(maria, 5), psDesconhecido) << "a column the file does not have";
    // "JO" is the start of JOAO: the existing user is updated, with the older default password.
    const IUsuarioPtr joao = lidos.PorNome("JOAO");
    ASSERT_TRUE(joao);
    // The second row's digit password is stored as given, without the older cipher.
    EXPECT_TRUE(joao->ChecarSenha("480915"));
    EXPECT_EQ(joao->DataVencimento(), QDate(2029, 2, 1));
    EXPECT_EQ(joao->HoraFinal(), QTime(12, 0));
    EXPECT_TRUE(joao->ImprimeBoleto());
    EXPECT_EQ(permissao(joao, 1), psDesconhecido) << "an empty value adds nothing";

    // Removal also prunes folders that end up empty, which is why the whole TRIVENOR tree is gone.
    EXPECT_FALSE(QFile::exists(Raiz() + "/KVI/TRIVENOR")) << "files removed, empty folders too";
    EXPECT_FALSE(QFile::exists(Raiz() + "/KVI/REMOTO"));
    EXPECT_FALSE(QFile::exists(Raiz() + "/KVI/DOWNLOAD/KVFiscal/SetupKVFiscal.exe"));
    EXPECT_TRUE(QFile::exists(Raiz() + "/KVI/DOWNLOAD/KVFiscal/meu.txt")) << "only listed files go";
}

// An impossible month (13) raises EConvertError out of the import. No client is passed because no
// Config.xml is written. The users file still existing shows that cleanup only runs after a
// complete import.
TEST_F(ConfiguracaoAnterior, BadDateEndsTheImportAndKeepsTheOlderFiles)
{
    Escrever("KVI/TRIVENOR/usuario.xml",
             Pacote(CamposUsuario(), {"Usuario=\"ANA\" Senha=\"480915\" DataLimite=\"31/13/2030\" "
                                      "HoraInicial=\"08:00:00\" HoraFinal=\"12:00:00\""}));
    TUsuarios usuarios(Caminho());
    EXPECT_THROW(ImportarConfiguracaoAnterior(Raiz(), usuarios, nullptr), EConvertError);
    EXPECT_TRUE(QFile::exists(Raiz() + "/KVI/TRIVENOR/usuario.xml"));
}

} // namespace
