/*
 * Turns passwords into stored PBKDF2-HMAC-SHA256 texts and checks them. Gerar draws a 16-byte salt
 * from RAND_bytes and derives a 32-byte digest with the current iteration count. Separar parses a
 * stored text back into iterations, salt and digest, and Armazenada, Confere and Refazer all rely
 * on it. GIteracoesNovas is process-wide state that Gerar and Refazer read and only
 * DefinirIteracoesParaTestes changes.
 */
#include "customer/senha_usuario.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace senha_usuario {

namespace {

const QString kPrefixo = QStringLiteral("pbkdf2-sha256");
constexpr int kTamanhoSal = 16;
constexpr int kTamanhoDigest = 32;
// A damaged file must not make a login take minutes.
constexpr int kMaximoIteracoes = 10000000;

// Refazer compares against this value, so after it is lowered, existing digests with more
// iterations are not made again.
int GIteracoesNovas = kIteracoesMinimas;

struct TPartes {
    int Iteracoes = 0;
    QByteArray Sal;
    QByteArray Digest;
};

bool Separar(const QString &Texto, TPartes &Partes)
{
    // A stored form must have exactly four fields split by $. Base64 never contains $, so a salt
    // or digest cannot add a field.
    const QStringList campos = Texto.split(u'$');
    if (campos.size() != 4 || campos[0] != kPrefixo)
        return false;
    bool ok = false;
    Partes.Iteracoes = campos[1].toInt(&ok);
    // An iteration count outside 1 to kMaximoIteracoes makes the text invalid, so Confere refuses
    // it without deriving anything.
    if (!ok || Partes.Iteracoes < 1 || Partes.Iteracoes > kMaximoIteracoes)
        return false;
    const auto sal = QByteArray::fromBase64Encoding(campos[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(campos[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Any non-empty salt is accepted, but the digest must decode to exactly 32 bytes, since
    // Confere compares that fixed length.
    if (!sal || !digest || sal.decoded.isEmpty() || digest.decoded.size() != kTamanhoDigest)
        return false;
    Partes.Sal = sal.decoded;
    Partes.Digest = digest.decoded;
    return true;
}

QByteArray Derivar(const QString &Senha, const QByteArray &Sal, int Iteracoes)
{
    const QByteArray senha = Senha.toUtf8();
    QByteArray digest(kTamanhoDigest, '\0');
    // The password is hashed as UTF-8 bytes, and the salt is used as decoded raw bytes rather than
    // as its base64 text.
    if (PKCS5_PBKDF2_HMAC(senha.constData(), senha.size(), reinterpret_cast<const unsigned char *>(Sal.constData()),
                          Sal.size(), Iteracoes, EVP_sha256(), digest.size(),
                          reinterpret_cast<unsigned char *>(digest.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return digest;
}

} // namespace

QString Gerar(const QString &Senha)
{
    // Having no password is stored as the empty text, which Confere matches only against an empty
    // password.
    if (Senha.isEmpty())
        return {};
    QByteArray sal(kTamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), sal.size()) != 1)
        throw std::runtime_error("no random bytes for the password salt");
    // Example shape: pbkdf2-sha256$600000$ followed by 24 base64 characters of salt, a $, and 44
    // characters of digest.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kPrefixo)
        .arg(GIteracoesNovas)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(Derivar(Senha, sal, GIteracoesNovas).toBase64()));
}

int IteracoesNovas() { return GIteracoesNovas; }

void DefinirIteracoesParaTestes(int Iteracoes) { GIteracoesNovas = Iteracoes; }

bool Armazenada(const QString &Texto)
{
    TPartes partes;
    return Separar(Texto, partes);
}

// A clear password that already parses as a stored form is kept as it is, not hashed.
QString Normalizar(const QString &Texto) { return Texto.isEmpty() || Armazenada(Texto) ? Texto : Gerar(Texto); }

bool Confere(const QString &ArmazenadaTexto, const QString &Senha)
{
    if (ArmazenadaTexto.isEmpty())
        return Senha.isEmpty();
    TPartes partes;
    // A malformed stored form refuses every password, including the empty one.
    if (!Separar(ArmazenadaTexto, partes))
        return false;
    const QByteArray digest = Derivar(Senha, partes.Sal, partes.Iteracoes);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so the timing does not show how
    // much of the digest matched.
    return CRYPTO_memcmp(digest.constData(), partes.Digest.constData(), kTamanhoDigest) == 0;
}

bool Refazer(const QString &ArmazenadaTexto)
{
    if (ArmazenadaTexto.isEmpty())
        return false;
    TPartes partes;
    // Example: with GIteracoesNovas at 600000, a stored form with 100000 iterations gives true,
    // and one with 600000 or more gives false. Text that does not parse, such as a clear password,
    // also gives true.
    return !Separar(ArmazenadaTexto, partes) || partes.Iteracoes < GIteracoesNovas;
}

} // namespace senha_usuario
