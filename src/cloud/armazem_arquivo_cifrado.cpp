/*
 * Stores user-and-password pairs per target in a data file. Each pair is sealed with AES-256-GCM
 * under a random 32-byte key kept in a separate key file. Each public call reads the whole data
 * file into a map of records and changes that map in memory. When it writes, it writes a new file
 * and renames it over the old one. Both files are read only when they are regular files owned by
 * the effective user with no group or other permission bits, and they are written with mode 0600.
 */
#include "cloud/armazem_arquivo_cifrado.h"

#include "foundation/paths.h"
#include "platform/known_folders.h"
#include "platform/private_folder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTamanhoChave = 32;
constexpr int kTamanhoNonce = 12;
constexpr int kTamanhoEtiqueta = 16;

// Opens without following a link planted in the place of the file.
QByteArray LerArquivoProprio(const QString &Caminho, bool &Existe)
{
    Existe = false;
    // O_NOFOLLOW makes the open fail on a symbolic link. A missing file (ENOENT) is the only
    // failure treated as absent; it returns empty with Existe set to false.
    const int fd = ::open(QFile::encodeName(Caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        throw ECredenciais(QStringLiteral("Não foi possível abrir %1.").arg(Caminho));
    }
    struct stat st{};
    // The checks run on the opened descriptor, so they apply to the file actually being read. Mode
    // 0640 fails the 077 test; 0600 passes.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        throw ECredenciais(QStringLiteral("%1 não pertence só a este usuário; as senhas não foram lidas.").arg(Caminho));
    }
    QByteArray dados;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        dados.append(buffer, n);
    ::close(fd);
    Existe = true;
    return dados;
}

// A new file readable by the owner only, renamed over the target once complete.
void GravarArquivoProprio(const QString &Caminho, const QByteArray &Dados)
{
    const QString temporario = Caminho + QStringLiteral(".novo");
    const QByteArray nomeTemporario = QFile::encodeName(temporario);
    ::unlink(nomeTemporario.constData());
    const int fd = ::open(nomeTemporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw ECredenciais(QStringLiteral("Não foi possível gravar %1.").arg(Caminho));
    bool ok = ::write(fd, Dados.constData(), static_cast<size_t>(Dados.size())) == Dados.size();
    // fsync makes the new contents reach the disk before they replace the old file. Each step runs
    // even when an earlier one failed, so the descriptor is always closed.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // rename replaces the target in one step, so readers see either the old file or the complete
    // new one. On any failure the temporary file is removed.
    if (!ok || ::rename(nomeTemporario.constData(), QFile::encodeName(Caminho).constData()) != 0) {
        ::unlink(nomeTemporario.constData());
        throw ECredenciais(QStringLiteral("Não foi possível gravar %1.").arg(Caminho));
    }
}

QByteArray Chave(const QString &Caminho, bool Criar)
{
    bool existe = false;
    QByteArray chave = LerArquivoProprio(Caminho, existe);
    if (existe) {
        // A key file of any other size is an error rather than a reason to regenerate, because a
        // new key would leave every stored record unopenable.
        if (chave.size() != kTamanhoChave)
            throw ECredenciais(QStringLiteral("A chave %1 está danificada.").arg(Caminho));
        return chave;
    }
    // Readers pass Criar as false, so a missing key yields an empty array instead of creating a
    // key that nothing was sealed with.
    if (!Criar)
        return {};
    chave.resize(kTamanhoChave);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(chave.data()), kTamanhoChave) != 1)
        throw ECredenciais(QStringLiteral("Não foi possível gerar a chave das senhas."));
    GravarArquivoProprio(Caminho, chave);
    return chave;
}

