// The users file: what is written, what is read back, the edge cases of reading, the
// administrator guarantee and name look-up.
#include "usuarios_teste.h"

#include "customer/garantia_administrador.h"
#include "customer/senha_usuario.h"
#include "customer/teste_login.h"
#include "support/arquivos_teste.h"
#include "systems/leitor_catalogo.h"
#include "foundation/datas.h"
#include "foundation/errors.h"
#include "foundation/files/erros_arquivo.h"


namespace {

// Returns the tag names of the direct child elements in document order, skipping text nodes, so a
// test can compare the exact element order the writer produces.
QStringList Filhos(const QDomElement &e)
{
    QStringList nomes;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        nomes << f.tagName();
    return nomes;
}

QString Usuario(const QString &corpo) { return QStringLiteral("<usuario>%1</usuario>").arg(corpo); }

// Builds a whole users document with utiliza_senha before the usuarios list. Passing QString()
// leaves utiliza_senha out entirely, which the merge test relies on to show that an absent setting
// keeps its old value.
QString Cadastro(const QString &usuarios, const QString &utiliza = QStringLiteral("<utiliza_senha>SIM</utiliza_senha>"))
{
    return QStringLiteral("<cadastro_usuarios>%1<usuarios>%2</usuarios></cadastro_usuarios>").arg(utiliza, usuarios);
}

using Usuarios = UsuariosTeste;

TEST_F(Usuarios, SavedFileHasTheFixedElementOrderHashedPasswordsAndReadsBackTheSame)
{
    TUsuarios lista(Caminho());
    TPermissoesSistemas permissoes;
    permissoes.Adicionar(Sistema(2), psNaoPermitido, true);
    permissoes.Adicionar(Sistema(2, ptNuvem), psPermitido, true);
    // Ana is given in mixed case; the file holds "ANA", and a look-up with "ana" still finds it.
    auto ana = lista.Adicionar("Ana", "s3gredo", true, QDate(2031, 2, 3), QTime(8, 0), QTime(18, 30, 15), &permissoes,
                               false, true);
    ana->SetTema(FTemas->Tema(3));
    // Bia has an empty password and no theme, the two values the writer leaves empty or leaves
    // out.
    lista.Adicionar("bia", "", false, DataMaxima(), QTime(0, 0), QTime(23, 59, 59), nullptr, false, true);
    lista.SetUtilizaSenhas(true); // saves

    const QDomElement raiz = Ler().documentElement();
    EXPECT_EQ(Filhos(raiz), QStringList({"utiliza_senha", "usuarios"}));
    // Booleans are written as "Sim" and "Não" in that capitalisation, whatever case the source
    // file used.
    EXPECT_EQ(raiz.firstChildElement("utiliza_senha").text(), "Sim");
    const QDomElement u = raiz.firstChildElement("usuarios").firstChildElement("usuario");
    EXPECT_EQ(Filhos(u), QStringList({"nome", "senha", "administrador", "imprime_boleto", "data_limite", "hora_inicial",
                                      "hora_final", "id_pacote_temas", "permissoes"}));
    EXPECT_EQ(u.firstChildElement("nome").text(), "ANA");
    const QString senha = u.firstChildElement("senha").text();
    // The stored form starts with the scheme name and the iteration count senha_usuario currently
    // uses, so a change to that count changes the expected prefix.
    EXPECT_TRUE(senha.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(senha_usuario::IteracoesNovas())))
        << "stored as a salted digest";
    EXPECT_FALSE(senha.contains("s3gredo"));
    EXPECT_EQ(u.firstChildElement("administrador").text(), "Sim");
    EXPECT_EQ(u.firstChildElement("imprime_boleto").text(), "Não");
    // Dates are written in ISO form and times with seconds, unlike the dd/MM/yyyy display of the
    // command-line listing.
    EXPECT_EQ(u.firstChildElement("data_limite").text(), "2031-02-03");
    EXPECT_EQ(u.firstChildElement("hora_final").text(), "18:30:15");
    EXPECT_EQ(u.firstChildElement("id_pacote_temas").text(), "3");
    const QDomElement s = u.firstChildElement("permissoes").firstChildElement("sistema");
    EXPECT_EQ(Filhos(s), QStringList({"codigo", "plataforma", "permissao"}));
    const QDomElement bia = u.nextSiblingElement("usuario");
    EXPECT_TRUE(bia.firstChildElement("id_pacote_temas").isNull()) << "theme 0 is not written";
    EXPECT_TRUE(bia.firstChildElement("senha").text().isEmpty());

