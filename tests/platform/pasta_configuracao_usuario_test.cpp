// The user's own configuration folder: the desktop's rule, or one per user below the test
// root; and a private folder that is never a link or another user's.
#include "platform/known_folders.h"
#include "platform/private_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets or clears an environment variable for one scope.
class Variavel
{
public:
    // Saves the earlier value, if any, before setting; a null valor unsets the variable instead.
    // The destructor puts the saved value back or unsets the variable if there was none. Only the
    // nome pointer is kept, so that string must outlive the object.
    Variavel(const char *nome, const char *valor) : FNome(nome)
    {
        if (const char *v = std::getenv(nome))
            FAnterior = v;
        valor ? ::setenv(nome, valor, 1) : ::unsetenv(nome);
    }
    ~Variavel() { FAnterior ? ::setenv(FNome, FAnterior->c_str(), 1) : ::unsetenv(FNome); }

private:
    const char *FNome;
    std::optional<std::string> FAnterior;
};

TEST(PastaConfiguracaoUsuario, FollowsTheDesktopRuleOrTheTestRoot)
{
    const std::string uid = std::to_string(::geteuid());
    struct Caso
    {
        const char *raiz, *xdg, *home, *esperado;
    };
    // A set test root wins over both other variables. An absolute XDG_CONFIG_HOME is used as is,
    // while a relative one is ignored like an unset one, and HOME/.config is used.
    const Caso casos[] = {
        {"/r", "/x/config", "/h", nullptr}, // the root wins: /r/home/<uid>/.config
        {nullptr, "/x/config", "/h", "/x/config"},
        {nullptr, "relativo", "/h", "/h/.config"},
        {nullptr, nullptr, "/h", "/h/.config"},
    };
    for (const Caso &caso : casos) {
        // These are declared inside the loop, so each case's variables are restored at the end of
        // its iteration, in reverse order.
        Variavel raiz(platform::kRootEnvironmentVariable, caso.raiz);
        Variavel xdg("XDG_CONFIG_HOME", caso.xdg);
        Variavel home("HOME", caso.home);
        const std::string esperado = caso.esperado ? caso.esperado : "/r/home/" + uid + "/.config";
        EXPECT_EQ(platform::KnownFolderPath(platform::KnownFolder::UserConfig), esperado);
    }
}

TEST(PastaConfiguracaoUsuario, APrivateFolderIsMadeClosedAndNeverALinkOrAnotherUsers)
{
    QTemporaryDir raiz;
    // lstat reports a link itself rather than its target, and only the permission bits are kept.
    const auto modo = [](const QString &p) {
        struct stat st{};
        ::lstat(QFile::encodeName(p).constData(), &st);
        return st.st_mode & 07777;
    };
    // The parents a and b are missing as well; the check on a shows that created parents also get
    // 0700.
    const QString nova = raiz.filePath(QStringLiteral("a/b/kvtrivenor"));
    EXPECT_TRUE(platform::EnsurePrivateFolder(QFile::encodeName(nova).toStdString()));
    EXPECT_EQ(modo(nova), 0700u);
    EXPECT_EQ(modo(raiz.filePath(QStringLiteral("a"))), 0700u);

    ::chmod(QFile::encodeName(nova).constData(), 0775);
    EXPECT_TRUE(platform::EnsurePrivateFolder(QFile::encodeName(nova).toStdString()));
    EXPECT_EQ(modo(nova), 0700u);

    const QString link = raiz.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(nova, link));
    // The link is refused even though it points at a valid private folder.
    EXPECT_FALSE(platform::EnsurePrivateFolder(QFile::encodeName(link).toStdString()));

    // Only root can chown; a folder owned by uid 65534 must be refused.
    if (::geteuid() == 0) {
        const QString alheia = raiz.filePath(QStringLiteral("alheia"));
        QDir().mkpath(alheia);
        ASSERT_EQ(::chown(QFile::encodeName(alheia).constData(), 65534, 65534), 0);
        EXPECT_FALSE(platform::EnsurePrivateFolder(QFile::encodeName(alheia).toStdString()));
    }
}

} // namespace