// One line per target: target, nonce, sealed text and tag, each in base64.
QMap<QString, QList<QByteArray>> LerRegistros(const QByteArray &Dados)
{
    QMap<QString, QList<QByteArray>> registros;
    for (const QByteArray &linha : Dados.split('\n')) {
        const QList<QByteArray> campos = linha.split('\t');
        // Lines without exactly four tab-separated fields are skipped, including the empty piece
        // after the final newline. For a duplicate target the later line wins, because insert
        // replaces.
        if (campos.size() != 4)
            continue;
        registros.insert(QString::fromUtf8(QByteArray::fromBase64(campos[0])),
                         {QByteArray::fromBase64(campos[1]), QByteArray::fromBase64(campos[2]),
                          QByteArray::fromBase64(campos[3])});
    }
    return registros;
}

QByteArray EscreverRegistros(const QMap<QString, QList<QByteArray>> &Registros)
{
    QByteArray dados;
    for (auto it = Registros.cbegin(); it != Registros.cend(); ++it)
        dados += it.key().toUtf8().toBase64() + '\t' + it.value()[0].toBase64() + '\t' + it.value()[1].toBase64() +
                 '\t' + it.value()[2].toBase64() + '\n';
    return dados;
}

struct TContexto
{
    EVP_CIPHER_CTX *c = EVP_CIPHER_CTX_new();
    ~TContexto() { EVP_CIPHER_CTX_free(c); }
};

// The target is bound to its record as additional data: a record moved to another target
// does not open.
QList<QByteArray> Selar(const QByteArray &Chave, const QString &Alvo, const QByteArray &Texto)
{
    // GCM output has the same length as its input, so selado is sized to Texto.
    QByteArray nonce(kTamanhoNonce, '\0'), selado(Texto.size(), '\0'), etiqueta(kTamanhoEtiqueta, '\0');
    const QByteArray adicional = Alvo.toUtf8();
    TContexto ctx;
    int n = 0, fim = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(Chave.constData());
    // The additional data is fed through an update call with a null output buffer before the text,
    // and the tag is read only after the final call. A fresh random nonce on each call means that
    // sealing the same text twice gives different records.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kTamanhoNonce) != 1 || !ctx.c ||
        EVP_EncryptInit_ex(ctx.c, EVP_aes_256_gcm(), nullptr, k, reinterpret_cast<const unsigned char *>(nonce.constData())) != 1 ||
        EVP_EncryptUpdate(ctx.c, nullptr, &n, reinterpret_cast<const unsigned char *>(adicional.constData()), adicional.size()) != 1 ||
        EVP_EncryptUpdate(ctx.c, reinterpret_cast<unsigned char *>(selado.data()), &n,
                          reinterpret_cast<const unsigned char *>(Texto.constData()), Texto.size()) != 1 ||
        EVP_EncryptFinal_ex(ctx.c, reinterpret_cast<unsigned char *>(selado.data()) + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.c, EVP_CTRL_GCM_GET_TAG, kTamanhoEtiqueta, etiqueta.data()) != 1)
        throw ECredenciais(QStringLiteral("Não foi possível cifrar a senha."));
    return {nonce, selado, etiqueta};
}

std::optional<QByteArray> Abrir(const QByteArray &Chave, const QString &Alvo, const QList<QByteArray> &Registro)
{
    const QByteArray &nonce = Registro[0], &selado = Registro[1];
    QByteArray etiqueta = Registro[2];
    // A nonce or tag of the wrong size means a damaged record. Returning nullopt lets Ler report
    // it as not matching the key.
    if (nonce.size() != kTamanhoNonce || etiqueta.size() != kTamanhoEtiqueta)
        return std::nullopt;
    const QByteArray adicional = Alvo.toUtf8();
    QByteArray texto(selado.size(), '\0');
    TContexto ctx;
    int n = 0, fim = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(Chave.constData());
    if (!ctx.c ||
        EVP_DecryptInit_ex(ctx.c, EVP_aes_256_gcm(), nullptr, k, reinterpret_cast<const unsigned char *>(nonce.constData())) != 1 ||
        EVP_DecryptUpdate(ctx.c, nullptr, &n, reinterpret_cast<const unsigned char *>(adicional.constData()), adicional.size()) != 1 ||
        EVP_DecryptUpdate(ctx.c, reinterpret_cast<unsigned char *>(texto.data()), &n,
                          reinterpret_cast<const unsigned char *>(selado.constData()), selado.size()) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.c, EVP_CTRL_GCM_SET_TAG, kTamanhoEtiqueta, etiqueta.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.c, reinterpret_cast<unsigned char *>(texto.data()) + n, &fim) != 1)
        return std::nullopt;
    return texto;
}

} // namespace

