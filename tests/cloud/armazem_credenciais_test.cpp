/*
 * Checks the credential store behind TCredenciais when it keeps sealed records in a file. A saved
 * user and password read back intact, the key and data files carry mode 0600, and removal drops
 * only its own target. A key readable by others, or a record moved to another target, makes Ler
 * throw ECredenciais, and a second save for a target replaces the first.
 */
#include "nuvem_teste.h"

#include <QFileInfo>
#include <sys/stat.h>

TEST_F(NuvemTeste, TheFileStoreKeepsSealedCredentialsUnderAnOwnerOnlyKey)
{
    TCredenciais(QStringLiteral("alvo.exemplo"), QStringLiteral("usuário"), QStringLiteral("s3nha ç")).Gravar();
    TCredenciais(QStringLiteral("outro.exemplo"), QStringLiteral("b"), QStringLiteral("x")).Gravar();
    const auto lida = TCredenciais::Ler(QStringLiteral("alvo.exemplo"));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->Usuario, QStringLiteral("usuário"));
    EXPECT_EQ(lida->Senha, QStringLiteral("s3nha ç"));
    for (const QString &caminho : {FArmazem->CaminhoChave(), FArmazem->CaminhoDados()}) {
        struct stat st{};
        ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
        // Only the owner's read and write bits may be set; any group or other bit fails.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << caminho.toStdString();
    }

    TCredenciais(QStringLiteral("alvo.exemplo"), QString(), QString()).Apagar();
    EXPECT_FALSE(TCredenciais::Ler(QStringLiteral("alvo.exemplo")));
    EXPECT_TRUE(TCredenciais::Ler(QStringLiteral("outro.exemplo"))) << "only that target goes";
}

TEST_F(NuvemTeste, TheFileStoreRefusesAKeyOthersCanReadAndARecordMovedToAnotherTarget)
{
    TCredenciais(QStringLiteral("a"), QStringLiteral("u"), QStringLiteral("p")).Gravar();
    ::chmod(QFile::encodeName(FArmazem->CaminhoChave()).constData(), 0644);
    EXPECT_THROW(TCredenciais::Ler(QStringLiteral("a")), ECredenciais);
    ::chmod(QFile::encodeName(FArmazem->CaminhoChave()).constData(), 0600);

    // The record of "a" put under the name "b".
    QFile dados(FArmazem->CaminhoDados());
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    QByteArray linha = dados.readAll();
    dados.close();
    // The data holds the target name "TERMSRV/a" in base64; swapping it for that of "TERMSRV/b"
    // leaves the sealed payload untouched, and Ler for "b" must still refuse it.
    linha.replace(QByteArray("TERMSRV/a").toBase64(), QByteArray("TERMSRV/b").toBase64());
    ASSERT_TRUE(dados.open(QIODevice::WriteOnly));
    dados.write(linha);
    dados.close();
    EXPECT_THROW(TCredenciais::Ler(QStringLiteral("b")), ECredenciais);
}

TEST_F(NuvemTeste, StoringForATargetReplacesItsEarlierCredential)
{
    TCredenciais(QStringLiteral("a"), QStringLiteral("u1"), QStringLiteral("p1")).Gravar();
    TCredenciais(QStringLiteral("a"), QStringLiteral("u2"), QStringLiteral("p2")).Gravar();
    EXPECT_EQ(TCredenciais::Ler(QStringLiteral("a"))->Usuario, QStringLiteral("u2"));
    EXPECT_EQ(TCredenciais::Ler(QStringLiteral("a"))->Senha, QStringLiteral("p2"));
}
