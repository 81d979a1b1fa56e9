// The customer record: cliente.kvi, the default record, the start of the customer data,
// the installed systems with their backups and the two one-row datasets.
#include "usuarios_teste.h"

#include "customer/cliente.h"
#include "customer/conjuntos_cliente.h"
#include "customer/dados_cliente.h"
#include "customer/teste_login.h"
#include "foundation/archive/backup_file.h"
#include "support/arquivos_teste.h"
#include "foundation/datas.h"
#include "foundation/errors.h"
#include "foundation/settings/configuracoes.h"
#include "systems/sistemas_especiais.h"

#include <QTemporaryDir>

namespace {

// Fixture that clears the current customer before and after each test and writes the
// CadastroPadrao settings the default record reads.
class Cliente : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        DefinirCliente(nullptr);
        TConfiguracoes config = Configuracoes();
        config.Gravar("CadastroPadrao", "NomeFantasia", "Casa do Software");
        config.Gravar("CadastroPadrao", "RazaoSocial", "Casa do Software Ltda");
        config.Gravar("CadastroPadrao", "CNPJ", "11222333000144");
        config.Gravar("CadastroPadrao", "Telefone", "(11) 5555-0000");
    }
    void TearDown() override
    {
        DefinirCliente(nullptr);
        UsuariosTeste::TearDown();
    }
    static QString CaminhoCliente() { return Caminho(TCliente::NomeArquivo()); }
};

