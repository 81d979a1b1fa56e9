/*
 * Exercises TConfiguracoesNuvem on nuvem.kvi files written through the NuvemTeste fixture, where
 * FFolha has code 5 and FDeDodoz code 8. The tests cover which entries load as standard or manual
 * and which are skipped, and how a load stops at an entry without a code. They also check how
 * duplicate codes merge and what a standard configuration reads from the catalogue. Further tests
 * check how saving writes the file and moves passwords to the credential store, and how
 * TProvedorNuvemConfiguracoes adds the customer code.
 */
#include "nuvem_teste.h"

#include "cloud/provedor_nuvem.h"

namespace {

// Wraps the given sistema entries in the nuvem and sistemas elements the loader expects.
QString Documento(const QString &Sistemas) { return QStringLiteral("<nuvem><sistemas>") + Sistemas + QStringLiteral("</sistemas></nuvem>"); }

} // namespace

TEST_F(NuvemTeste, EachEntryIsReadByItsKindOrSkipped)
{
    struct Caso
    {
        const char *entrada;
        bool lida;
        bool manual;
    };
    // Traced cases: with padrao absent or "sim" in any case, and the code trimmed, an entry is
    // standard. Any other padrao needs aplicacao, servidor and porta present and reads as manual,
    // even with a non-numeric porta. A manual entry missing servidor or porta, code 77 outside the
    // catalogue and a non-numeric code are all skipped.
    const Caso casos[] = {
        {"<sistema><codigo>5</codigo></sistema>", true, false},
        {"<sistema><codigo>5</codigo><padrao>sim</padrao></sistema>", true, false},
        {"<sistema><codigo> 5 </codigo><padrao>SIM</padrao></sistema>", true, false},
        {"<sistema><codigo>5</codigo><padrao>nao</padrao><aplicacao>A</aplicacao><servidor>S</servidor><porta>1</porta></sistema>", true, true},
        {"<sistema><codigo>5</codigo><padrao>qualquer</padrao><aplicacao>A</aplicacao><servidor>S</servidor><porta>x</porta></sistema>", true, true},
        {"<sistema><codigo>5</codigo><padrao>nao</padrao><aplicacao>A</aplicacao><porta>1</porta></sistema>", false, false},
        {"<sistema><codigo>5</codigo><padrao>Não</padrao><aplicacao>A</aplicacao><servidor>S</servidor></sistema>", false, false},
        {"<sistema><codigo>77</codigo></sistema>", false, false},
        {"<sistema><codigo>abc</codigo></sistema>", false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.entrada);
        EscreverNuvem(Documento(QString::fromUtf8(caso.entrada)));
        const auto lista = Lista();
        // Each document holds one entry, so the list has one item when it is read and none when it
        // is skipped.
        ASSERT_EQ(lista->Quantidade(), caso.lida ? 1 : 0);
        if (caso.lida) {
            EXPECT_EQ(ConfiguracaoManual(*lista->PorIndice(0)), caso.manual);
        }
    }
}

TEST_F(NuvemTeste, AnEntryWithoutCodeStopsTheLoadWithWhatWasRead)
{
    EscreverNuvem(Documento(QStringLiteral("<sistema><codigo>5</codigo></sistema><sistema><usuario>u</usuario></sistema>"
                                           "<sistema><codigo>8</codigo></sistema>")));
    // Built directly rather than through Lista, so the throw from Carregar can be caught and the
    // partly filled list inspected.
    TConfiguracoesNuvem lista(CaminhoNuvem(), FSistemas, false);
    // Loading stops at the second entry: the code-5 entry before it stays, and the code-8 entry
    // after it is never read.
    EXPECT_THROW(lista.Carregar(), EConfiguracaoNuvemInvalida);
    ASSERT_EQ(lista.Quantidade(), 1);
    EXPECT_EQ(lista.PorIndice(0)->Sistema(), FFolha);
}