    TUsuarios relida(Caminho());
    ASSERT_EQ(relida.Quantidade(), 2);
    EXPECT_TRUE(relida.UtilizaSenhas());
    const IUsuarioPtr r = relida.PorNome("ana");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ChecarSenha("s3gredo"));
    // Passwords are case sensitive, although names are not.
    EXPECT_FALSE(r->ChecarSenha("S3gredo"));
    EXPECT_FALSE(r->ChecarSenha(""));
    EXPECT_EQ(r->Senha(), senha) << "a stored digest is kept, not hashed again";
    EXPECT_TRUE(r->Administrador());
    EXPECT_FALSE(r->ImprimeBoleto());
    EXPECT_EQ(r->DataVencimento(), QDate(2031, 2, 3));
    EXPECT_EQ(r->HoraInicial(), QTime(8, 0));
    EXPECT_EQ(r->HoraFinal(), QTime(18, 30, 15));
    ASSERT_TRUE(r->Tema());
    EXPECT_EQ(r->Tema()->Id(), 3);
    // Windows system 2 was refused and its cloud variant allowed, so entries are keyed by code and
    // platform; system 3 has no entry and counts as allowed.
    EXPECT_FALSE(r->SistemaPermitido(*Sistema(2)));
    EXPECT_TRUE(r->SistemaPermitido(*Sistema(2, ptNuvem)));
    EXPECT_TRUE(r->SistemaPermitido(*Sistema(3)));
    // With id_pacote_temas absent, the user reads back with theme 0 from the provider, not with
    // nullptr.
    EXPECT_EQ(relida.PorNome("BIA")->Tema(), FTemas->Tema(0));
    EXPECT_TRUE(relida.PorNome("BIA")->ChecarSenha(""));
    EXPECT_FALSE(relida.PorNome("BIA")->ChecarSenha("x"));
}

TEST_F(Usuarios, ThemeIdsSurviveASaveWhileNoThemeListIsInstalled)
{
    // A file written by a hub that knows the themes; this one has no list of them yet.
    DefinirProvedorTemas(nullptr);
    // ANA has theme 7, which the installed provider does not know, BIA has 0 and CAIO has none.
    Gravar(Cadastro(Usuario("<nome>ANA</nome><id_pacote_temas>7</id_pacote_temas>") +
                    Usuario("<nome>BIA</nome><id_pacote_temas>0</id_pacote_temas>") + Usuario("<nome>CAIO</nome>")));
    TUsuarios lista(Caminho());
    ASSERT_TRUE(lista.PorNome("ANA")->Tema());
    // With no provider nothing can resolve 7, yet Tema() still reports that id, so the id travels
    // with the user.
    EXPECT_EQ(lista.PorNome("ANA")->Tema()->Id(), 7);
    lista.SetUtilizaSenhas(false); // any save

    const auto idTema = [](const QDomElement &u) { return u.firstChildElement("id_pacote_temas"); };
    QDomDocument documento = Ler(); // holds the nodes below
    QDomElement u = documento.documentElement().firstChildElement("usuarios").firstChildElement("usuario");
    EXPECT_EQ(idTema(u).text(), "7");
    u = u.nextSiblingElement("usuario");
    // Only ANA's nonzero id is written back; 0 and absent both leave the element out.
    EXPECT_TRUE(idTema(u).isNull()) << "id 0 is no theme";
    EXPECT_TRUE(idTema(u.nextSiblingElement("usuario")).isNull());

    // A user merged into another (an edit, an import) carries the kept id along.
    TUsuarios relida(Caminho());
    // Atualizar copies ANA's fields into BIA, the unresolved theme id included, and the save
    // writes 7 under BIA.
    relida.PorNome("BIA")->Atualizar(relida.PorNome("ANA"));
    relida.Salvar();
    documento = Ler();
    u = documento.documentElement().firstChildElement("usuarios").firstChildElement("usuario").nextSiblingElement("usuario");
    EXPECT_EQ(idTema(u).text(), "7");

    // Once a list is installed it decides: an id it does not know is dropped.
    DefinirProvedorTemas(FTemas);
    TUsuarios comLista(Caminho());
    // With the test provider back, 7 is unknown (only 0 and 3 exist), so ANA reads with no theme
    // at all.
    EXPECT_EQ(comLista.PorNome("ANA")->Tema(), nullptr);
}