TEST_F(Cliente, FileRoundTripKeepsOtherContentAndRewritesContractedSystems)
{
    // The file holds code 2 twice on different platforms, a code 777, a non-numeric code and an
    // element that is not a system; only the two code-2 entries, one per platform, are expected
    // back.
    Gravar("<cliente><extra>fica</extra><codigo>1234</codigo><razao_social>Alfa Ltda</razao_social>"
           "<sistemas_contratados><sistema><codigo>2</codigo><plataforma>Windows</plataforma></sistema>"
           "<sistema><codigo>2</codigo><plataforma>Nuvem</plataforma></sistema>"
           "<sistema><codigo>777</codigo><plataforma>Windows</plataforma></sistema>"
           "<sistema><codigo>x</codigo><plataforma>Windows</plataforma></sistema>"
           "<outro/></sistemas_contratados></cliente>",
           TCliente::NomeArquivo());
    TCliente cliente;
    EXPECT_EQ(cliente.Codigo(), 1234);
    EXPECT_EQ(cliente.RazaoSocial(), "Alfa Ltda");
    EXPECT_TRUE(cliente.NomeFantasia().isEmpty()) << "absent texts read empty";
    QStringList chaves;
    for (const ISistemaPtr &s : *cliente.SistemasContratados())
        chaves << s->Chave();
    EXPECT_EQ(chaves, QStringList({"2;2;LOCAL", "2;5;NUVEM"}));

    cliente.SetNomeFantasia("Alfa");
    // Removing the cloud entry and saving rewrites sistemas_contratados with just the Windows
    // entry, while extra stays.
    cliente.SistemasContratados()->Apagar(Sistema(2, ptNuvem));
    cliente.Salvar();
    const QDomElement raiz = Ler(TCliente::NomeArquivo()).documentElement();
    EXPECT_EQ(raiz.firstChildElement("extra").text(), "fica");
    QStringList ordem;
    for (QDomElement e = raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ordem << e.tagName();
    // CNPJ, nome_fantasia and telefone were absent from the file, yet Salvar writes them.
    EXPECT_EQ(ordem, QStringList({"extra", "codigo", "razao_social", "sistemas_contratados", "CNPJ", "nome_fantasia",
                                  "telefone"}))
        << "existing elements stay in place, missing ones are appended";
    EXPECT_EQ(raiz.firstChildElement("nome_fantasia").text(), "Alfa");
    const QDomElement contratados = raiz.firstChildElement("sistemas_contratados");
    EXPECT_EQ(contratados.childNodes().count(), 1);
    EXPECT_EQ(contratados.firstChildElement("sistema").firstChildElement("plataforma").text(), "Windows");
}

// A non-numeric code reads as 999 and the name is still read; with no codigo element the code is 0
// and the name is not read at all.
TEST_F(Cliente, CodeThatIsNotANumberReadsAs999AndWithoutCodeNothingIsRead)
{
    Gravar("<cliente><codigo>abc</codigo><razao_social>R</razao_social></cliente>", TCliente::NomeArquivo());
    EXPECT_EQ(TCliente().Codigo(), 999);
    EXPECT_EQ(TCliente().RazaoSocial(), "R");
    Gravar("<cliente><razao_social>R</razao_social></cliente>", TCliente::NomeArquivo());
    EXPECT_EQ(TCliente().Codigo(), 0);
    EXPECT_TRUE(TCliente().RazaoSocial().isEmpty());
}

// Bytes that are not a container read as code 0; after the default data is saved, the old bytes
// sit in ".danificado" and the new file reads 999.
TEST_F(Cliente, DamagedFileIsLoggedAndKeptAsideBeforeItIsReplaced)
{
    QFile f(CaminhoCliente());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("não é um contêiner");
    f.close();
    TCliente cliente;
    EXPECT_EQ(cliente.Codigo(), 0);
    cliente.UsarDadosPadrao();
    cliente.Salvar();
    EXPECT_TRUE(QFile::exists(CaminhoCliente() + ".danificado"));
    EXPECT_EQ(TCliente().Codigo(), 999);
}

TEST_F(Cliente, StartWithoutFilesTakesTheDefaultRecordAndNamesTheAdministratorAfterIt)
{
    // Only system 1 is installed, so the administrator gets psPermitido for 1 and psDesconhecido
    // for 2.
    Instalar(1);
    IniciarDadosCliente();
    ASSERT_TRUE(::Cliente());
    EXPECT_EQ(::Cliente()->Codigo(), 999);
    EXPECT_EQ(::Cliente()->RazaoSocial(), "Casa do Software Ltda");
    EXPECT_EQ(::Cliente()->CNPJ(), "11222333000144");
    EXPECT_EQ(ProvedorCliente().CodigoCliente(), 999);
    EXPECT_EQ(TCliente().Codigo(), 999) << "Atualizar saved the record";

    TUsuarios usuarios(Caminho());
    ASSERT_EQ(usuarios.Quantidade(), 1);
    const IUsuarioPtr adm = usuarios.PorIndice(0);
    // The administrator's name is the trade name upper-cased: "Casa do Software" becomes "CASA DO
    // SOFTWARE".
    EXPECT_EQ(adm->Nome(), "CASA DO SOFTWARE");
    EXPECT_TRUE(adm->Administrador());
    EXPECT_EQ(adm->PermissoesSistemas()->PorSistema(*Sistema(1))->Permissao(), psPermitido);
    EXPECT_EQ(adm->PermissoesSistemas()->PorSistema(*Sistema(2))->Permissao(), psDesconhecido);
}

TEST_F(Cliente, LoneUserIsRecreatedUnderTheTradeNameKeepingPasswordAndPermissions)
{
    // The lone user "Administrador" has password "chave", a due date, hours, theme 3 and a
    // permission list that denies system 3; the start must carry all but the name and theme over.
    TPermissoesSistemas permissoes;
    permissoes.Adicionar(Sistema(3), psNaoPermitido, true);
    {
        TUsuarios lista(Caminho());
        auto u = lista.Adicionar("Administrador", "chave", true, QDate(2030, 1, 1), QTime(6, 0), QTime(20, 0),
                                 &permissoes, false, true);
        u->SetTema(FTemas->Tema(3));
        lista.Salvar();
    }
    // The stored digest is read before the start so the recreated user can be compared with it.
    const QString senha = TUsuarios(Caminho()).PorIndice(0)->Senha();
    IniciarDadosCliente();
    TUsuarios lista(Caminho());
    ASSERT_EQ(lista.Quantidade(), 1);
    const IUsuarioPtr u = lista.PorIndice(0);
    EXPECT_EQ(u->Nome(), "CASA DO SOFTWARE");
    EXPECT_EQ(u->Senha(), senha) << "the stored digest is copied";
    EXPECT_TRUE(u->ChecarSenha("chave"));
    EXPECT_EQ(u->DataVencimento(), QDate(2030, 1, 1));
    EXPECT_EQ(u->HoraInicial(), QTime(6, 0));
    EXPECT_FALSE(u->SistemaPermitido(*Sistema(3)));
    EXPECT_EQ(u->Tema(), FTemas->Tema(0)) << "the theme goes back to id 0";
    // The recreated user is the very one the global list finds by the new name.
    EXPECT_EQ(Usuarios()->PorIndice(0), Usuarios()->PorNome("CASA DO SOFTWARE"));
}

TEST_F(Cliente, StartWithADamagedUsersFileGoesOnThenReportsIt)
{
    // A users file of junk: the start throws, yet the customer is set, the administrator is
    // created and the junk is kept in ".danificado".
    QFile f(Caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("lixo");
    f.close();
    EXPECT_ANY_THROW(IniciarDadosCliente());
    ASSERT_TRUE(::Cliente());
    EXPECT_TRUE(Usuarios()->PorNome("CASA DO SOFTWARE"));
    QFile guardado(Caminho() + ".danificado");
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), "lixo");
}

