// The system lists built from the catalogue, reloads that merge, the built-in fallback.
#include "app/aplicacao.h"
#include "catalogo_teste.h"

#include "foundation/files/erros_arquivo.h"
#include "foundation/settings/configuracoes.h"
#include "platform/known_folders.h"
#include "databases/model/servidor_firebird.h"
#include "systems/catalogo_padrao.h"
#include "systems/sistema_banco_dados.h"
#include "systems/sistema_nuvem.h"

#include <QFileInfo>

namespace {

// Each test gets fresh image lists to hand to Inicializar.
class ListasSistemas : public CatalogoTeste
{
protected:
    TListasImagensSistemas FListas = TListasImagensSistemas::Criar();
};

// A cloud configuration stored for some codes, as the cloud subsystem would answer.
class NuvemConfigurada : public IProvedorNuvem
{
public:
    // Holds the codes that count as having a stored cloud configuration.
    explicit NuvemConfigurada(QList<int> codigos) : FCodigos(std::move(codigos)) {}
    void CarregarConfiguracoes() override {}
    // Returns a fake configuration with server "srv" for listed codes and null otherwise. The
    // cloud installation test relies on this to make code 2 installed and code 3 not.
    IConfiguracaoNuvemPtr ConfiguracaoNuvem(const ISistemaNuvem &Sistema) override
    {
        return FCodigos.contains(Sistema.Codigo()) ? std::make_shared<TConfiguracaoNuvemFalsa>(QStringLiteral("srv"))
                                                   : nullptr;
    }
    void Executar(ISistemaNuvem &, const IConfiguracaoNuvemPtr &) override {}
    IConfiguracaoNuvemPtr ConfiguracaoManual(const std::shared_ptr<ISistemaNuvem> &,
                                             const TDadosSistemaNuvem &) override
    {
        // Not used by these tests.
        return nullptr;
    }

private:
    QList<int> FCodigos;
};

// Keys come in list order, shaped as "code;platform;LOCAL" or "code;platform;NUVEM".
QStringList Chaves(const TSistemas &lista)
{
    QStringList chaves;
    for (const ISistemaPtr &s : lista)
        chaves << s->Chave();
    return chaves;
}

// Works for any list whose elements expose Codigo(), so local, database and cloud lists all share
// it.
template <class L> QList<int> Codigos(const L &lista)
{
    QList<int> codigos;
    for (const auto &s : lista)
        codigos << s->Codigo();
    return codigos;
}

// A system with a second database before its "principal" one.
QByteArray ProdutoComBanco(int codigo, const QString &rotulo, const QString &grupo)
{
    // Builds a row holding two databases: "Auxiliar" first, then "principal", which carries the
    // group and the backup file name. The tests use it to show which database row a system adopts.
    return Sistema(
        codigo, rotulo, QStringLiteral("Windows"),
        QStringLiteral("<bancos>") + Banco(QStringLiteral("Auxiliar"), QStringLiteral("AUX.FDB")) +
            Banco(QStringLiteral("principal"), rotulo + QStringLiteral(".FDB"),
                  QStringLiteral("<grupo>%1</grupo><backup><nome>%2.bck</nome></backup>").arg(grupo, rotulo)) +
            QStringLiteral("</bancos>"));
}

TEST_F(ListasSistemas, EachRowBecomesItsKindOfSystemAndWindowsOnesGetACloudCounterpart)
{
    Publicar(Documento({
        ProdutoComBanco(1, "KVDPessoal", ""),
        Sistema(7, "Lalur", "DOS"),
        Sistema(8, "DeDodoz", "Nuvem"),
        Sistema(9, "Portal", "Windows"),
        Sistema(11, "KVTrivenor", "Windows"),
        Sistema(114, "KVXML", "Windows", "<bancos>" + Banco("Principal", "KVXML.FDB") + "</bancos>"),
        ProdutoComBanco(20, "Fiscal", "Escrita"),
        Sistema(21, "Protocolo", "Windows"),
    }));
    TCatalogoSistemas catalogo;
    catalogo.Inicializar(FListas);
    // The origin must be the published file, not the built-in fallback.
    ASSERT_EQ(catalogo.Origem(), TOrigemCatalogo::Arquivo);

    // Each Windows row yields a LOCAL entry immediately followed by its NUVEM counterpart, except
    // 9. The DOS row 7 and the cloud row 8 yield one entry each.
    EXPECT_EQ(Chaves(*catalogo.Sistemas()),
              QStringList({"1;2;LOCAL", "1;5;NUVEM", "7;1;LOCAL", "8;5;NUVEM", "9;2;LOCAL", "11;2;LOCAL", "11;5;NUVEM",
                           "114;2;LOCAL", "114;5;NUVEM", "20;2;LOCAL", "20;5;NUVEM", "21;2;LOCAL", "21;5;NUVEM"}));
    // The local list holds the DOS system and the plain Windows ones. The database systems 1 and
    // 20 are left out even though they have LOCAL keys.
    EXPECT_EQ(Codigos(*catalogo.SistemasLocais()), QList<int>({7, 9, 11, 114, 20, 21}));
    // Only the two rows built by ProdutoComBanco become database systems. 114 has a database row
    // but stays a local system, as checked at 490.
    EXPECT_EQ(Codigos(*catalogo.SistemasBancosDados()), QList<int>({1, 20}));
    // Cloud entries are the Windows counterparts, including 1 and 20, plus the cloud-only row 8.
    EXPECT_EQ(Codigos(*catalogo.SistemasNuvem()), QList<int>({1, 8, 11, 114, 20, 21}));

    // Code 1 is built as the specialised TKVDPessoal type.
    EXPECT_TRUE(std::dynamic_pointer_cast<TKVDPessoal>(catalogo.SistemasBancosDados()->PorCodigo(1)));
    const auto kvdp = std::dynamic_pointer_cast<TSistemaBancoDados>(catalogo.SistemasBancosDados()->PorCodigo(1));
    // The two ProdutoComBanco systems have the same layout, yet code 1 adopts its principal row
    // and code 20 its first row.
    EXPECT_EQ(kvdp->DadosBanco().NomeBanco, QStringLiteral("KVDPessoal.FDB")) << "the principal row, not the first";
    const auto fiscal = std::dynamic_pointer_cast<TSistemaBancoDados>(catalogo.SistemasBancosDados()->PorCodigo(20));
    EXPECT_EQ(fiscal->DadosBanco().NomeBanco, QStringLiteral("AUX.FDB")) << "the first row of the code";
    // Code 114 is built as TKVXML, and the next line shows it does not expose a database
    // interface.
    EXPECT_TRUE(std::dynamic_pointer_cast<TKVXML>(catalogo.SistemasLocais()->PorCodigo(114)));
    EXPECT_FALSE(std::dynamic_pointer_cast<ISistemaBancoDados>(catalogo.SistemasLocais()->PorCodigo(114)));
    EXPECT_TRUE(std::dynamic_pointer_cast<TDeDodoz>(catalogo.DeDodoz()));
    EXPECT_EQ(std::dynamic_pointer_cast<TDeDodoz>(catalogo.DeDodoz())->CodigoCliente(), 999);
    // The hub accessors point at the same objects the local list holds.
    EXPECT_EQ(catalogo.Portal(), catalogo.SistemasLocais()->PorCodigo(9));
    EXPECT_EQ(catalogo.KVTrivenor(), catalogo.SistemasLocais()->PorCodigo(11));
    EXPECT_FALSE(catalogo.FerramentaAcesso()->Existe());

    // The cloud counterpart: no automatic inclusion, remote-desktop file named after the executable.
    const auto nuvem = std::dynamic_pointer_cast<TSistemaNuvem>(catalogo.SistemasNuvem()->PorCodigo(21));
    // The counterpart's platform is the cloud one, and its remote-desktop file takes the
    // executable's base name.
    EXPECT_EQ(nuvem->Plataforma(), ptNuvem);
    EXPECT_EQ(nuvem->NomeArquivoDesktopRemoto(), QStringLiteral("Protocolo.rdp"));
    // The same object is reachable through the full list by code and platform, and through the
    // cloud list by code or by exact label. Label lookup is case-sensitive, so "protocolo" finds
    // nothing.
    EXPECT_EQ(catalogo.Sistemas()->PorCodigo(21, ptNuvem), catalogo.SistemasNuvem()->PorCodigo(21));
    EXPECT_EQ(catalogo.SistemasNuvem()->PorRotulo(QStringLiteral("Protocolo")),
              catalogo.SistemasNuvem()->PorCodigo(21));
    EXPECT_FALSE(catalogo.SistemasNuvem()->PorRotulo(QStringLiteral("protocolo")));
    EXPECT_EQ(std::dynamic_pointer_cast<TDeDodoz>(catalogo.DeDodoz())->NomeArquivoDesktopRemoto(),
              QStringLiteral("DeDodoz.rdp"));
}

TEST_F(ListasSistemas, PrincipalRowsOfOneGroupFormOneBackupHoldingBothSystems)
{
    Publicar(Documento({
        ProdutoComBanco(2, "Fiscal", "Escrita"),
        ProdutoComBanco(3, "Contabil", "ESCRITA"),
        ProdutoComBanco(4, "Patrimonio", ""),
        ProdutoComBanco(1, "KVDPessoal", ""),
    }));
    TCatalogoSistemas catalogo;
    catalogo.Inicializar(FListas);
    // Reloading the same document must not add a second backup entry or a second member.
    catalogo.Recarregar(); // a reload adds no second entry nor a second member

    const TBackupsSistemas &backups = *catalogo.BackupsSistemas();
    // Three backups: Escrita holds 2 and 3 because their groups match ignoring case, and
    // Patrimonio and KVDPessoal each stand alone.
    ASSERT_EQ(backups.Quantidade(), 3);
    const IBackupSistemaPtr escrita = backups.PorRotulo(QStringLiteral("escrita"));
    ASSERT_TRUE(escrita);
    // The label is kept as written in the first row of the group, while PorRotulo finds it with
    // "escrita".
    EXPECT_EQ(escrita->Rotulo(), QStringLiteral("Escrita"));
    EXPECT_EQ(Codigos(*escrita->Sistemas()), QList<int>({2, 3}));
    EXPECT_EQ(escrita->NomeArquivoBCKPadrao(), QStringLiteral("Fiscal.bck")) << "the first row of the group";
    // The filter is the default name with "*" before the extension: "Fiscal.bck" becomes
    // "Fiscal*.bck".
    EXPECT_EQ(escrita->FiltroBackup(), QStringLiteral("Fiscal*.bck"));
    EXPECT_EQ(Codigos(*backups.PorRotulo(QStringLiteral("Patrimonio"))->Sistemas()), QList<int>({4}))
        << "an empty group is the system's label";
    EXPECT_EQ(Codigos(*backups.PorRotulo(QStringLiteral("KVDPessoal"))->Sistemas()), QList<int>({1}));
}

TEST_F(ListasSistemas, ReloadKeepsDroppedSystemsAndRefreshesHeldObjectsInPlace)
{
    Publicar(Documento({Sistema(2, "Fiscal", "Windows"), Sistema(3, "Contabil", "Windows")}));
    TCatalogoSistemas catalogo;
    catalogo.Inicializar(FListas);
    const ISistemaPtr fiscal = catalogo.Sistemas()->PorCodigo(2, ptWindows);
    const ISistemaPtr contabil = catalogo.Sistemas()->PorCodigo(3, ptWindows);
    const ISistemaPtr contabilNuvem = catalogo.Sistemas()->PorCodigo(3, ptNuvem);

    // The new document renames 2, drops 3 and adds 4.
    Publicar(Documento({Sistema(2, "Fiscal Novo", "Windows"), Sistema(4, "Folha", "Windows")}));
    ASSERT_TRUE(catalogo.Recarregar());

    // The reload updates the held object in place rather than replacing it, so pointers taken
    // before the reload see the new values.
    EXPECT_EQ(catalogo.Sistemas()->PorCodigo(2, ptWindows), fiscal) << "the same object";
    EXPECT_EQ(fiscal->Rotulo(), QStringLiteral("Fiscal Novo"));
    // The description, built by the test helper as label plus " descrito", follows the new label
    // as well.
    EXPECT_EQ(fiscal->Descricao(), QStringLiteral("Fiscal Novo descrito"));
    // The cloud counterpart of 2 picks up the new label too.
    EXPECT_EQ(catalogo.Sistemas()->PorCodigo(2, ptNuvem)->Rotulo(), QStringLiteral("Fiscal Novo"));
    EXPECT_EQ(catalogo.Sistemas()->PorCodigo(3, ptWindows), contabil) << "dropped, still held";
    EXPECT_EQ(catalogo.SistemasLocais()->PorCodigo(3), contabil);
    EXPECT_EQ(catalogo.SistemasNuvem()->PorCodigo(3), contabilNuvem);
    // The dropped code 3 keeps both its entries, and the new code 4 is appended with its
    // counterpart.
    EXPECT_EQ(Chaves(*catalogo.Sistemas()),
              QStringList({"2;2;LOCAL", "2;5;NUVEM", "3;2;LOCAL", "3;5;NUVEM", "4;2;LOCAL", "4;5;NUVEM"}));
}

TEST_F(ListasSistemas, FailedReloadLeavesTheListsAsTheyWere)
{
    Publicar(Documento({Sistema(2, "Fiscal", "Windows")}));
    TCatalogoSistemas catalogo;
    catalogo.Inicializar(FListas);

    // Row 6 loses its description, and the test expects that missing field to make the reload
    // throw.
    Publicar(Documento({Sistema(2, "Renomeado", "Windows"), Sistema(5, "Novo", "Windows"),
                        Sistema(6, "Quebrado", "Windows").replace("<descricao>Quebrado descrito</descricao>", "")}));
    EXPECT_THROW(catalogo.Recarregar(), ECatalogoSistemas);
    // The lists keep their two old entries and the old label, even though rows 2 and 5 were read
    // before the failure.
    EXPECT_EQ(catalogo.Sistemas()->Quantidade(), 2);
    EXPECT_EQ(catalogo.Sistemas()->PorCodigo(2, ptWindows)->Rotulo(), QStringLiteral("Fiscal"));
    // The tables, unlike the lists, keep the rows read before the failure.
    EXPECT_EQ(catalogo.Tabelas().Sistemas.size(), 2u) << "the rows read before the failure";

    // A package without the document: the held objects stay as they are.
    Arquivo(QStringLiteral("leia.txt"), "x");
    // A package holding only leia.txt: Recarregar returns false instead of throwing, and the lists
    // are untouched.
    Publicar(QByteArray());
    EXPECT_FALSE(catalogo.Recarregar());
    EXPECT_EQ(catalogo.Sistemas()->Quantidade(), 2);
}

TEST_F(ListasSistemas, StartUpFallsBackToTheBuiltInCatalogueOnlyWhenNoCatalogueWasRead)
{
    {
        // The run's catalogue, as start-up makes it.
        TCatalogoSistemas &catalogo = TAplicacao::Atual()->IniciarCatalogo(FListas);
        // Nothing was published, so start-up falls back to the built-in catalogue.
        EXPECT_EQ(catalogo.Origem(), TOrigemCatalogo::Padrao);
        // IniciarCatalogo registers its catalogue as the process-wide one that CatalogoSistemas()
        // returns.
        EXPECT_EQ(CatalogoSistemas(), &catalogo);
        EXPECT_EQ(catalogo.Sistemas()->Quantidade(), static_cast<int>(CatalogoPadrao().Sistemas.size()) + 8);
        EXPECT_EQ(catalogo.SistemasBancosDados()->Quantidade(), 5);
        EXPECT_TRUE(catalogo.BackupsSistemas()->PorRotulo(QStringLiteral("Escrita")));
        EXPECT_EQ(catalogo.BackupsSistemas()->PorRotulo(QStringLiteral("Escrita"))->Sistemas()->Quantidade(), 2);

        // Another catalogue in the same process (the command-line tool, a test) has rows of
        // its own and leaves the run's alone.
        Publicar(Documento({Sistema(2, "Fiscal", "Windows")}));
        // Records the run's row count so the second catalogue can be shown to read into its own
        // tables only.
        const size_t linhas = catalogo.Tabelas().Sistemas.size();
        TCatalogoSistemas outro;
        outro.Inicializar(TListasImagensSistemas::Criar());
        EXPECT_EQ(outro.Tabelas().Sistemas.size(), 1u);
        EXPECT_EQ(catalogo.Tabelas().Sistemas.size(), linhas);
        // Creating and initialising another catalogue does not replace the registered one.
        EXPECT_EQ(CatalogoSistemas(), &catalogo);
        // Removes the published file so the later steps start without a catalogue file.
        QFile::remove(CaminhoArquivoCatalogo());
    }
    // Shutting down unregisters the run's catalogue.
    TAplicacao::Atual()->Encerrar();
    EXPECT_EQ(CatalogoSistemas(), nullptr);

    // No "sistemas.xml" in the package: the built-in catalogue too.
    Arquivo(QStringLiteral("leia.txt"), "x");
    Publicar(QByteArray());
    {
        TCatalogoSistemas catalogo;
        catalogo.Inicializar(FListas);
        EXPECT_EQ(catalogo.Origem(), TOrigemCatalogo::Padrao);
    }

    // A failure of the file reaches start-up's caller and the log; the module keeps working
    // on the built-in catalogue, and a good file arriving later is picked up.
    Publicar(Documento({Sistema(2, "Fiscal", "Windows").replace("<rotulo>Fiscal</rotulo>", "")}));
    // The published row has lost its label.
    TCatalogoSistemas catalogo;
    // Inicializar throws, yet the catalogue stays usable on built-in data with FalhaArquivo set
    // and the full built-in count.
    EXPECT_THROW(catalogo.Inicializar(FListas), ECatalogoSistemas);
    EXPECT_EQ(catalogo.Origem(), TOrigemCatalogo::Padrao);
    EXPECT_TRUE(catalogo.FalhaArquivo());
    EXPECT_EQ(catalogo.Sistemas()->Quantidade(), static_cast<int>(CatalogoPadrao().Sistemas.size()) + 8);
    EXPECT_TRUE(catalogo.KVTrivenor()) << "the hub object exists from the module's creation";

    Publicar(Documento({Sistema(2, "Fiscal Novo", "Windows")}));
    // A later good file clears the failure flag, switches the origin to the file and applies its
    // rows.
    EXPECT_TRUE(catalogo.Recarregar());
    EXPECT_FALSE(catalogo.FalhaArquivo());
    EXPECT_EQ(catalogo.Origem(), TOrigemCatalogo::Arquivo);
    EXPECT_EQ(catalogo.Sistemas()->PorCodigo(2, ptWindows)->Rotulo(), QStringLiteral("Fiscal Novo"));
}

// A fresh install has no catalogue file: the built-in systems still get their panel
// pictures and tree icons, embedded in the program.
TEST_F(ListasSistemas, BuiltInCatalogueBringsItsEmbeddedPictures)
{
    TCatalogoSistemas catalogo;
    catalogo.Inicializar(FListas);
    ASSERT_EQ(catalogo.Origem(), TOrigemCatalogo::Padrao);
    int comImagem = 0;
    for (const ISistemaPtr &sistema : *catalogo.Sistemas()) {
        const int indice = sistema->IndiceImagem();
        // Only Windows entries that have a picture index are checked, so entries without a picture
        // are skipped.
        if (indice < 0 || sistema->Plataforma() != ptWindows)
            continue;
        ++comImagem;
        SCOPED_TRACE(sistema->Chave().toStdString());
        EXPECT_FALSE(FListas.PequenaLigada->Imagem(indice).isNull());
        EXPECT_FALSE(FListas.GrandeDesligada->Imagem(indice).isNull());
        // Tree icons sit at the entry's index shifted by kDeslocamentoIconeArvore.
        EXPECT_FALSE(FListas.Arvore->Imagem(indice + kDeslocamentoIconeArvore).isNull());
    }
    // Guards against the loop passing without checking anything.
    EXPECT_GT(comImagem, 0);
}

TEST_F(ListasSistemas, BuiltInDatabasePasswordComesFromTheSettingsFile)
{
    // Copies the built-in tables into the working tables; without a settings file, every password
    // is empty.
    CopiarCatalogoPadrao(TabelasCatalogo());
    ASSERT_FALSE(TabelasCatalogo().Bancos.empty());
    for (const TDadosBanco &banco : TabelasCatalogo().Bancos)
        EXPECT_EQ(banco.Senha, QString()) << "no settings file";

    // With SenhaPadrao set, every copied row takes it with user SYSDBA, while the constant tables
    // stay without a password, so the password is applied during the copy.
    Configuracoes().Gravar(QStringLiteral("BancoDados"), QStringLiteral("SenhaPadrao"), QStringLiteral("masterkey"));
    CopiarCatalogoPadrao(TabelasCatalogo());
    for (const TDadosBanco &banco : TabelasCatalogo().Bancos) {
        EXPECT_EQ(banco.Senha, QStringLiteral("masterkey"));
        EXPECT_EQ(banco.Usuario, QStringLiteral("SYSDBA"));
    }
    for (const TDadosBanco &banco : CatalogoPadrao().Bancos)
        EXPECT_EQ(banco.Senha, QString()) << "the constant tables hold none";
}

TEST_F(ListasSistemas, BuiltInCatalogueCarriesTheHubRowsAsGiven)
{
    const TDadosSistema &hub = DadosSistemaPadraoKVTrivenor();
    EXPECT_EQ(hub.CodigoSistema, 11);
    EXPECT_EQ(hub.Rotulo, QStringLiteral("KVTrivenor"));
    EXPECT_EQ(hub.Plataforma, ptWindows);
    EXPECT_EQ(hub.IndiceImagem, -1);
    EXPECT_EQ(hub.Executavel, QStringLiteral("KVTrivenor.exe"));
    EXPECT_TRUE(hub.InclusaoAutomatica);
    EXPECT_EQ(hub.NomeDownload, QStringLiteral("TrivenorWindows-WINDOWS"));
    QStringList janelas;
    for (const TDadosJanelaSistema &j : CatalogoPadrao().Janelas)
        if (j.CodigoSistema == 11)
            janelas << QStringLiteral("%1|%2|%3|%4").arg(j.Classe, j.Titulo).arg(j.Plataforma).arg(j.Atualizacao);
    EXPECT_EQ(janelas, QStringList({"TApplication|KVTrivenor|2|0", "TApplication|KV Trivenor|2|0",
                                    "TApplication|Instalador|2|1"}));
    // Every Windows system has the installer descriptor.
    for (const TDadosSistema &s : CatalogoPadrao().Sistemas) {
        if (s.Plataforma != ptWindows)
            continue;
        bool instalador = false;
        for (const TDadosJanelaSistema &j : CatalogoPadrao().Janelas)
            instalador |=
                j.CodigoSistema == s.CodigoSistema && j.Titulo == QLatin1String("Instalador") && j.Atualizacao;
        EXPECT_TRUE(instalador) << s.CodigoSistema;
    }
}

TEST_F(ListasSistemas, LocalSystemIsInstalledWithItsExecutableAndInstallationFiles)
{
    Publicar(Documento({Sistema(5, "Honorarios", "Windows",
                                "<arquivos_instalacao><arquivo><nome>honorarios.lic</nome></arquivo>"
                                "</arquivos_instalacao>"),
                        Sistema(6, "Protocolo", "Windows")}));
    TCatalogoSistemas catalogo;
    catalogo.Inicializar(FListas);
    const ISistemaLocalPtr honorarios = catalogo.SistemasLocais()->PorCodigo(5);
    // Before any file exists, the system is neither installed nor has an executable.
    EXPECT_FALSE(honorarios->Instalado());
    EXPECT_FALSE(honorarios->Executavel());
    honorarios->Executar(); // nothing to start: nothing happens

    // Installed later: seen at the next reload, licence file included.
    const QString exe = Instalar(QStringLiteral("Honorarios/Honorarios.exe"));
    const QString protocolo = Instalar(QStringLiteral("Protocolo/Protocolo.exe"));
    // The executable is found only after a reload.
    ASSERT_TRUE(catalogo.Recarregar());
    ASSERT_TRUE(honorarios->Executavel());
    EXPECT_EQ(honorarios->Executavel()->Caminho(), exe);
    // The catalogue asks for "honorarios.lic"; without it, the system is not counted as installed.
    EXPECT_FALSE(honorarios->Instalado()) << "the licence file is missing";
    const QString licenca = Instalar(QStringLiteral("Honorarios/Honorarios.lic"));
    // Instalado is re-evaluated on each call: adding or removing the licence changes it without a
    // reload.
    EXPECT_TRUE(honorarios->Instalado()) << "found without regard to letter case";
    QFile::remove(licenca);
    EXPECT_FALSE(honorarios->Instalado());
    // Protocolo asks for no installation files, so its executable alone makes it installed.
    EXPECT_TRUE(catalogo.SistemasLocais()->PorCodigo(6)->Instalado());
    // DataVersao is the executable's last-modified time.
    EXPECT_EQ(catalogo.SistemasLocais()->PorCodigo(6)->DataVersao(), QFileInfo(protocolo).lastModified());
}

TEST_F(ListasSistemas, CloudSystemIsInstalledOnlyWhenConfiguredOrItsRemoteDesktopFileExists)
{
    Publicar(Documento(
        {Sistema(2, "Fiscal", "Windows"), Sistema(3, "Contabil", "Windows"), Sistema(8, "DeDodoz", "Nuvem")}));
    TCatalogoSistemas catalogo;
    catalogo.Inicializar(FListas);
    // With no provider configuration and no remote-desktop file, no cloud entry counts as
    // installed.
    for (const ISistemaNuvemPtr &nuvem : *catalogo.SistemasNuvem())
        EXPECT_FALSE(nuvem->Instalado()) << nuvem->Chave().toStdString();

    // The provider configures only code 2, which makes that counterpart installed and leaves 3 and
    // the local 2 as they were.
    DefinirProvedorNuvem(std::make_shared<NuvemConfigurada>(QList<int>{2}));
    EXPECT_TRUE(catalogo.SistemasNuvem()->PorCodigo(2)->Instalado());
    EXPECT_FALSE(catalogo.SistemasNuvem()->PorCodigo(3)->Instalado());
    EXPECT_FALSE(catalogo.SistemasLocais()->PorCodigo(2)->Instalado()) << "the local one has no executable";

    // An older remote-desktop file installed after start-up counts from the next reload.
    Instalar(QStringLiteral("Contabil/Contabil.rdp"));
    Instalar(QStringLiteral("DeDodoz/DeDodoz.rdp"));
    const ISistemaNuvemPtr contabil = catalogo.SistemasNuvem()->PorCodigo(3);
    // The .rdp files count only after the reload, for a Windows counterpart and for the cloud-only
    // system alike.
    ASSERT_TRUE(catalogo.Recarregar());
    EXPECT_TRUE(contabil->Instalado());
    EXPECT_TRUE(catalogo.DeDodoz()->Instalado());
}

} // namespace