TEST_F(Usuarios, ReadingFillsTheDefaultsAndSurvivesBadValues)
{
    // Each usuario targets one reading rule: lower-case "sim", lower-case permission text, unknown
    // system code 777, ISO and dd/MM/yyyy dates, an out-of-range hour, a non-numeric theme id, an
    // impossible date, unknown theme 9, and a usuario with no nome; a foreign element sits beside
    // them.
    Gravar(Cadastro(
        Usuario("<nome>ADM</nome><administrador>sim</administrador>"
                "<permissoes><sistema><codigo>2</codigo><plataforma>Windows</plataforma>"
                "<permissao>não permitido</permissao></sistema>"
                "<sistema><codigo>777</codigo><plataforma>Windows</plataforma><permissao>Permitido</permissao></sistema>"
                "</permissoes>") +
        Usuario("<nome>SEMADM</nome><data_limite>2030-05-17</data_limite><hora_inicial>8:00</hora_inicial>") +
        Usuario("<nome>BARRAS</nome><data_limite>17/05/2030</data_limite><hora_final>25:00:00</hora_final>"
                "<id_pacote_temas>x</id_pacote_temas>") +
        Usuario("<nome>RUIM</nome><data_limite>31/02/2030</data_limite><hora_inicial>oito</hora_inicial>"
                "<id_pacote_temas>9</id_pacote_temas>") +
        Usuario("<senha>sem nome</senha>") + QStringLiteral("<outro><nome>X</nome></outro>")));

    TUsuarios lista(Caminho());
    ASSERT_EQ(lista.Quantidade(), 4) << "a usuario without nome and other elements are skipped";
    EXPECT_TRUE(lista.UtilizaSenhas());

    const IUsuarioPtr adm = lista.PorNome("ADM");
    // Lower-case "sim" counts as true, and with imprime_boleto absent, boleto printing copies it.
    EXPECT_TRUE(adm->ImprimeBoleto()) << "imprime_boleto absent takes administrador";
    EXPECT_EQ(adm->DataVencimento(), DataMaxima());
    EXPECT_EQ(adm->HoraInicial(), QTime(0, 0));
    EXPECT_EQ(adm->HoraFinal(), QTime(23, 59, 59));
    // The lower-case "não permitido" is still read as a refusal, since a system without an entry
    // would be allowed.
    EXPECT_FALSE(adm->SistemaPermitido(*Sistema(2)));

    const IUsuarioPtr semAdm = lista.PorNome("SEMADM");
    EXPECT_FALSE(semAdm->Administrador());
    EXPECT_FALSE(semAdm->ImprimeBoleto());
    EXPECT_EQ(semAdm->DataVencimento(), lista.PorNome("BARRAS")->DataVencimento());
    EXPECT_EQ(semAdm->DataVencimento(), QDate(2030, 5, 17));
    // "8:00", with a one-digit hour and no seconds, still reads as eight o'clock.
    EXPECT_EQ(semAdm->HoraInicial(), QTime(8, 0));
    // No permissoes: nothing stored even after a user that had some.
    for (const IPermissaoSistemaPtr &p : *semAdm->PermissoesSistemas()) {
        EXPECT_EQ(p->Permissao(), psDesconhecido) << p->Chave().toStdString();
        EXPECT_TRUE(semAdm->SistemaPermitido(*p->Sistema()));
    }
    EXPECT_TRUE(semAdm->PermissoesSistemas()->PorSistema(*Sistema(2, ptNuvem))) << "cloud systems get an entry too";
    // Entries are built for Windows and cloud systems but not for DOS ones.
    EXPECT_FALSE(semAdm->PermissoesSistemas()->PorSistema(*Sistema(7, ptDOS))) << "DOS systems get none";

    const IUsuarioPtr barras = lista.PorNome("BARRAS");
    EXPECT_EQ(barras->HoraFinal(), QTime(0, 0)) << "an hour that does not convert";
    // A non-numeric id reads as 0, the default theme, while RUIM's 9 is a number no theme has and
    // gives nullptr.
    EXPECT_EQ(barras->Tema(), FTemas->Tema(0)) << "a bad id is read as 0";
    const IUsuarioPtr ruim = lista.PorNome("RUIM");
    // An impossible date gives DataZero, not the DataMaxima that an absent data_limite gives.
    EXPECT_EQ(ruim->DataVencimento(), DataZero());
    EXPECT_EQ(ruim->HoraInicial(), QTime(0, 0));
    EXPECT_EQ(ruim->Tema(), nullptr) << "no theme has id 9";

    // The unknown system is dropped and leaves the file at the next save.
    lista.Salvar();
    // The first usuario is ADM, the one that listed code 777.
    const QDomElement permissoes =
        Ler().documentElement().firstChildElement("usuarios").firstChildElement("usuario").firstChildElement("permissoes");
    for (QDomElement s = permissoes.firstChildElement("sistema"); !s.isNull(); s = s.nextSiblingElement("sistema"))
        EXPECT_NE(s.firstChildElement("codigo").text(), "777");
}