// A restart: the run's users and record go, the files stay.
void Reiniciar()
{
    DefinirUsuarios(nullptr);
    DefinirUsuarioAtual(nullptr);
    DefinirCliente(nullptr);
}

bool LoginAceito(const QString &nome)
{
    // Tries a login with an empty password at a fixed moment, so the result does not depend on the
    // clock.
    return TestarLogin(*Usuarios(), nome, QString(), QDateTime(QDate(2024, 1, 1), QTime(9, 0))).Aceito();
}

// No trade name (no setting, or an office found with an empty one) must never rename the
// lone administrator to a name no login can choose, at the second start or any later one.
TEST_F(Cliente, EmptyTradeNameNeverRenamesTheLoneUser)
{
    // Each case pairs a label with the lookup given to IniciarDadosCliente; the first case passes
    // an empty function.
    struct Caso {
        const char *nome;
        TCliente::TProcuraCliente procura;
    };
    const Caso casos[] = {
        {"no setting", {}},
        {"found office with a blank name", [](TCliente &c) { c.SetNomeFantasia("   "); }},
        {"found office with a code and no name",
         [](TCliente &c) {
             c.SetCodigo(1500);
             c.SetNomeFantasia(QString());
         }},
    };
    for (const Caso &caso : casos) {
        // Each case clears the trade-name setting and deletes the users and customer files, then
        // starts three times, so the first creation and the later starts are all checked.
        Configuracoes().Gravar("CadastroPadrao", "NomeFantasia", "");
        QFile::remove(Caminho());
        QFile::remove(CaminhoCliente());
        for (int inicio = 1; inicio <= 3; ++inicio) {
            Reiniciar();
            EXPECT_NO_THROW(IniciarDadosCliente(caso.procura)) << caso.nome;
            ASSERT_EQ(Usuarios()->Quantidade(), 1) << caso.nome << ", start " << inicio;
            EXPECT_EQ(Usuarios()->PorIndice(0)->Nome(), "ADMINISTRADOR") << caso.nome << ", start " << inicio;
            EXPECT_TRUE(LoginAceito("ADMINISTRADOR")) << caso.nome << ", start " << inicio;
        }
    }
}

// The customer file that does not parse, or holds another document, is kept aside and
// rebuilt like the users file; the start reports it naming the file, and the next start is
// clean (one root, nothing appended).
TEST_F(Cliente, UnreadableCustomerFileIsKeptAsideAndRebuilt)
{
    struct Caso {
        const char *nome;
        QByteArray xml;
    };
    const Caso casos[] = {
        {"does not parse", "<cliente><codigo>1234</codigo>"},
        {"another root", "<cliente_antigo><codigo>1234</codigo></cliente_antigo>"},
    };
    for (const Caso &caso : casos) {
        QFile::remove(CaminhoCliente());
        QFile::remove(CaminhoCliente() + ".danificado");
        {
            // Packed as the hub would, around bytes of our choosing.
            QTemporaryDir pasta;
            // The bytes are packed under the name cliente.xml into the customer file, so the
            // container opens but holds broken XML or another root.
            const QString copia = QDir(pasta.path()).filePath("cliente.xml");
            EscreverArquivo(copia, caso.xml);
            TBackupFile componente;
            ASSERT_TRUE(componente.Backup({copia}, CaminhoCliente())) << caso.nome;
        }
        QFile original(CaminhoCliente());
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        // An empty users file as well: the administrator must still be created.
        EscreverArquivo(Caminho(), QByteArray());

        Reiniciar();
        // The start must throw an Exception whose message names both the customer file and the
        // users file; not throwing is recorded as a failure.
        try {
            IniciarDadosCliente();
            ADD_FAILURE() << caso.nome << ": the failures are reported";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(CaminhoCliente())) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(Caminho())) << e.Message().toStdString();
        }
        // After the failed start the administrator exists under the trade name and can log in.
        EXPECT_TRUE(LoginAceito("CASA DO SOFTWARE")) << caso.nome;
        QFile guardado(CaminhoCliente() + ".danificado");
        ASSERT_TRUE(guardado.open(QIODevice::ReadOnly)) << caso.nome;
        // The kept-aside copy must hold exactly the packed bytes read before the start.
        EXPECT_EQ(guardado.readAll(), bytes) << caso.nome;

        // The second start must not throw and must leave a single cliente root with code 999.
        Reiniciar();
        EXPECT_NO_THROW(IniciarDadosCliente()) << caso.nome;
        const QDomDocument documento = Ler(TCliente::NomeArquivo());
        EXPECT_EQ(documento.documentElement().tagName(), "cliente") << caso.nome;
        EXPECT_TRUE(documento.documentElement().nextSiblingElement().isNull()) << caso.nome;
        EXPECT_EQ(::Cliente()->Codigo(), 999) << caso.nome;
        // The users file's kept-aside copy is removed, so the next case starts without it.
        QFile::remove(Caminho() + ".danificado");
    }
}