TEST_F(NuvemTeste, DuplicateCodesKeepTheFirstKindAndTakeTheLaterValues)
{
    EscreverNuvem(Documento(QStringLiteral(
        "<sistema><codigo>5</codigo><padrao>Não</padrao><aplicacao>A1</aplicacao><servidor>S1</servidor><porta>1</porta>"
        "<usuario>u1</usuario></sistema>"
        "<sistema><codigo>5</codigo><padrao>Não</padrao><aplicacao>A2</aplicacao><servidor>S2</servidor><porta>2</porta>"
        "<dominio>D2</dominio><usuario>u2</usuario></sistema>"
        "<sistema><codigo>8</codigo><usuario>p1</usuario></sistema>"
        "<sistema><codigo>8</codigo><padrao>nao</padrao><aplicacao>X</aplicacao><servidor>Y</servidor><porta>9</porta>"
        "<usuario>p2</usuario></sistema>")));
    const auto lista = Lista();
    // Four entries for two codes give two items.
    ASSERT_EQ(lista->Quantidade(), 2);
    // For the repeated manual code-5 entry every field comes from the later one, including a
    // domain the first lacked.
    const IConfiguracaoNuvemPtr manual = lista->PorSistema(*FFolha);
    ASSERT_TRUE(ConfiguracaoManual(*manual));
    EXPECT_EQ(manual->Aplicacao(), QStringLiteral("A2"));
    EXPECT_EQ(manual->Servidor(), QStringLiteral("S2"));
    EXPECT_EQ(manual->Porta(), 2);
    EXPECT_EQ(manual->Dominio(), QStringLiteral("D2"));
    EXPECT_EQ(manual->Usuario(), QStringLiteral("u2"));
    // Code 8 was standard first, so the later manual entry only contributes its user; the server
    // still comes from the catalogue, not "Y".
    const IConfiguracaoNuvemPtr padrao = lista->PorSistema(*FDeDodoz);
    EXPECT_FALSE(ConfiguracaoManual(*padrao)) << "the first entry's kind stays";
    EXPECT_EQ(padrao->Usuario(), QStringLiteral("p2"));
    EXPECT_EQ(padrao->Servidor(), QStringLiteral("dd.exemplo"));
}

TEST_F(NuvemTeste, AStandardConfigurationReadsTheFirstCatalogueRowOrNothing)
{
    // A standard configuration takes server, port, application, domain and parameter from the
    // catalogue row of its system.
    TConfiguracaoNuvem folha(FFolha, QStringLiteral("u"), QString());
    EXPECT_EQ(folha.Servidor(), QStringLiteral("nuvem.exemplo"));
    EXPECT_EQ(folha.Porta(), 3389);
    EXPECT_EQ(folha.Aplicacao(), QStringLiteral("FOLHA"));
    EXPECT_EQ(folha.Dominio(), QStringLiteral("dominio.exemplo"));
    EXPECT_EQ(folha.Parametro(), QStringLiteral("/param"));
    // A system without a catalogue row yields empty texts and port 0 instead of failing.
    TConfiguracaoNuvem semLinha(FSemLinha, QStringLiteral("u"), QString());
    EXPECT_TRUE(semLinha.Servidor().isEmpty());
    EXPECT_TRUE(semLinha.Aplicacao().isEmpty());
    EXPECT_TRUE(semLinha.Dominio().isEmpty());
    EXPECT_EQ(semLinha.Porta(), 0);
}

TEST_F(NuvemTeste, SavingWritesEachKindInTheTablesOrderWithAnEmptyPassword)
{
    auto lista = Lista();
    lista->Adicionar(FFolha, QStringLiteral("APP"), QStringLiteral("srv"), 3390, QStringLiteral("dom"),
                     QStringLiteral("joão"), QStringLiteral("segredo"));
    lista->Adicionar(FDeDodoz, QStringLiteral("pedro"), QString());
    // Writes the code-5 manual entry first with all eight elements, then the code-8 standard one
    // with only code, padrao, user and senha; each senha is written empty.
    lista->Salvar();

    const QDomElement sistemas = LerNuvem().documentElement().firstChildElement(QStringLiteral("sistemas"));
    QDomElement manual = sistemas.firstChildElement(QStringLiteral("sistema"));
    QStringList nomes, textos;
    for (QDomElement e = manual.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nomes << e.tagName(), textos << e.text();
    EXPECT_EQ(nomes, (QStringList{"codigo", "padrao", "aplicacao", "servidor", "porta", "dominio", "usuario", "senha"}));
    EXPECT_EQ(textos, (QStringList{"5", QStringLiteral("Não"), "APP", "srv", "3390", "dom", QStringLiteral("joão"), ""}));
    nomes.clear();
    textos.clear();
    for (QDomElement e = manual.nextSiblingElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nomes << e.tagName(), textos << e.text();
    EXPECT_EQ(nomes, (QStringList{"codigo", "padrao", "usuario", "senha"}));
    EXPECT_EQ(textos, (QStringList{"8", "Sim", "pedro", ""}));

    // The manual entry's password goes to the credential store under its domain "dom", together
    // with its user.
    const auto guardada = TCredenciais::Ler(QStringLiteral("dom"));
    ASSERT_TRUE(guardada);
    EXPECT_EQ(guardada->Senha, QStringLiteral("segredo"));
    EXPECT_EQ(guardada->Usuario, QStringLiteral("joão"));
    EXPECT_TRUE(lista->PorSistema(*FFolha)->Senha().isEmpty()) << "the list is read again from the file";
}

TEST_F(NuvemTeste, APlainPasswordOfAnOlderFileMovesToTheStoreAtTheNextSave)
{
    EscreverNuvem(Documento(QStringLiteral(
        "<sistema><codigo>5</codigo><padrao>Não</padrao><aplicacao>A</aplicacao><servidor>S</servidor><porta>1</porta>"
        "<dominio>velho.exemplo</dominio><usuario>u</usuario><senha>antiga123</senha></sistema>")));
    auto lista = Lista();
    // A password still written in an older file is read as the configuration's password until the
    // next save.
    EXPECT_EQ(lista->PorSistema(*FFolha)->Senha(), QStringLiteral("antiga123"));
    lista->Salvar();

    QFile kvi(CaminhoNuvem());
    ASSERT_TRUE(kvi.open(QIODevice::ReadOnly));
    // After Salvar the file no longer holds the password, and the store has it under the entry's
    // domain.
    EXPECT_FALSE(LerNuvem().toString().contains(QStringLiteral("antiga123")));
    ASSERT_TRUE(TCredenciais::Ler(QStringLiteral("velho.exemplo")));
    EXPECT_EQ(TCredenciais::Ler(QStringLiteral("velho.exemplo"))->Senha, QStringLiteral("antiga123"));
    QFile dados(FArmazem->CaminhoDados());
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    EXPECT_FALSE(dados.readAll().contains("antiga123")) << "sealed, not in the clear";
}

TEST_F(NuvemTeste, RemovingTheLastConfigurationDeletesTheFile)
{
    auto lista = Lista();
    lista->Adicionar(FFolha, QStringLiteral("u"), QString());
    lista->Salvar();
    ASSERT_TRUE(QFile::exists(CaminhoNuvem()));
    // Apagar followed by Salvar on an emptied list removes nuvem.kvi rather than writing an empty
    // document.
    lista->Apagar(FFolha);
    lista->Salvar();
    EXPECT_FALSE(QFile::exists(CaminhoNuvem()));
}

TEST_F(NuvemTeste, AFailedSaveLeavesThePreviousFile)
{
    auto lista = Lista();
    lista->Adicionar(FFolha, QStringLiteral("primeiro"), QString());
    lista->Salvar();
    QFile anterior(CaminhoNuvem());
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray bytes = anterior.readAll();
    anterior.close();

    // The working copy cannot be written: its place is taken by a folder.
    QDir().mkpath(caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("nuvem.xml")));
    lista->Adicionar(FDeDodoz, QStringLiteral("segundo"), QString());
    EXPECT_ANY_THROW(lista->Salvar());
    QFile depois(CaminhoNuvem());
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), bytes);
}

