// The catalogue package read into the tables and the picture lists, real packages on disk.
#include "catalogo_teste.h"

#include "foundation/documents/erros_documento.h"
#include "foundation/files/erros_arquivo.h"
#include "systems/leitor_catalogo.h"

#include <QFileInfo>

namespace {

class LeitorCatalogo : public CatalogoTeste
{
protected:
    // Each call builds a new reader over the fixture's tables and FListas and loads the package at
    // its fixed path. It returns the reader's result: false when there is no package or no
    // document in it.
    bool Ler()
    {
        TLeitorCatalogo leitor(TabelasCatalogo(), FListas);
        return leitor.Carregar(CaminhoPacote());
    }
    // The message of the failure a load raises ("" when it raised none).
    template <class E>
    QString Falha()
    {
        // This returns an empty string when the load raises nothing. An exception of any other
        // type propagates and fails the test.
        try {
            Ler();
        } catch (const E &e) {
            return e.Message();
        }
        return {};
    }

    // The picture lists are kept across loads inside one test, which the cases in a loop rely on.
    TListasImagensSistemas FListas = TListasImagensSistemas::Criar();
};

TEST_F(LeitorCatalogo, ReadsEveryTableInDocumentOrderWithTheImplementersDefaults)
{
    // Five janela elements give four rows. "SIM" reads as true for atualizacao, while "s" reads as
    // false.
    const QString janelas = QStringLiteral(
        "<janelas>"
        "<janela><classe>TfrmA</classe><titulo>A</titulo></janela>"                                    // first: Desconhecida, false
        "<janela><classe>TApplication</classe><titulo>Instalador</titulo><plataforma>windows</plataforma>"
        "<atualizacao>SIM</atualizacao></janela>"
        "<janela><classe>TfrmSemTitulo</classe></janela>"                                             // no row
        "<janela><classe>kvnuvem</classe><titulo>{RazaoSocialCliente} - A</titulo></janela>"           // takes Windows, true
        "<janela><classe>TfrmB</classe><titulo>B</titulo><plataforma>Nuvem</plataforma><atualizacao>s</atualizacao>"
        "</janela>"
        "</janelas>");
    // Of the three arquivo elements, only " licenca.lic" becomes a row. The blank name and the
    // empty element are skipped.
    const QString arquivos = QStringLiteral(
        "<arquivos_instalacao><arquivo><nome>  </nome></arquivo><arquivo><nome> licenca.lic</nome></arquivo>"
        "<arquivo/></arquivos_instalacao>");
    // These are three databases of system 7. The second has a filter but no backup name, and the
    // third writes the manager's version in lower case, which does not match.
    const QString bancos = QStringLiteral("<bancos>%1%2%3</bancos>")
                               .arg(Banco(QStringLiteral("Principal"), QStringLiteral("A.FDB"),
                                          QStringLiteral("<grupo>Escrita</grupo><backup><nome>KVEscrita.bck</nome>"
                                                         "<tamanho>120</tamanho></backup>"
                                                         "<registro><principal>Software\\K\\A</principal>"
                                                         "<caminho_banco>Caminho</caminho_banco><porta>Porta</porta>"
                                                         "<servidor>Servidor</servidor><sistema_operacional>SO"
                                                         "</sistema_operacional><tamanho_backup>T</tamanho_backup>"
                                                         "</registro><tabela_cliente><nome>ESCRITORIO</nome>"
                                                         "<coluna_cliente>CD_ESCRITORIO</coluna_cliente>"
                                                         "<coluna_ponto_adicional>CD_PONTO</coluna_ponto_adicional>"
                                                         "</tabela_cliente>")),
                                    Banco(QStringLiteral("Auxiliar"), QStringLiteral("AUX.FDB"),
                                          QStringLiteral("<backup><filtro>Aux*.bck</filtro></backup>"
                                                         "<arquivo_inicializacao><diretorio>A</diretorio><nome>A.ini"
                                                         "</nome><secao>Banco</secao><caminho_banco>C</caminho_banco>"
                                                         "<porta>P</porta><servidor>S</servidor><sistema_operacional>O"
                                                         "</sistema_operacional><tamanho_backup>B</tamanho_backup>"
                                                         "</arquivo_inicializacao>")),
                                    Banco(QStringLiteral("Terceiro"), QStringLiteral("T.FDB"),
                                          QStringLiteral("<tabela_cliente><nome>T; DROP</nome>"
                                                         "<coluna_cliente>C</coluna_cliente></tabela_cliente>"))
                                        .replace(QStringLiteral("Firebird 2.5"), QStringLiteral("firebird 2.5")));
    // The port "x" is not a number, so it reads as 0, as checked below.
    const QString nuvem = QStringLiteral(
        "<nuvem><configuracoes><servidor>nuvem.exemplo</servidor><porta>x</porta><aplicacao>A</aplicacao>"
        "<dominio>DOM</dominio></configuracoes></nuvem>");
    // Beta's platform "3" reads as ptWeb. The unknown "<outro/>" element is passed over, and
    // Gama's code "nove" reads as 0 with an empty description.
    Publicar(Documento({
        Sistema(7, QStringLiteral("Alfa"), QStringLiteral("Windows"),
                QStringLiteral("<atualizacao><grupo>G</grupo><nome>AlfaWindows</nome>"
                               "<inclusao_automatica>SIM</inclusao_automatica>"
                               "<versao_minima><major>1</major></versao_minima></atualizacao>") +
                    janelas + arquivos + bancos + nuvem),
        Sistema(8, QStringLiteral("Beta"), QStringLiteral("3"),
                QStringLiteral("<atualizacao><inclusao_automatica>s</inclusao_automatica></atualizacao>"
                               "<bancos>%1</bancos>")
                    .arg(Banco(QStringLiteral("Principal"), QStringLiteral("B.FDB")))),
        "<outro/>",
        Sistema(9, QStringLiteral("Gama"), QStringLiteral("dos"))
            .replace("<descricao>Gama descrito</descricao>", "<descricao></descricao>")
            .replace("<codigo>9</codigo>", "<codigo>nove</codigo>"),
    }));

    ASSERT_TRUE(Ler());
    const TTabelasCatalogo &t = TabelasCatalogo();

    ASSERT_EQ(t.Sistemas.size(), 3u);
    const TDadosSistema &alfa = t.Sistemas[0];
    EXPECT_EQ(alfa.CodigoSistema, 7);
    EXPECT_EQ(alfa.Plataforma, ptWindows);
    EXPECT_EQ(alfa.Descricao, QStringLiteral("Alfa descrito"));
    EXPECT_EQ(alfa.Pasta, QStringLiteral("Alfa"));
    EXPECT_EQ(alfa.Executavel, QStringLiteral("Alfa.exe"));
    EXPECT_EQ(alfa.Parametro, QStringLiteral("-p 7"));
    EXPECT_EQ(alfa.GrupoAtualizacao, QStringLiteral("G"));
    EXPECT_EQ(alfa.NomeDownload, QStringLiteral("AlfaWindows"));
    EXPECT_TRUE(alfa.InclusaoAutomatica) << "SIM";
    // A system with no imagens element gets the image index -1.
    EXPECT_EQ(alfa.IndiceImagem, -1);
    EXPECT_FALSE(t.Sistemas[1].InclusaoAutomatica) << "s";
    EXPECT_EQ(t.Sistemas[1].Plataforma, ptWeb);
    EXPECT_EQ(t.Sistemas[2].CodigoSistema, 0) << "a code that is not a number";
    EXPECT_EQ(t.Sistemas[2].Plataforma, ptDOS);
    EXPECT_EQ(t.Sistemas[2].Descricao, QString());

    ASSERT_EQ(t.Janelas.size(), 4u);
    EXPECT_EQ(t.Janelas[0].Plataforma, ptDesconhecida);
    EXPECT_FALSE(t.Janelas[0].Atualizacao);
    EXPECT_EQ(t.Janelas[1].Plataforma, ptWindows);
    EXPECT_TRUE(t.Janelas[1].Atualizacao);
    EXPECT_EQ(t.Janelas[2].Classe, QStringLiteral("kvnuvem"));
    EXPECT_EQ(t.Janelas[2].Titulo, QStringLiteral("{RazaoSocialCliente} - A"));
    EXPECT_EQ(t.Janelas[2].Plataforma, ptWindows) << "taken from the window row before";
    EXPECT_TRUE(t.Janelas[2].Atualizacao);
    EXPECT_EQ(t.Janelas[3].Plataforma, ptNuvem);
    EXPECT_FALSE(t.Janelas[3].Atualizacao);
    for (const auto &j : t.Janelas)
        EXPECT_EQ(j.Handle, 0u);

    ASSERT_EQ(t.ArquivosInstalacao.size(), 1u);
    EXPECT_EQ(t.ArquivosInstalacao[0].NomeArquivo, QStringLiteral(" licenca.lic")) << "stored as written";

    // There are four database rows: Alfa's three, followed by Beta's one.
    ASSERT_EQ(t.Bancos.size(), 4u);
    EXPECT_EQ(t.Bancos[0].Grupo, QStringLiteral("Escrita"));
    EXPECT_EQ(t.Bancos[0].NomeBackup, QStringLiteral("KVEscrita.bck"));
    // With no filter given, one is derived from the backup name: "KVEscrita.bck" becomes
    // "KVEscrita*.bck".
    EXPECT_EQ(t.Bancos[0].FiltroBackup, QStringLiteral("KVEscrita*.bck")) << "derived from the backup name";
    EXPECT_EQ(t.Bancos[0].TamanhoBackup, 120);
    EXPECT_EQ(t.Bancos[0].PortaPadrao, 3050);
    EXPECT_EQ(t.Bancos[0].Senha, QStringLiteral("segredo"));
    EXPECT_EQ(t.Bancos[0].GerenciadorBD, gbdFirebird_2_5);
    // A database without a backup name takes the name of the database before it, yet keeps its own
    // filter.
    EXPECT_EQ(t.Bancos[1].NomeBackup, QStringLiteral("KVEscrita.bck")) << "the name of the banco before";
    EXPECT_EQ(t.Bancos[1].FiltroBackup, QStringLiteral("Aux*.bck"));
    EXPECT_EQ(t.Bancos[2].GerenciadorBD, gbdFirebirdDesconhecido) << "lower-case version text";
    EXPECT_EQ(t.Bancos[2].TamanhoBackup, 0);
    EXPECT_EQ(t.Bancos[3].CodigoSistema, 8);

    // Only Alfa's first database has a registro element, and only the second has
    // arquivo_inicializacao.
    ASSERT_EQ(t.ChavesRegistro.size(), 1u);
    EXPECT_EQ(t.ChavesRegistro[0].NomeBanco, QStringLiteral("A.FDB"));
    EXPECT_EQ(t.ChavesRegistro[0].Principal, QStringLiteral("Software\\K\\A"));
    EXPECT_EQ(t.ChavesRegistro[0].TamanhoBackup, QStringLiteral("T"));
    ASSERT_EQ(t.ArquivosInicializacao.size(), 1u);
    EXPECT_EQ(t.ArquivosInicializacao[0].NomeBanco, QStringLiteral("AUX.FDB"));
    EXPECT_EQ(t.ArquivosInicializacao[0].SecaoParametros, QStringLiteral("Banco"));
    EXPECT_EQ(t.ArquivosInicializacao[0].ParametroTamanhoBackup, QStringLiteral("B"));
    // Customer tables are kept as written; the customer search checks the names.
    ASSERT_EQ(t.TabelasCliente.size(), 2u);
    // The look-up takes a system code and a database name and returns nothing when there is no
    // match.
    EXPECT_EQ(t.TabelaCliente(7, QStringLiteral("A.FDB"))->ColunaPontoAdicional, QStringLiteral("CD_PONTO"));
    EXPECT_EQ(t.TabelasCliente[1].Tabela, QStringLiteral("T; DROP"));
    EXPECT_EQ(t.TabelasCliente[1].ColunaPontoAdicional, QString()) << "a missing column reads as empty";
    EXPECT_FALSE(t.TabelaCliente(7, QStringLiteral("a.fdb"))) << "database names compare exactly";

    ASSERT_EQ(t.SistemasNuvem.size(), 1u);
    EXPECT_EQ(t.SistemasNuvem[0].CodigoSistema, 7);
    EXPECT_EQ(t.SistemasNuvem[0].Porta, 0) << "a port that is not a number";
    EXPECT_EQ(t.SistemasNuvem[0].Dominio, QStringLiteral("DOM"));

    // After a successful load, the working folder the package was unpacked into no longer exists.
    EXPECT_FALSE(QFileInfo::exists(PastaTrabalho()));
}

// With index 2, each list that receives a picture holds three entries, and the picture sits at
// position 2. Icons go to Arvore at position 2 + 15 = 17, so that list holds 18 entries.
TEST_F(LeitorCatalogo, PicturesGoToTheirListsLargeOnesDerivedWhenMissingAndIconsFifteenFurther)
{
    Imagem(QStringLiteral("a_ligada.bmp"), 96, Qt::green);
    Imagem(QStringLiteral("a_ligada_grande.bmp"), 100, Qt::blue);
    Imagem(QStringLiteral("a_desligada.bmp"), 96, Qt::gray);
    Imagem(QStringLiteral("a_icone.bmp"), 16, Qt::yellow);
    Imagem(QStringLiteral("a_nuvem_ligada.bmp"), 96, Qt::cyan);
    Publicar(Documento({Sistema(
        1, QStringLiteral("A"), QStringLiteral("Windows"),
        QStringLiteral("<imagens><indice>2</indice><ligada>a_ligada.bmp</ligada>"
                       "<ligada_grande>A_Ligada_Grande.BMP</ligada_grande>"
                       "<desligada>imagens\\a_desligada.bmp</desligada>"
                       "<desligada_grande>nao_existe.bmp</desligada_grande><icone>a_icone.bmp</icone></imagens>"
                       "<nuvem><imagens><ligada>a_nuvem_ligada.bmp</ligada></imagens></nuvem>"))}));

    ASSERT_TRUE(Ler());
    EXPECT_EQ(FListas.PequenaLigada->Quantidade(), 3);
    EXPECT_EQ(FListas.PequenaLigada->Imagem(2).pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(FListas.GrandeLigada->Imagem(2).pixelColor(1, 1), QColor(Qt::blue)) << "names matched ignoring case";
    EXPECT_EQ(FListas.PequenaDesligada->Imagem(2).pixelColor(1, 1), QColor(Qt::gray)) << "found by its file name";
    // desligada_grande names a file that does not exist. No error is raised, and the large picture
    // is scaled from the 96 x 96 small grey one to 100 x 100.
    const QImage derivada = FListas.GrandeDesligada->Imagem(2);
    EXPECT_EQ(derivada.size(), QSize(100, 100)) << "derived from the 96 x 96 small picture";
    EXPECT_EQ(derivada.pixelColor(50, 50), QColor(Qt::gray));
    EXPECT_EQ(FListas.Arvore->Quantidade(), 18);
    EXPECT_EQ(FListas.Arvore->Imagem(17).pixelColor(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(FListas.NuvemLigada->Imagem(2).pixelColor(1, 1), QColor(Qt::cyan));
    // The cloud list gets its large picture the same way, scaled from the small cloud picture.
    EXPECT_EQ(FListas.GrandeNuvemLigada->Imagem(2).size(), QSize(100, 100));
    // A list whose picture is named nowhere stays empty rather than being padded to the index.
    EXPECT_EQ(FListas.NuvemDesligada->Quantidade(), 0);
}

TEST_F(LeitorCatalogo, WithoutAnImageIndexNoPictureIsLoadedEvenWhenNamed)
{
    const QString imagens = QStringLiteral(
        "<imagens>%1<ligada>ausente.bmp</ligada><icone>ausente.bmp</icone></imagens>"
        "<nuvem><imagens><ligada>ausente.bmp</ligada></imagens></nuvem>");
    // The three index forms are -1, missing and "um" (not a number). The missing files they name
    // raise no error, because no picture is looked for.
    Publicar(Documento({Sistema(1, QStringLiteral("A"), QStringLiteral("Windows"),
                                imagens.arg(QStringLiteral("<indice>-1</indice>"))),
                        Sistema(2, QStringLiteral("B"), QStringLiteral("Windows"), imagens.arg(QString())),
                        Sistema(3, QStringLiteral("C"), QStringLiteral("Windows"),
                                imagens.arg(QStringLiteral("<indice>um</indice>")))}));
    ASSERT_TRUE(Ler());
    EXPECT_EQ(TabelasCatalogo().Sistemas.size(), 3u);
    for (const auto &lista : {FListas.PequenaLigada, FListas.Arvore, FListas.NuvemLigada})
        EXPECT_EQ(lista->Quantidade(), 0);
}

TEST_F(LeitorCatalogo, MissingPackageChangesNothing)
{
    // The marker row shows that a missing package leaves the tables exactly as they were.
    TabelasCatalogo().Sistemas.push_back({});
    EXPECT_FALSE(Ler());
    EXPECT_EQ(TabelasCatalogo().Sistemas.size(), 1u);
}

TEST_F(LeitorCatalogo, PackageWithoutTheDocumentEmptiesTheTablesAndRemovesTheWorkingFolder)
{
    Arquivo(QStringLiteral("outro.xml"), "<sistemas/>");
    // A null XML means the package holds only outro.xml and has no sistemas.xml.
    Publicar(QByteArray());
    TabelasCatalogo().Sistemas.push_back({});
    EXPECT_FALSE(Ler());
    EXPECT_TRUE(TabelasCatalogo().Vazia());
    EXPECT_FALSE(QFileInfo::exists(PastaTrabalho()));
}

TEST_F(LeitorCatalogo, DocumentWithoutASistemasElementIsAnEmptyCatalogue)
{
    // A root other than sistemas loads successfully but adds no rows.
    Publicar("<catalogo><sistema><codigo>1</codigo></sistema></catalogo>");
    EXPECT_TRUE(Ler());
    EXPECT_TRUE(TabelasCatalogo().Vazia());
}

TEST_F(LeitorCatalogo, MissingPictureRaisesFileNotFoundWithTheExactMessage)
{
    const struct
    {
        const char *elemento;
        const char *nome;
    } casos[] = {
        {"ligada", "x.bmp"},
        {"icone", "y.bmp"},
        // Only the name part is looked for, and only inside the working folder.
        {"desligada", "../../sistemas.kvi"},
    };
    for (const auto &caso : casos) {
        // System A loads before B fails on its picture, so A's row remains.
        Publicar(Documento(
            {Sistema(1, QStringLiteral("A"), QStringLiteral("Windows")),
             Sistema(2, QStringLiteral("B"), QStringLiteral("Windows"),
                     QStringLiteral("<imagens><indice>0</indice><%1>%2</%1></imagens>").arg(caso.elemento, caso.nome))}));
        // The message quotes the name as written in the catalogue, even when it is a path.
        EXPECT_EQ(Falha<EArquivoNaoEncontrado>(),
                  QStringLiteral("Arquivo de Imagem \"%1\" não encontrado!").arg(QString::fromUtf8(caso.nome)));
        EXPECT_EQ(TabelasCatalogo().Sistemas.size(), 1u) << "rows before the failure stay";
        // After a failure, the working folder stays on disk and is removed by the next load.
        EXPECT_TRUE(QFileInfo(PastaTrabalho()).isDir()) << "left for support until the next load";
    }
}

TEST_F(LeitorCatalogo, MissingRequiredElementRaisesNamingIt)
{
    // This registro lacks porta, which the fourth case below expects to be reported.
    const QString registro = QStringLiteral(
        "<registro><principal>K</principal><caminho_banco>C</caminho_banco><servidor>S</servidor>"
        "<sistema_operacional>O</sistema_operacional><tamanho_backup>T</tamanho_backup></registro>");
    const struct
    {
        QByteArray sistema;
        const char *elemento;
    } casos[] = {
        {Sistema(1, "A", "Windows").replace("<rotulo>A</rotulo>", ""), "rotulo"},
        {Sistema(1, "A", "Windows").replace("<codigo>1</codigo>", ""), "codigo"},
        {Sistema(1, "A", "Windows", "<bancos>" + Banco("Principal", "A.FDB").replace("<senha>segredo</senha>", "") +
                                        "</bancos>"),
         "senha"},
        {Sistema(1, "A", "Windows", "<bancos>" + Banco("Principal", "A.FDB", registro) + "</bancos>"), "porta"},
        {Sistema(1, "A", "Windows", "<nuvem><configuracoes><servidor>s</servidor><porta>1</porta>"
                                    "<aplicacao>a</aplicacao></configuracoes></nuvem>"),
         "dominio"},
    };
    for (const auto &caso : casos) {
        // The "Antes" row, code 5, is read before the faulty system. It must be the only row that
        // stays after the failure.
        Publicar(Documento({Sistema(5, "Antes", "Windows"), caso.sistema}));
        EXPECT_EQ(Falha<ECatalogoSistemas>(),
                  QStringLiteral("Elemento obrigatório \"%1\" não encontrado no catálogo de sistemas.")
                      .arg(QString::fromUtf8(caso.elemento)));
        ASSERT_EQ(TabelasCatalogo().Sistemas.size(), 1u);
        EXPECT_EQ(TabelasCatalogo().Sistemas[0].CodigoSistema, 5);
    }
}

TEST_F(LeitorCatalogo, DamagedPackageUnreadableDocumentAndUndecodablePictureRaise)
{
    // Not an archive at all.
    FRaiz.WriteFile(QStringLiteral("lixo"), QByteArray(300, 'z'));
    // QFile::copy does not overwrite an existing file, so the old package is removed first.
    QFile::remove(CaminhoPacote());
    ASSERT_TRUE(QFile::copy(FRaiz.Sub(QStringLiteral("lixo")), CaminhoPacote()));
    EXPECT_THROW(Ler(), Exception);

    // A real archive cut short.
    Publicar(Documento({Sistema(1, "A", "Windows")}));
    QFile pacote(CaminhoPacote());
    // The package is truncated to half its size, so reading it must fail.
    ASSERT_TRUE(pacote.resize(pacote.size() / 2));
    EXPECT_THROW(Ler(), Exception);

    // XML that is not well formed raises EDocumentoXMLInvalido.
    Publicar("<sistemas><sistema>");
    EXPECT_THROW(Ler(), EDocumentoXMLInvalido);

    // The BMP header is followed by no picture data, so decoding fails and the error says the
    // picture is invalid.
    Arquivo(QStringLiteral("quebrada.bmp"), "BM nothing else");
    Publicar(Documento({Sistema(1, "A", "Windows",
                                "<imagens><indice>0</indice><ligada>quebrada.bmp</ligada></imagens>")}));
    EXPECT_EQ(Falha<ECatalogoSistemas>(), QStringLiteral("Arquivo de Imagem \"quebrada.bmp\" inválido!"));
}

// Index 2000000000 is refused with an error instead of growing every list to that size.
TEST_F(LeitorCatalogo, ImageIndexBeyondAnyListIsRefusedInsteadOfPaddingWithoutEnd)
{
    Imagem(QStringLiteral("a.bmp"), 96, Qt::green);
    Publicar(Documento({Sistema(1, "A", "Windows",
                                "<imagens><indice>2000000000</indice><ligada>a.bmp</ligada></imagens>")}));
    EXPECT_EQ(Falha<ECatalogoSistemas>(),
              QStringLiteral("Índice de imagem 2000000000 inválido no catálogo de sistemas."));
    // No entry was added before the refusal, so the list stays empty.
    EXPECT_EQ(FListas.PequenaLigada->Quantidade(), 0);
}

} // namespace