TEST_F(Cliente, InstalledSystemsBringTheirBackupsAndTheCloudCodeFollowsTheRecord)
{
    // System 2 is installed and the record has code 4321.
    Instalar(2);
    Gravar("<cliente><codigo>4321</codigo></cliente>", TCliente::NomeArquivo());
    TCliente cliente;
    cliente.CarregarSistemas(true, false);
    QStringList chaves;
    for (const ISistemaPtr &s : *cliente.SistemasInstalados())
        chaves << s->Chave();
    EXPECT_TRUE(chaves.contains("2;2;LOCAL"));
    // System 1 was not installed here, so its key must be absent.
    EXPECT_FALSE(chaves.contains("1;2;LOCAL"));
    ASSERT_GE(cliente.Backups()->Quantidade(), 1);
    // Every backup must list system 2 among its database systems.
    for (const IBackupSistemaPtr &b : *cliente.Backups()) {
        bool cobre = false;
        for (const ISistemaBancoDadosPtr &s : *b->Sistemas())
            cobre = cobre || s->Codigo() == 2;
        EXPECT_TRUE(cobre) << b->Rotulo().toStdString();
    }
    // The catalogue's DeDodoz system takes the record's code, 4321.
    EXPECT_EQ(std::dynamic_pointer_cast<TDeDodoz>(FCatalogo->DeDodoz())->CodigoCliente(), 4321);
}

TEST_F(Cliente, DatasetsShowTheFourDigitCodeAndValidateTypedDates)
{
    TConjuntoCliente conjunto;
    // Code 42 is padded to "0042"; 12345 has more than four digits and shows as is.
    conjunto.AtualizarDadosCliente(42, "Alfa Ltda", QDate(2024, 3, 9));
    EXPECT_EQ(conjunto.DS_CLIENTECOMPLETA(), "0042 - Alfa Ltda");
    EXPECT_EQ(conjunto.DT_DATA(), QDate(2024, 3, 9));
    conjunto.AtualizarDadosCliente(12345, "Beta", QDate(2025, 1, 1));
    EXPECT_EQ(conjunto.DS_CLIENTECOMPLETA(), "12345 - Beta");
    EXPECT_EQ(conjunto.DT_DATA(), QDate(2024, 3, 9)) << "the date is set only with the row";

    // 31/02 is no date, so the message comes back and the date stays; the blank mask "  /  /    "
    // clears the date with no message.
    EXPECT_EQ(conjunto.DefinirDataTexto("31/02/2024"), "Data inválida, digite novamente !");
    EXPECT_EQ(conjunto.DT_DATA(), QDate(2024, 3, 9));
    EXPECT_TRUE(conjunto.DefinirDataTexto("01/05/2024").isEmpty());
    EXPECT_EQ(conjunto.DT_DATA(), QDate(2024, 5, 1));
    EXPECT_TRUE(conjunto.DefinirDataTexto("  /  /    ").isEmpty());
    EXPECT_FALSE(conjunto.DT_DATA().isValid());

    TConjuntoUsuario usuario;
    // With "ana" as the current user, the user dataset shows the name upper-cased, "ANA".
    DefinirUsuarioAtual(std::make_shared<TUsuario>("ana", "", false, DataMaxima(), QTime(0, 0), QTime(23, 59, 59),
                                                   nullptr, false));
    usuario.AtualizarUsuario();
    EXPECT_EQ(usuario.DS_USUARIO(), "ANA");
}

} // namespace