TEST_F(Usuarios, PlainPasswordOfAnOlderFileIsAcceptedAndStoredHashedAtTheNextSave)
{
    Gravar(Cadastro(Usuario("<nome>VELHO</nome><senha>abc123</senha>")));
    TUsuarios lista(Caminho());
    EXPECT_TRUE(lista.PorNome("velho")->ChecarSenha("abc123"));
    lista.Salvar();
    const QString senha = Ler().documentElement().firstChildElement("usuarios").firstChildElement("usuario")
                              .firstChildElement("senha").text();
    // Armazenada recognises the stored digest format, and the same clear password still checks
    // against it after a fresh load.
    EXPECT_TRUE(senha_usuario::Armazenada(senha));
    EXPECT_FALSE(senha.contains("abc123"));
    EXPECT_TRUE(TUsuarios(Caminho()).PorNome("VELHO")->ChecarSenha("abc123"));
}

// Every login reads the file again: a password in the clear is hashed once and the file
// saved at once, so later loads find the same stored digest.
TEST_F(Usuarios, PlainPasswordIsHashedAndSavedOnceAtTheFirstLoad)
{
    Gravar(Cadastro(Usuario("<nome>VELHO</nome><senha>abc123</senha>")));
    TUsuarios lista(Caminho());
    // No Salvar is called: constructing the list is what writes the digest to the file.
    const QString armazenada = lista.PorNome("velho")->Senha();
    const QString noArquivo = Ler().documentElement().firstChildElement("usuarios").firstChildElement("usuario")
                                  .firstChildElement("senha").text();
    EXPECT_EQ(noArquivo, armazenada) << "saved right after the load";
    // Reloading reads the digest back unchanged; hashing it again with a new salt would give a
    // different string.
    lista.Carregar();
    EXPECT_EQ(lista.PorNome("velho")->Senha(), armazenada) << "not hashed again";
}