TEST_F(NuvemTeste, ChangingAStandardConfigurationToManualNeedsItRemovedFirst)
{
    auto lista = Lista();
    lista->Adicionar(FFolha, QStringLiteral("u"), QString());
    // Adding a manual configuration for a system that already has a standard one only updates the
    // standard one's user to "v".
    lista->Adicionar(FFolha, QStringLiteral("A"), QStringLiteral("S"), 1, QString(), QStringLiteral("v"), QString());
    EXPECT_FALSE(ConfiguracaoManual(*lista->PorSistema(*FFolha))) << "merged into the stored standard one";
    EXPECT_EQ(lista->PorSistema(*FFolha)->Usuario(), QStringLiteral("v"));
    lista->Apagar(FFolha);
    lista->Adicionar(FFolha, QStringLiteral("A"), QStringLiteral("S"), 1, QString(), QStringLiteral("v"), QString());
    EXPECT_TRUE(ConfiguracaoManual(*lista->PorSistema(*FFolha)));
}

TEST_F(NuvemTeste, TheCodeEightSystemsConfigurationCarriesTheCustomerCode)
{
    auto lista = Lista();
    // Hands the list to the provider, which then sees the later Adicionar and Apagar calls on it.
    DefinirConfiguracoesNuvem(lista);
    TProvedorNuvemConfiguracoes provedor;
    // With no configuration for code 8, the provider returns nullptr.
    EXPECT_EQ(provedor.ConfiguracaoNuvem(*FDeDodoz), nullptr);

    lista->Adicionar(FDeDodoz, QStringLiteral("u"), QString());
    IConfiguracaoNuvemPtr dd = provedor.ConfiguracaoNuvem(*FDeDodoz);
    ASSERT_TRUE(dd);
    // The provider's copy appends a hyphen and the customer code to the application name, as in
    // APP-1234.
    EXPECT_EQ(dd->Aplicacao(), QStringLiteral("APP-1234"));
    EXPECT_FALSE(ConfiguracaoManual(*dd));

    lista->Apagar(FDeDodoz);
    lista->Adicionar(FDeDodoz, QStringLiteral("MEU"), QStringLiteral("S"), 1, QString(), QStringLiteral("u"), QString());
    // The customer code is changed on the fixture's code-8 system itself, after its manual entry
    // was added.
    std::dynamic_pointer_cast<TDeDodoz>(FDeDodoz)->SetCodigoCliente(4321);
    dd = provedor.ConfiguracaoNuvem(*FDeDodoz);
    EXPECT_TRUE(ConfiguracaoManual(*dd));
    EXPECT_EQ(dd->Aplicacao(), QStringLiteral("MEU-4321")) << "rebuilt at every ask";
    EXPECT_EQ(lista->PorSistema(*FDeDodoz)->Aplicacao(), QStringLiteral("MEU")) << "the stored one has no code";
}
