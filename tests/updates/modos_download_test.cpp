// What is downloaded into the data folder is its group's alone (the network configuration
// carries account passwords), whatever the umask; a program stays runnable by the group.
#include "apoio_atualizacoes.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "network/http/cliente_http.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"
#include "support/usuario_comum.h"
#include "updates/substituicao_arquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks that files downloaded into the application's data folder end up with owner-and-group
// permissions only, 0660 or 0770 for a program, whatever the process umask, and that the partial
// file is already closed to others while the transfer runs. The first test drives
// BaixarSubstituindo over three umasks and both kinds of file; the second watches the HTTP
// client's progress callback for the part file among the process's open descriptors. Modo reads
// the permission bits that both tests compare.
mode_t Modo(const QString &caminho)
{
    struct stat st{};
    // A failed stat gives 07777, which equals no expected mode, so a missing file fails the check;
    // the 07777 mask also keeps set-id and sticky bits, so a stray one fails too.
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

TEST(ModosDownload, DownloadedFilesAreOwnerAndGroupOnlyUnderAnyUmask)
{
    TServidorSite site;
    ASSERT_TRUE(site.Ativo());
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    site.Publicar(QStringLiteral("/dados/rede.kvi"),
                  ContainerKvi(QStringLiteral("rede.kvi"), "<rede><smtp><servidor><senha>s3gredo</senha></servidor></smtp></rede>"));
    site.Publicar(QStringLiteral("/dados/ferramenta.exe"), "programa");
    TOpcoesHTTP opcoes;
    opcoes.TempoVelocidadeMinima = 5;
    const TContextoDownload contexto{std::make_shared<TClienteHTTP>(opcoes),
                                     caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("baixando")), {}};
    struct Caso
    {
        const char *nome;
        bool executavel;
        mode_t esperado;
    };
    // The caller's umask is saved here and restored at the end; between rounds 022 is set, so only
    // the download itself runs under the round's umask.
    const mode_t anterior = ::umask(022);
    // With umask 077 a plainly created file would be 0600 and with 0 it would be 0666, so getting
    // 0660 in every round shows that the mode is set explicitly.
    for (const mode_t umask : {mode_t(0), mode_t(022), mode_t(077)})
        for (const Caso &caso : {Caso{"rede.kvi", false, 0660}, Caso{"ferramenta.exe", true, 0770}}) {
            SCOPED_TRACE(std::string(caso.nome) + ", umask 0" + QString::number(umask, 8).toStdString());
            const QString destino = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QString::fromLatin1(caso.nome));
            // A file already there with the old, open permissions is replaced by a closed one.
            if (umask == 022) {
                QFile antigo(destino);
                ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
                antigo.close();
                ::chmod(QFile::encodeName(destino).constData(), 0755);
            }
            ::umask(umask);
            BaixarSubstituindo(contexto, site.Endereco(QStringLiteral("/dados/") + QString::fromLatin1(caso.nome)), destino,
                               QString(), caso.executavel);
            ::umask(022);
            EXPECT_EQ(Modo(destino), caso.esperado);
            // The read check as an ordinary user runs only with effective uid 0; otherwise only
            // the mode bits are compared.
            if (::geteuid() == 0) {
                EXPECT_FALSE(UsuarioComumLe(destino));
            }
        }
    ::umask(anterior);
}

TEST(ModosDownload, AFileOnItsWayIsNotReadableByOthers)
{
    TServidorSite site;
    ASSERT_TRUE(site.Ativo());
    TempRoot raiz;
    site.Publicar(QStringLiteral("/dados/rede.kvi"), "segredo a caminho");
    const QString destino = raiz.Sub(QStringLiteral("rede.kvi"));
    mode_t durante = 07777;
    // Umask 0 means that any closing of the part file's permissions must come from the client
    // itself.
    const mode_t anterior = ::umask(0);
    TOpcoesHTTP opcoes;
    opcoes.TempoVelocidadeMinima = 5;
    TClienteHTTP(opcoes).Baixar(site.Endereco(QStringLiteral("/dados/rede.kvi")), destino, [&](qint64, qint64) {
        // The part file sits beside the target, named or (O_TMPFILE) not: found among the
        // process's open files.
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget().startsWith(raiz.Path() + u'/'))
                durante = Modo(fd.filePath());
        return true;
    });
    ::umask(anterior);
    // If no part file was ever found, durante stays 07777 and this fails, so the check also
    // requires that the part file was seen.
    EXPECT_EQ(durante & 07, 0u);
    EXPECT_EQ(Modo(destino), 0660u);
}

} // namespace