QString TArmazemArquivoCifrado::PastaUsuario()
{
    return caminhos::Juntar(QString::fromStdString(platform::KnownFolderPath(platform::KnownFolder::UserConfig)),
                            QStringLiteral("kvtrivenor"));
}

TArmazemArquivoCifrado::TArmazemArquivoCifrado(const QString &Pasta)
{
    const QString pasta = Pasta.isEmpty() ? PastaUsuario() : Pasta;
    FCaminhoDados = caminhos::Juntar(pasta, QStringLiteral("credenciais_nuvem.dat"));
    FCaminhoChave = caminhos::Juntar(pasta, QStringLiteral("credenciais_nuvem.chave"));
}

void TArmazemArquivoCifrado::Gravar(const QString &Alvo, const QString &Usuario, const QString &Senha)
{
    const QString pasta = QFileInfo(FCaminhoDados).absolutePath();
    // The folder must be private before the key or the data is written; otherwise nothing is
    // stored.
    if (!platform::EnsurePrivateFolder(QFile::encodeName(pasta).toStdString()))
        throw ECredenciais(QStringLiteral("A pasta %1 não pode ser só deste usuário; a senha não foi gravada.").arg(pasta));
    const QByteArray chave = Chave(FCaminhoChave, true);
    bool existe = false;
    QMap<QString, QList<QByteArray>> registros = LerRegistros(LerArquivoProprio(FCaminhoDados, existe));
    // User and password travel together, separated by a character neither can hold.
    registros.insert(Alvo, Selar(chave, Alvo, Usuario.toUtf8() + '\0' + Senha.toUtf8()));
    GravarArquivoProprio(FCaminhoDados, EscreverRegistros(registros));
}

std::optional<TCredencialArmazenada> TArmazemArquivoCifrado::Ler(const QString &Alvo)
{
    bool existe = false;
    const QMap<QString, QList<QByteArray>> registros = LerRegistros(LerArquivoProprio(FCaminhoDados, existe));
    // Ler never creates the key. A missing record or a missing key file both mean that no
    // credential is stored.
    if (!registros.contains(Alvo))
        return std::nullopt;
    const QByteArray chave = Chave(FCaminhoChave, false);
    if (chave.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> texto = Abrir(chave, Alvo, registros.value(Alvo));
    // A record that fails to open is an error, not an absence, so the caller can tell a damaged
    // store from an empty one.
    if (!texto)
        throw ECredenciais(QStringLiteral("A senha guardada de %1 não confere com a chave; grave-a de novo.").arg(Alvo));
    // The first zero byte splits the user from the password, matching the order in which Gravar
    // joins them.
    const qsizetype separador = texto->indexOf('\0');
    if (separador < 0)
        return std::nullopt;
    return TCredencialArmazenada{QString::fromUtf8(texto->left(separador)), QString::fromUtf8(texto->mid(separador + 1))};
}

void TArmazemArquivoCifrado::Apagar(const QString &Alvo)
{
    bool existe = false;
    QMap<QString, QList<QByteArray>> registros = LerRegistros(LerArquivoProprio(FCaminhoDados, existe));
    // Nothing is written when the target had no record, so a missing file stays missing.
    if (!registros.remove(Alvo))
        return;
    GravarArquivoProprio(FCaminhoDados, EscreverRegistros(registros));
}

QStringList TArmazemArquivoCifrado::Alvos()
{
    bool existe = false;
    // QMap keys come out sorted, which gives the name order the header promises.
    return LerRegistros(LerArquivoProprio(FCaminhoDados, existe)).keys();
}
