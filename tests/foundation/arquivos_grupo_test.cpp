// The data folder's files are the hub's group's: every writer leaves them 0660 (0770 for a
// program) whatever the umask, and a user outside the group cannot read them.
#include "foundation/archive/backup_file.h"
#include "foundation/documents/arquivo_xml.h"
#include "foundation/documents/nos_documento.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"
#include "support/temp_root.h"
#include "support/usuario_comum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the permission bits, including setuid, setgid and sticky, or 07777 when stat fails; no
// expectation uses 07777, so a missing file fails the comparison instead of passing it.
mode_t Modo(const QString &caminho)
{
    struct stat st{};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// Creates the parent folders, overwrites the file and then sets its mode with chmod, which the
// umask does not affect, so a source file has exactly the given mode before the code under test
// sees it.
void Gravar(const QString &caminho, const QByteArray &dados, mode_t modo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    f.close();
    ::chmod(QFile::encodeName(caminho).constData(), modo);
}

class ArquivosGrupoTest : public ::testing::Test
{
protected:
    // FRaiz is built before SetUp runs because members are constructed first. The umask is fixed
    // at 022 and the old one is kept for TearDown, so umask changes made inside a test do not leak
    // into later tests.
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        FUmaskAnterior = ::umask(022);
    }
    void TearDown() override { ::umask(FUmaskAnterior); }

    static QString Dados(const QString &nome) { return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), nome); }

    TempRoot FRaiz;
    mode_t FUmaskAnterior = 022;
};

TEST_F(ArquivosGrupoTest, EveryWriterLeavesOwnerAndGroupOnlyWhateverTheUmask)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to try the files as another user";
    struct Escritor
    {
        const char *nome;
        std::function<QString()> gravar;
    };
    // Each writer produces one data-folder file by a different route and returns its path. The
    // lambdas only call the static Dados, so they capture nothing.
    const Escritor escritores[] = {
        {"XML document",
         [] {
             TArquivoXML arquivo(Dados(QStringLiteral("usuarios.kvi")));
             NoFilhoDocumento(arquivo.Documento(), QStringLiteral("cadastro_usuarios"));
             arquivo.Salvar();
             return Dados(QStringLiteral("usuarios.kvi"));
         }},
        {"settings file",
         [] {
             TConfiguracoes ini(Dados(QStringLiteral("kvtrivenor.ini")));
             ini.Gravar(QStringLiteral("BancoDados"), QStringLiteral("SenhaPadrao"), QStringLiteral("segredo"));
             return ini.Caminho();
         }},
        {"extracted archive entry",
         [] {
             const QString origem = Dados(QStringLiteral("origem/sistemas.xml"));
             // The source is readable by others. A 0660 result therefore shows that the extracted
             // entry gets the data folder's mode rather than keeping 0644.
             Gravar(origem, "<sistemas senha=\"x\"/>", 0644);
             TBackupFile componente;
             const QString pacote = Dados(QStringLiteral("origem/pacote.kvi"));
             EXPECT_TRUE(componente.Backup({origem}, pacote));
             const QString pasta = Dados(QStringLiteral("extraidos"));
             QDir().mkpath(pasta);
             EXPECT_TRUE(componente.Restore(pacote, pasta + u'/'));
             return caminhos::Juntar(pasta, QStringLiteral("sistemas.xml"));
         }},
    };
    // The umask applies only while a writer runs and goes back to 022 before the checks. The 077
    // pass shows the group bits are added explicitly, and the 0 pass shows the others bits are
    // cleared.
    for (const mode_t umask : {mode_t(077), mode_t(022), mode_t(0)})
        for (const Escritor &escritor : escritores) {
            SCOPED_TRACE(std::string(escritor.nome) + ", umask 0" + QString::number(umask, 8).toStdString());
            ::umask(umask);
            const QString caminho = escritor.gravar();
            ::umask(022);
            ASSERT_TRUE(QFileInfo(caminho).isFile());
            EXPECT_EQ(Modo(caminho), 0660u);
            EXPECT_FALSE(UsuarioComumLe(caminho));
            // Removing the file makes the next umask pass create it anew rather than reuse a file
            // whose mode is already set.
            QFile::remove(caminho);
        }
}

TEST_F(ArquivosGrupoTest, AReplacedProgramKeepsRunningForOwnerAndGroupOnly)
{
    const QString origem = Dados(QStringLiteral("origem/ferramenta.exe"));
    // Both the new source and the old destination are 0755. After the restore, owner and group
    // keep execute and others lose everything, which gives 0770.
    Gravar(origem, "programa novo", 0755);
    const QString pacote = Dados(QStringLiteral("origem/ferramenta.kvi"));
    TBackupFile componente;
    ASSERT_TRUE(componente.Backup({origem}, pacote));
    const QString destino = Dados(QStringLiteral("ferramenta.exe"));
    Gravar(destino, "programa antigo", 0755);
    ASSERT_TRUE(componente.Restore(pacote, DiretorioDadosAplicacao()->Caminho() + u'/'));
    EXPECT_EQ(Modo(destino), 0770u);
}

TEST_F(ArquivosGrupoTest, DataFilesOthersCouldReadAreClosedWhenReadAndOtherFilesAreNot)
{
    const QString usuarios = Dados(QStringLiteral("usuarios.kvi"));
    {
        TArquivoXML arquivo(usuarios);
        NoFilhoDocumento(arquivo.Documento(), QStringLiteral("cadastro_usuarios"));
        arquivo.Salvar();
    }
    ::chmod(QFile::encodeName(usuarios).constData(), 0644);
    const QString ini = Dados(QStringLiteral("kvtrivenor.ini"));
    Gravar(ini, "[BancoDados]\nSenhaPadrao=segredo\n", 0666);
    // A copy of the same document outside the data folder, also 0644, shows that loading it
    // changes nothing there.
    const QString fora = FRaiz.Sub(QStringLiteral("documentos/usuarios.kvi"));
    QDir().mkpath(QFileInfo(fora).absolutePath());
    ASSERT_TRUE(QFile::copy(usuarios, fora));
    ::chmod(QFile::encodeName(fora).constData(), 0644);

    // Loading alone, with no save, produces the modes checked below: 0644 becomes 0640 and 0666
    // becomes 0660, so the others bits are cleared and the group bits stay as they were.
    TArquivoXML(usuarios).Carregar();
    EXPECT_EQ(TConfiguracoes(ini).SenhaPadraoBancoDados(), QStringLiteral("segredo"));
    TArquivoXML(fora).Carregar();

    EXPECT_EQ(Modo(usuarios), 0640u) << "the group keeps what it had, others lose everything";
    EXPECT_EQ(Modo(ini), 0660u);
    EXPECT_EQ(Modo(fora), 0644u) << "a document outside the data folder is the user's business";
    if (::geteuid() == 0) {
        EXPECT_TRUE(UsuarioComumLe(fora)) << "the check itself sees what others may read";
        EXPECT_FALSE(UsuarioComumLe(usuarios));
    }
}

} // namespace
