// Removing working folders in folders other users can write to: only what is ours goes, and a
// link, planted before or swapped in during the removal, is never followed. Real files, a real
// second account (the tests run as root), real links.
#include "foundation/files/remocao_propria.h"
#include "platform/owned_removal.h"
#include "platform/private_folder.h"
#include "support/usuario_descartavel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::RemovalResult;

std::string Nativo(const QString &Caminho) { return QFile::encodeName(Caminho).toStdString(); }

void Gravar(const QString &Caminho, const QByteArray &Conteudo = QByteArray("x"))
{
    QDir().mkpath(QFileInfo(Caminho).absolutePath());
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Conteudo);
}

bool Existe(const QString &Caminho)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(Caminho).constData(), &st) == 0;
}

void Ligar(const QString &Alvo, const QString &Link)
{
    ASSERT_EQ(::symlink(QFile::encodeName(Alvo).constData(), QFile::encodeName(Link).constData()), 0);
}

// A folder of root's with a file, standing for what a link may point at.
struct Alvo
{
    QTemporaryDir dir;
    QString Arquivo() const { return dir.filePath(QStringLiteral("alvo")); }
    QString Sub() const { return dir.filePath(QStringLiteral("sub/alvo")); }
    Alvo()
    {
        Gravar(Arquivo());
        Gravar(Sub());
    }
    bool Intacto() const { return QFile::exists(Arquivo()) && QFile::exists(Sub()); }
};

// Puts an environment variable back as it was when the test ends.
struct Variavel
{
    explicit Variavel(const char *Nome) : nome(Nome), valor(qgetenv(Nome)), definida(qEnvironmentVariableIsSet(Nome)) {}
    ~Variavel()
    {
        if (definida)
            qputenv(nome, valor);
        else
            qunsetenv(nome);
    }
    const char *nome;
    QByteArray valor;
    bool definida;
};

} // namespace

// Our tree goes whole, links in it go as links, and a link given as the path is removed itself.
TEST(OwnedRemoval, RemovesOurTreeAndLinksButNeverTheirTargets)
{
    QTemporaryDir raiz;
    const Alvo alvo;
    const QString arvore = raiz.filePath(QStringLiteral("kvtrivenor-cli-1-AbCdEf"));
    Gravar(arvore + QStringLiteral("/a.xml"));
    Gravar(arvore + QStringLiteral("/sub/fundo/b.xml"));
    Ligar(alvo.dir.path(), arvore + QStringLiteral("/sub/pasta-ligada"));
    Ligar(alvo.Arquivo(), arvore + QStringLiteral("/arquivo-ligado"));
    Ligar(raiz.filePath(QStringLiteral("nada")), arvore + QStringLiteral("/quebrado"));
    // A folder of ours closed even to us (as an ordinary user could not empty it).
    Gravar(arvore + QStringLiteral("/fechada/c.xml"));
    ::chmod(QFile::encodeName(arvore + QStringLiteral("/fechada")).constData(), 0);
    const QString link = raiz.filePath(QStringLiteral("link-de-pasta"));
    Ligar(alvo.dir.path(), link);
    const QString arquivo = raiz.filePath(QStringLiteral("solto.novo"));
    Gravar(arquivo);

    EXPECT_EQ(platform::RemoveTreeOwned(Nativo(arvore)), RemovalResult::Removed);
    EXPECT_FALSE(Existe(arvore));
    EXPECT_EQ(platform::RemoveTreeOwned(Nativo(link) + "/"), RemovalResult::Removed);
    EXPECT_FALSE(Existe(link));
    EXPECT_EQ(platform::RemoveTreeOwned(Nativo(arquivo)), RemovalResult::Removed);
    EXPECT_FALSE(Existe(arquivo));
    EXPECT_EQ(platform::RemoveTreeOwned(Nativo(arvore)), RemovalResult::Missing);
    EXPECT_EQ(platform::RemoveTreeOwned(Nativo(raiz.filePath(QStringLiteral("nao/existe")))), RemovalResult::Missing);
    EXPECT_TRUE(alvo.Intacto());
}

// Another user's folder, link or entry inside our tree is left exactly as it is.
TEST(OwnedRemoval, LeavesWhatAnotherUserOwns)
{
    TUsuarioDescartavel outro;
    if (!outro.Criado())
        GTEST_SKIP() << "needs root to make a throw-away user";
    QTemporaryDir raiz;
    const Alvo alvo;
    struct Caso
    {
        const char *nome;
        QString caminho;   // what is removed
        QString doOutro;   // given to the other user
        QString fica;      // must survive
        QString vai;       // must be gone (empty: nothing)
        RemovalResult esperado;
    };
    const QString a = raiz.filePath(QStringLiteral("a")), b = raiz.filePath(QStringLiteral("b")),
                  c = raiz.filePath(QStringLiteral("c"));
    Gravar(a + QStringLiteral("/sub/dele.xml"));
    Gravar(b + QStringLiteral("/meu.xml"));
    Gravar(b + QStringLiteral("/dele/dele.xml"));
    Ligar(alvo.dir.path(), c);
    const Caso casos[] = {
        {"another user's tree", a, a, a + QStringLiteral("/sub/dele.xml"), {}, RemovalResult::NotOwned},
        {"another user's folder inside ours", b, b + QStringLiteral("/dele"), b + QStringLiteral("/dele/dele.xml"),
         b + QStringLiteral("/meu.xml"), RemovalResult::Partial},
        {"another user's link", c, c, c, {}, RemovalResult::NotOwned},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(outro.Entregar(caso.doOutro));
        EXPECT_EQ(platform::RemoveTreeOwned(Nativo(caso.caminho)), caso.esperado);
        EXPECT_TRUE(Existe(caso.fica));
        if (!caso.vai.isEmpty()) {
            EXPECT_FALSE(Existe(caso.vai));
        }
    }
    EXPECT_TRUE(alvo.Intacto());
}