TEST_F(Usuarios, LoadingMergesAndKeepsUsersRemovedFromTheFile)
{
    Gravar(Cadastro(Usuario("<nome>A</nome>") + Usuario("<nome>B</nome><administrador>Sim</administrador>"),
                    QStringLiteral("<utiliza_senha>Sim</utiliza_senha>")));
    TUsuarios lista(Caminho());
    const IUsuarioPtr b = lista.PorNome("B");
    // The rewritten file drops A, makes B an ordinary user and has no utiliza_senha element.
    Gravar(Cadastro(Usuario("<nome>B</nome><administrador>Não</administrador>"), QString()));
    // Carregar merges into the list it holds instead of replacing it, so A is not removed.
    lista.Carregar();
    EXPECT_EQ(lista.Quantidade(), 2) << "A stays until the program ends";
    // Callers holding B's pointer see the new values without a second look-up.
    EXPECT_EQ(lista.PorNome("B"), b) << "the held object is refreshed in place";
    EXPECT_FALSE(b->Administrador());
    EXPECT_TRUE(lista.UtilizaSenhas()) << "utiliza_senha absent keeps the value";
}

TEST_F(Usuarios, BadPermissionCodeDropsOnlyThatEntryAndEveryoneStillLogsIn)
{
    // B's first sistema has a non-numeric code and no permissao; the second is a valid refusal of
    // system 2.
    Gravar(Cadastro(Usuario("<nome>A</nome>") +
                    Usuario("<nome>B</nome><administrador>Sim</administrador><permissoes>"
                            "<sistema><codigo>abc</codigo><plataforma>Windows</plataforma></sistema>"
                            "<sistema><codigo>2</codigo><plataforma>Windows</plataforma>"
                            "<permissao>Não Permitido</permissao></sistema></permissoes>") +
                    Usuario("<nome>C</nome>"),
                    QString()));
    // Built without loading, so that Carregar, the call that could throw, sits inside
    // EXPECT_NO_THROW.
    TUsuarios lista(Caminho(), false);
    EXPECT_NO_THROW(lista.Carregar());
    ASSERT_EQ(lista.Quantidade(), 3);
    EXPECT_FALSE(lista.PorNome("B")->SistemaPermitido(*Sistema(2))) << "only the bad entry is dropped";
    // B has no senha element and logs in with an empty password.
    EXPECT_TRUE(TestarLogin(lista, "B", "", QDateTime(QDate(2024, 1, 1), QTime(9, 0))).Aceito());
}

// A document that is not the users file (another root) is damage like a cut file: the load
// says which file and why, and the first save keeps it aside. Each damage gets its own copy.
TEST_F(Usuarios, WrongRootIsKeptAsideAndEveryDamageKeepsItsOwnCopy)
{
    // This is well-formed XML with three usuario elements under another root; it must be refused,
    // not read as three users.
    const QString antigo = QStringLiteral("<cadastro_usuarios_antigo><usuarios>") + Usuario("<nome>A</nome>") +
                           Usuario("<nome>B</nome>") + Usuario("<nome>C</nome>") +
                           QStringLiteral("</usuarios></cadastro_usuarios_antigo>");
    Gravar(antigo);
    const QByteArray primeiro = [] {
        QFile f(Caminho());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TUsuarios lista(Caminho(), false);
    try {
        lista.Carregar();
        ADD_FAILURE() << "a document of another kind must not load silently";
    } catch (const EArquivoIlegivel &e) {
        // The message names both the file's path and the root tag it found.
        EXPECT_TRUE(e.Message().contains(Caminho())) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("cadastro_usuarios_antigo")) << e.Message().toStdString();
    }
    // This is start-up's next step; its save sets the damaged file aside before it writes a new
    // one.
    GarantirAdministrador(lista, false, QString(), nullptr);

    // A second damage (a cut file this time) must not overwrite the first copy.
    QFile arquivo(Caminho());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // A short text that is not XML, the second kind of damage.
    arquivo.write("cortado");
    arquivo.close();
    TUsuarios outra(Caminho(), false);
    EXPECT_THROW(outra.Carregar(), EArquivoIlegivel);
    GarantirAdministrador(outra, false, QString(), nullptr);

    // The first damage stays at .danificado and the second gets .danificado.2, so neither copy
    // overwrites the other.
    for (const auto &[nome, conteudo] : {std::pair{QString(".danificado"), primeiro},
                                         std::pair{QString(".danificado.2"), QByteArray("cortado")}}) {
        QFile copia(Caminho() + nome);
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly)) << nome.toStdString();
        EXPECT_EQ(copia.readAll(), conteudo) << nome.toStdString();
    }
    const QDomDocument novo = Ler();
    EXPECT_EQ(novo.documentElement().tagName(), "cadastro_usuarios");
    EXPECT_TRUE(novo.documentElement().nextSiblingElement().isNull()) << "one root only";
}