namespace {

// A solid square of the given side, so a single pixel tells which picture was loaded.
QImage Cor(int lado, const QColor &cor)
{
    QImage imagem(lado, lado, QImage::Format_RGB888);
    imagem.fill(cor);
    return imagem;
}

// A minimal row for code N: label "Sistema N", folder equal to the label, and executable
// "label.exe".
TDadosSistema DadosSistema(int codigo, TPlataforma plataforma, int indice)
{
    TDadosSistema dados;
    dados.CodigoSistema = codigo;
    dados.Rotulo = QStringLiteral("Sistema %1").arg(codigo);
    dados.Plataforma = plataforma;
    dados.IndiceImagem = indice;
    dados.Pasta = dados.Rotulo;
    dados.Executavel = dados.Rotulo + QStringLiteral(".exe");
    return dados;
}

// Answers the default configuration with the catalogue row it was given.
class NuvemManual : public IProvedorNuvem
{
public:
    void CarregarConfiguracoes() override {}
    IConfiguracaoNuvemPtr ConfiguracaoNuvem(const ISistemaNuvem &) override { return nullptr; }
    void Executar(ISistemaNuvem &, const IConfiguracaoNuvemPtr &) override {}
    // Records which system asked and answers a fake configuration carrying the row's server.
    IConfiguracaoNuvemPtr ConfiguracaoManual(const std::shared_ptr<ISistemaNuvem> &Sistema,
                                             const TDadosSistemaNuvem &Dados) override
    {
        FSistema = Sistema;
        return std::make_shared<TConfiguracaoNuvemFalsa>(Dados.Servidor);
    }
    // Public, so the test can check that the configuration was made for the system itself.
    std::shared_ptr<ISistemaNuvem> FSistema;
};

} // namespace

