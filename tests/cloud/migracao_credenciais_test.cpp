// The encrypted credentials live in the person's own folder; those an earlier version left
// in the shared data folder move there once and the old files go only after they moved.
#include "cloud/migracao_credenciais.h"
#include "nuvem_teste.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a path's permission bits with lstat, so a symbolic link reports its own mode, not its
// target's; a failed lstat gives 07777, which matches none of the 0700 or 0600 expectations, so a
// missing path fails those checks.
mode_t Modo(const QString &caminho)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// A credential store whose Gravar always throws ECredenciais and which never holds anything; it
// makes migration fail at the write into the new store.
class ArmazemQueFalha : public IArmazemCredenciais
{
public:
    QString Nome() const override { return QStringLiteral("falha"); }
    void Gravar(const QString &, const QString &, const QString &) override
    {
        throw ECredenciais(QStringLiteral("chaveiro recusou"));
    }
    std::optional<TCredencialArmazenada> Ler(const QString &) override { return std::nullopt; }
    void Apagar(const QString &) override {}
};

class MigracaoCredenciais : public NuvemTeste
{
protected:
    // Opens the encrypted store on the shared application data folder, where the old files sit,
    // unlike FArmazem, which the first test shows under the user's own config folder.
    TArmazemArquivoCifrado Antigo() const { return TArmazemArquivoCifrado(DiretorioDadosAplicacao()->Caminho()); }
};

TEST_F(MigracaoCredenciais, TheFileStoreLivesInTheUsersOwnFolderClosedToEveryoneElse)
{
    // The expected folder carries the effective user id, so for euid 1000 it is
    // home/1000/.config/kvtrivenor under the root.
    const QString pasta = FRaiz.Sub(QStringLiteral("home/%1/.config/kvtrivenor").arg(::geteuid()));
    EXPECT_EQ(QFileInfo(FArmazem->CaminhoDados()).absolutePath(), pasta);
    EXPECT_EQ(QFileInfo(FArmazem->CaminhoChave()).absolutePath(), pasta);
    // A folder left open by someone is closed on the next write.
    QDir().mkpath(pasta);
    ::chmod(QFile::encodeName(pasta).constData(), 0755);
    // The folder was left at 0755 just before, so the 0700 and 0600 checks below show that a write
    // through TCredenciais tightens both the folder and the two files.
    TCredenciais(QStringLiteral("alvo.exemplo"), QStringLiteral("u"), QStringLiteral("p")).Gravar();
    EXPECT_EQ(Modo(pasta), 0700u);
    EXPECT_EQ(Modo(FArmazem->CaminhoDados()), 0600u);
    EXPECT_EQ(Modo(FArmazem->CaminhoChave()), 0600u);
    // Only the user's folder is written; the shared data folder gets no data file.
    EXPECT_FALSE(QFileInfo::exists(Antigo().CaminhoDados()));

    // A link put in the folder's place is not followed.
    QDir(pasta).removeRecursively();
    const QString outro = FRaiz.Sub(QStringLiteral("outro"));
    QDir().mkpath(outro);
    // With the folder replaced by a link to outro, the write must throw and outro must stay empty,
    // so nothing is written through the link.
    ASSERT_TRUE(QFile::link(outro, pasta));
    EXPECT_THROW(TCredenciais(QStringLiteral("alvo.exemplo"), QStringLiteral("u"), QStringLiteral("p")).Gravar(),
                 ECredenciais);
    EXPECT_TRUE(QDir(outro).isEmpty());
}

TEST_F(MigracaoCredenciais, OldCredentialsMoveOnceAndTheOldFilesGoAfterwards)
{
    TArmazemArquivoCifrado antigo = Antigo();
    antigo.Gravar(QStringLiteral("TERMSRV/a"), QStringLiteral("ana"), QStringLiteral("senha a"));
    antigo.Gravar(QStringLiteral("TERMSRV/b"), QStringLiteral("bia"), QStringLiteral("antiga b"));
    // TERMSRV/b now exists in both stores with different passwords, so the migration meets a
    // conflict and counts only TERMSRV/a as moved.
    FArmazem->Gravar(QStringLiteral("TERMSRV/b"), QStringLiteral("bia"), QStringLiteral("nova b"));

    EXPECT_EQ(MigrarCredenciaisAntigas(*FArmazem), 1);

    const auto a = FArmazem->Ler(QStringLiteral("TERMSRV/a"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Usuario, QStringLiteral("ana"));
    EXPECT_EQ(a->Senha, QStringLiteral("senha a"));
    EXPECT_EQ(FArmazem->Ler(QStringLiteral("TERMSRV/b"))->Senha, QStringLiteral("nova b")) << "what the new store holds wins";
    EXPECT_FALSE(QFileInfo::exists(antigo.CaminhoDados()));
    EXPECT_FALSE(QFileInfo::exists(antigo.CaminhoChave()));
    // A second run finds nothing left to move and returns 0.
    EXPECT_EQ(MigrarCredenciaisAntigas(*FArmazem), 0);
}

TEST_F(MigracaoCredenciais, NothingIsRemovedWhenTheNewStoreRefusesOrTheFilesAreAnotherUsers)
{
    TArmazemArquivoCifrado antigo = Antigo();
    antigo.Gravar(QStringLiteral("TERMSRV/a"), QStringLiteral("ana"), QStringLiteral("senha a"));

    ArmazemQueFalha falha;
    // The refusal propagates as ECredenciais, and the old entry still reads back, so the old files
    // stay when the move fails.
    EXPECT_THROW(MigrarCredenciaisAntigas(falha), ECredenciais);
    EXPECT_EQ(antigo.Ler(QStringLiteral("TERMSRV/a"))->Senha, QStringLiteral("senha a"));

    // Only root can hand the files to another uid, so this branch runs only as root.
    if (::geteuid() == 0) {
        for (const QString &caminho : {antigo.CaminhoDados(), antigo.CaminhoChave()})
            ASSERT_EQ(::chown(QFile::encodeName(caminho).constData(), 65534, 65534), 0);
        // With both old files owned by another uid, nothing is moved, the data file stays and the
        // new store has no TERMSRV/a.
        EXPECT_EQ(MigrarCredenciaisAntigas(*FArmazem), 0);
        EXPECT_TRUE(QFileInfo::exists(antigo.CaminhoDados())) << "left for its owner's own run";
        EXPECT_FALSE(FArmazem->Ler(QStringLiteral("TERMSRV/a")));
    }
}

} // namespace