// While the catalogue file cannot be read the lists lack the office's systems: the stored
// permissions are written back as read, not dropped.
TEST_F(Usuarios, UnreadableCatalogueKeepsTheStoredPermissionsThroughASave)
{
    // The catalogue file is broken, so Recarregar throws and FalhaArquivo stays set for the rest
    // of the test.
    EscreverArquivo(CaminhoArquivoCatalogo(), "não é um catálogo");
    EXPECT_ANY_THROW(FCatalogo->Recarregar());
    ASSERT_TRUE(FCatalogo->FalhaArquivo());
    Gravar(Cadastro(Usuario("<nome>A</nome><permissoes>"
                            "<sistema><codigo>777</codigo><plataforma>Windows</plataforma><permissao>Permitido</permissao></sistema>"
                            "<sistema><codigo>2</codigo><plataforma>Windows</plataforma><permissao>Não Permitido</permissao></sistema>"
                            "</permissoes>")));
    // Elsewhere unknown code 777 is dropped at save; here it must survive, along with the refusal
    // of system 2.
    TUsuarios lista(Caminho());
    lista.Salvar();
    QStringList entradas;
    const QDomElement permissoes =
        Ler().documentElement().firstChildElement("usuarios").firstChildElement("usuario").firstChildElement("permissoes");
    for (QDomElement e = permissoes.firstChildElement("sistema"); !e.isNull(); e = e.nextSiblingElement("sistema"))
        if (e.firstChildElement("permissao").text() != "Desconhecido")
            entradas << e.firstChildElement("codigo").text() + "/" + e.firstChildElement("permissao").text();
    entradas.sort();
    EXPECT_EQ(entradas, QStringList({"2/Não Permitido", "777/Permitido"}));
}

TEST_F(Usuarios, DamagedFileRaisesAndIsKeptAsideBeforeASaveReplacesIt)
{
    Gravar(Cadastro(Usuario("<nome>A</nome>") + Usuario("<nome>B</nome>")));
    QFile arquivo(Caminho());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    QByteArray bytes = arquivo.readAll();
    // The file is cut in half, so the XML no longer closes; the cut bytes are kept to compare with
    // the copy set aside.
    bytes.truncate(bytes.size() / 2);
    ASSERT_TRUE(arquivo.resize(0));
    arquivo.write(bytes);
    arquivo.close();

    TUsuarios lista(Caminho(), false);
    EXPECT_ANY_THROW(lista.Carregar());
    // A failed load leaves the list empty, not partly filled.
    EXPECT_EQ(lista.Quantidade(), 0);
    GarantirAdministrador(lista, false, QString(), nullptr); // what start-up does next
    EXPECT_EQ(lista.PorNome("ADMINISTRADOR")->Nome(), "ADMINISTRADOR");
    QFile guardado(Caminho() + ".danificado");
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly)) << "the unreadable file is kept for support";
    EXPECT_EQ(guardado.readAll(), bytes);
    // The new file holds only the administrator the guarantee added.
    EXPECT_EQ(TUsuarios(Caminho()).Quantidade(), 1);
}

TEST_F(Usuarios, MissingFileLoadsNothing)
{
    TUsuarios lista(Caminho());
    EXPECT_EQ(lista.Quantidade(), 0);
    EXPECT_FALSE(lista.UtilizaSenhas());
    // Loading a missing file does not create it.
    EXPECT_FALSE(QFile::exists(Caminho()));
}