TEST_F(ListasSistemas, SettingTheImageIndexReloadsOnlyTheSmallPicturesAndKeepsTheIndex)
{
    // Replaces the environment's lists with fresh ones holding solid colours at indices 0 and 1:
    // the small pictures at 96 px and the large ones at 100 px.
    FAmbiente->Imagens = TListasImagensSistemas::Criar();
    const TListasImagensSistemas &listas = FAmbiente->Imagens;
    listas.PequenaDesligada->Armazenar(0, Cor(96, Qt::red));
    listas.PequenaLigada->Armazenar(0, Cor(96, Qt::darkRed));
    listas.GrandeDesligada->Armazenar(0, Cor(100, Qt::yellow));
    listas.PequenaDesligada->Armazenar(1, Cor(96, Qt::blue));
    listas.PequenaLigada->Armazenar(1, Cor(96, Qt::darkBlue));
    listas.GrandeDesligada->Armazenar(1, Cor(100, Qt::green));

    TSistema sistema(DadosSistema(2, ptWindows, 0), FAmbiente);
    ASSERT_EQ(sistema.ImagemOff().pixelColor(5, 5), QColor(Qt::red));
    // Switching to index 1 reloads only the small on and off pictures. The large picture stays the
    // index-0 yellow one, and IndiceImagem still reports 0.
    sistema.SetIndiceImagem(1);
    EXPECT_EQ(sistema.ImagemOff().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(sistema.ImagemOn().pixelColor(5, 5), QColor(Qt::darkBlue));
    EXPECT_EQ(sistema.ImagemOffGrande().pixelColor(5, 5), QColor(Qt::yellow)) << "the large pictures stay";
    EXPECT_EQ(sistema.IndiceImagem(), 0) << "the stored index stays";
}

TEST_F(ListasSistemas, MergingADatabaseSystemReplacesItsDatabaseListsWithTheOthersMembers)
{
    TDadosBanco banco;
    banco.CodigoSistema = 20;
    banco.NomeBanco = QStringLiteral("FISCAL.FDB");
    auto servidor = std::make_shared<TServidorFirebird>(gbdFirebird_2_5, QStringLiteral("SERVIDOR"), 3050, soWindows);
    auto guardado = std::make_shared<TSistemaBancoDados>(DadosSistema(20, ptWindows, -1), banco, FAmbiente);
    // The held system starts with one database and one additional point.
    guardado->BancosDados()->Adicionar(banco, servidor, QStringLiteral("C:\\Velho"), QStringLiteral("Antigo"), true);
    guardado->PontosAdicionais()->Adicionar(banco, 1234, 1, QStringLiteral("Filial"), QStringLiteral("C:\\Filial"),
                                            QStringLiteral("FILIAL"), 3050, soWindows, true);
    // Kept to prove that the merge reuses the same list object.
    const TBancosDadosPtr listaGuardada = guardado->BancosDados();

    auto novo = std::make_shared<TSistemaBancoDados>(DadosSistema(20, ptWindows, -1), banco, FAmbiente);
    const IBancoDadosPtr a =
        novo->BancosDados()->Adicionar(banco, servidor, QStringLiteral("C:\\Novo"), QStringLiteral("Novo"), true);
    const IBancoDadosPtr b =
        novo->BancosDados()->Adicionar(banco, servidor, QStringLiteral("D:\\Outro"), QStringLiteral("Outro"), true);

    // Atualizar fills the held system's existing list with the other system's members, a and b in
    // that order. It empties the additional points because the other system had none.
    guardado->Atualizar(novo);
    EXPECT_EQ(guardado->BancosDados(), listaGuardada) << "the list object stays, its members change";
    ASSERT_EQ(guardado->BancosDados()->Quantidade(), 2);
    EXPECT_EQ(guardado->BancosDados()->PorIndice(0), a);
    EXPECT_EQ(guardado->BancosDados()->PorIndice(1), b);
    EXPECT_EQ(guardado->PontosAdicionais()->Quantidade(), 0) << "the other had no additional points";
}

TEST_F(ListasSistemas, TheDefaultCloudConfigurationComesFromTheSystemsLastCloudRow)
{
    auto provedor = std::make_shared<NuvemManual>();
    DefinirProvedorNuvem(provedor);
    TDadosSistemaNuvem primeira;
    primeira.CodigoSistema = 21;
    primeira.Servidor = QStringLiteral("primeiro.exemplo");
    TDadosSistemaNuvem ultima = primeira;
    ultima.Servidor = QStringLiteral("ultimo.exemplo");
    TDadosSistemaNuvem outra = primeira;
    outra.CodigoSistema = 22;
    outra.Servidor = QStringLiteral("outro.exemplo");
    // Two cloud rows for code 21 and one for 22, so both the choice among rows and the filter by
    // code show.
    TabelasCatalogo().SistemasNuvem = {primeira, ultima, outra};

    auto sistema = std::make_shared<TSistemaNuvem>(DadosSistema(21, ptNuvem, -1), FAmbiente);
    // The default configuration takes the last row of the code, giving server "ultimo.exemplo".
    const IConfiguracaoNuvemPtr padrao = sistema->ConfiguracaoNuvemPadrao();
    ASSERT_TRUE(padrao);
    EXPECT_EQ(padrao->Servidor(), QStringLiteral("ultimo.exemplo"));
    EXPECT_EQ(provedor->FSistema, sistema) << "the configuration is made for the system itself";

    // Code 23 has no cloud row, so there is no default configuration.
    EXPECT_EQ(std::make_shared<TSistemaNuvem>(DadosSistema(23, ptNuvem, -1), FAmbiente)->ConfiguracaoNuvemPadrao(),
              nullptr)
        << "no cloud row for the code";
    // Resets the provider so later tests do not see this fake.
    DefinirProvedorNuvem(nullptr);
}