// While the removal runs, another thread keeps swapping the tree's folder, and a folder inside
// it, for a link to a folder of root's holding files of the same names. Whatever moment the
// swap hits, the link's target keeps every file.
TEST(OwnedRemoval, AFolderSwappedForALinkDuringTheRemovalNeverLosesTheTarget)
{
    QTemporaryDir raiz;
    const Alvo alvo;
    const QByteArray arvore = QFile::encodeName(raiz.filePath(QStringLiteral("w")));
    const QByteArray sub = arvore + "/sub";
    const QByteArray destino = QFile::encodeName(alvo.dir.path());
    // The swapping runs only while a removal does, so that each round's tree is made whole.
    std::atomic<bool> parar{false}, ativo{false}, ocioso{true};
    std::thread troca([&] {
        for (unsigned volta = 0; !parar.load(); ++volta) {
            if (!ativo.load()) {
                ocioso = true;
                std::this_thread::yield();
                continue;
            }
            ocioso = false;
            const QByteArray &pasta = (volta & 1) ? sub : arvore;
            const QByteArray guardada = pasta + ".guardada";
            if (::rename(pasta.constData(), guardada.constData()) != 0)
                continue;
            if (::symlink(destino.constData(), pasta.constData()) == 0) {
                std::this_thread::yield();
                ::unlink(pasta.constData());
            }
            ::rename(guardada.constData(), pasta.constData());
        }
    });
    int removidas = 0;
    for (int volta = 0; volta < 400 && alvo.Intacto(); ++volta) {
        Gravar(QFile::decodeName(arvore + "/alvo"));
        Gravar(QFile::decodeName(sub + "/alvo"));
        ativo = true;
        if (platform::RemoveTreeOwned(arvore.toStdString()) == RemovalResult::Removed)
            ++removidas;
        ativo = false;
        ocioso = false;
        while (!ocioso.load())
            std::this_thread::yield();
        // What a swap left half done (a folder put aside) goes before the next round.
        platform::RemoveTreeOwned(arvore.toStdString());
        platform::RemoveTreeOwned((arvore + ".guardada").toStdString());
    }
    parar = true;
    troca.join();
    EXPECT_TRUE(alvo.Intacto());
    EXPECT_GT(removidas, 0) << "the tree was never removed at all";
}

// A run's temporary folder in a shared folder may be put aside and a link put in its place
// before the run ends: the run's clean-up, explicit or at its end, removes the link only.
TEST(OwnedRemoval, ATemporaryFolderSwappedForALinkLosesOnlyTheLink)
{
    QTemporaryDir raiz;
    const Alvo alvo;
    for (const bool explicita : {true, false}) {
        SCOPED_TRACE(explicita ? "remove()" : "at its end");
        QString caminho;
        {
            TPastaTemporariaPropria pasta(raiz.filePath(QStringLiteral("copia-XXXXXX")));
            ASSERT_TRUE(pasta.isValid());
            caminho = pasta.path();
            Gravar(pasta.filePath(QStringLiteral("alvo")));
            ASSERT_TRUE(QFile::rename(caminho, caminho + QStringLiteral(".posta-de-lado")));
            Ligar(alvo.dir.path(), caminho);
            if (explicita) {
                EXPECT_TRUE(pasta.remove());
            }
        }
        EXPECT_FALSE(Existe(caminho));
        EXPECT_TRUE(alvo.Intacto());
    }
}

// The private working folder: the runtime folder when it is ours, else one of ours in the
// temporary folder; never a link or another user's folder in its place.
TEST(PrivateWorkFolder, IsOursAndClosedOrNotGivenAtAll)
{
    const Variavel runtimeAntes("XDG_RUNTIME_DIR"), tmpAntes("TMPDIR"), raizAntes("KVTRIVENOR_ROOT");
    qunsetenv("KVTRIVENOR_ROOT");
    QTemporaryDir raiz;
    const QString runtime = raiz.filePath(QStringLiteral("run")), tmp = raiz.filePath(QStringLiteral("tmp"));
    QDir().mkpath(runtime);
    QDir().mkpath(tmp);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    ::chmod(QFile::encodeName(tmp).constData(), 01777);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const std::string propria = Nativo(tmp) + "/kvtrivenor-" + std::to_string(::geteuid());

    EXPECT_EQ(platform::PrivateWorkFolder(), Nativo(runtime) + "/kvtrivenor");
    // A runtime folder others may write to is not taken; ours in /tmp is closed to 0700.
    ::chmod(QFile::encodeName(runtime).constData(), 0777);
    ::mkdir(propria.c_str(), 0755);
    EXPECT_EQ(platform::PrivateWorkFolder(), propria);
    struct stat st{};
    ASSERT_EQ(::lstat(propria.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // A link put in its place is refused, and so is another user's folder.
    ::rmdir(propria.c_str());
    Ligar(runtime, QFile::decodeName(propria.c_str()));
    EXPECT_EQ(platform::PrivateWorkFolder(), "");
    TUsuarioDescartavel outro;
    if (outro.Criado()) {
        ::unlink(propria.c_str());
        ::mkdir(propria.c_str(), 0700);
        ASSERT_TRUE(outro.Entregar(QFile::decodeName(propria.c_str())));
        EXPECT_EQ(platform::PrivateWorkFolder(), "");
    }
}