TEST_F(Usuarios, AdministratorGuarantee)
{
    // System 2 is made installed so that the catalogue's system list passed below contains it.
    Instalar(2);
    // A single ordinary user: the administrator is added, with no password, and saved.
    {
        Gravar(Cadastro(Usuario("<nome>JOAO</nome><senha>x</senha>")));
        TUsuarios lista(Caminho());
        // There is no administrator and no trade name, so a user named ADMINISTRADOR is added
        // beside JOAO, and the fresh read below shows it was saved.
        GarantirAdministrador(lista, PossuiAdministrador(lista), QString(), FCatalogo->Sistemas().get());
        ASSERT_EQ(lista.Quantidade(), 2);
        const IUsuarioPtr adm = TUsuarios(Caminho()).PorNome("ADMINISTRADOR");
        ASSERT_TRUE(adm) << "saved";
        EXPECT_TRUE(adm->Administrador());
        EXPECT_TRUE(adm->ImprimeBoleto());
        EXPECT_TRUE(adm->ChecarSenha(""));
        EXPECT_EQ(adm->DataVencimento(), DataMaxima());
        EXPECT_EQ(adm->HoraFinal(), QTime(23, 59, 59));
    }
    // An ordinary user named like the trade name becomes the administrator in place.
    {
        Gravar(Cadastro(Usuario("<nome>ESCRITORIO ALFA</nome><senha>x</senha><permissoes><sistema><codigo>2</codigo>"
                                "<plataforma>Windows</plataforma><permissao>Não Permitido</permissao></sistema>"
                                "</permissoes>")));
        TUsuarios lista(Caminho());
        const IUsuarioPtr antes = lista.PorNome("ESCRITORIO ALFA");
        TSistemas instalados;
        instalados.Adicionar(Sistema(2), true);
        // The mixed-case trade name matches ESCRITORIO ALFA by folded name. The same object
        // becomes administrator, its password is cleared, and its refusal of system 2 turns into
        // permission because system 2 is in the installed list passed in.
        GarantirAdministrador(lista, PossuiAdministrador(lista), "Escritorio Alfa", &instalados);
        ASSERT_EQ(lista.Quantidade(), 1);
        EXPECT_EQ(lista.PorNome("ESCRITORIO ALFA"), antes);
        EXPECT_TRUE(antes->Administrador());
        EXPECT_TRUE(antes->ChecarSenha(""));
        EXPECT_EQ(antes->PermissoesSistemas()->PorSistema(*Sistema(2))->Permissao(), psPermitido);
    }
    // An administrator exists: nothing changes, nothing is written.
    {
        Gravar(Cadastro(Usuario("<nome>CHEFE</nome><administrador>Sim</administrador>")));
        TUsuarios lista(Caminho());
        // CHEFE is already an administrator, so the trade name "Outro" adds nobody.
        GarantirAdministrador(lista, PossuiAdministrador(lista), "Outro", nullptr);
        EXPECT_EQ(lista.Quantidade(), 1);
    }
}

TEST_F(Usuarios, PorNomeFoldsOnlyAToZ)
{
    TUsuarios lista(Caminho());
    lista.Adicionar("josé", "", false, DataMaxima(), QTime(0, 0), QTime(23, 59, 59), nullptr, false, true);
    // Upper-casing on add touches only a to z, so é stays lower-case in the stored name.
    EXPECT_EQ(lista.PorIndice(0)->Nome(), QString("JOSé")) << "accented letters keep their case";
    EXPECT_TRUE(lista.PorNome("josé"));
    EXPECT_TRUE(lista.PorNome("JoSé"));
    // É is not folded to é, so this fails, and unaccented "jose" is a different name too.
    EXPECT_FALSE(lista.PorNome("JOSÉ"));
    // Apagar matches names the same way PorNome does: "jose" removes nothing, while "José" folds J
    // and matches.
    lista.Apagar(QStringLiteral("jose"));
    EXPECT_EQ(lista.Quantidade(), 1) << "jose is not josé";
    lista.Apagar(QStringLiteral("José"));
    EXPECT_EQ(lista.Quantidade(), 0);
}

} // namespace
