// Password digests: new ones at 600,000 iterations, older ones still accepted and made
// again at the next successful login.
#include "usuarios_teste.h"

#include "customer/confirmacao_login.h"
#include "customer/senha_usuario.h"

#include <sys/stat.h>

namespace {

// Reads the iteration count from the second '$'-separated field of a stored digest. It gives 0
// when that field is absent, as for an empty password.
int Iteracoes(const QString &armazenada) { return armazenada.split(u'$').value(1).toInt(); }

TEST(SenhaUsuario, NewDigestsHave600000IterationsAndOlderOnesStillMatch)
{
    // Sets the count to the minimum so Gerar uses 600,000.
    senha_usuario::DefinirIteracoesParaTestes(senha_usuario::kIteracoesMinimas);
    const QString nova = senha_usuario::Gerar(QStringLiteral("s3nha forte"));
    EXPECT_EQ(Iteracoes(nova), 600000);
    EXPECT_TRUE(senha_usuario::Confere(nova, QStringLiteral("s3nha forte")));
    // Refazer is true only for a digest with fewer iterations than the current count. A digest
    // made at the current count needs nothing.
    EXPECT_FALSE(senha_usuario::Refazer(nova));

    senha_usuario::DefinirIteracoesParaTestes(100000);
    const QString antiga = senha_usuario::Gerar(QStringLiteral("s3nha forte"));
    // The count is restored before checking, so the older digest is judged against 600,000.
    senha_usuario::DefinirIteracoesParaTestes(senha_usuario::kIteracoesMinimas);
    EXPECT_EQ(Iteracoes(antiga), 100000);
    EXPECT_TRUE(senha_usuario::Confere(antiga, QStringLiteral("s3nha forte")));
    EXPECT_FALSE(senha_usuario::Confere(antiga, QStringLiteral("s3nha fraca")));
    EXPECT_TRUE(senha_usuario::Refazer(antiga));
    EXPECT_FALSE(senha_usuario::Refazer(QString())) << "no password has nothing to make again";
}

class RefazerNoLogin : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        // The weak digests of an older file, then a cheaper count for new ones so the test
        // stays fast; what matters is fewer than new ones.
        senha_usuario::DefinirIteracoesParaTestes(10);
        TUsuarios lista(Caminho());
        lista.Adicionar("Ana", "certa123", false, QDate(2030, 1, 1), QTime(0, 0), QTime(23, 59, 59), nullptr, false,
                        true);
        lista.SetUtilizaSenhas(true);
        senha_usuario::DefinirIteracoesParaTestes(1000);
    }
    // Reads the digest back from the file, so it shows what was saved rather than what is held in
    // memory.
    static QString Guardada() { return TUsuarios(Caminho()).PorNome(QStringLiteral("ANA"))->Senha(); }
};

TEST_F(RefazerNoLogin, OnlyAConfirmedPasswordIsMadeAgainAndSaved)
{
    const QDateTime agora(QDate(2024, 6, 5), QTime(12, 0));
    struct Caso
    {
        const char *nome;
        bool senhas;
        QString senha;
        bool aceito;
        int iteracoes;
    };
    // The cases run in order on the same file. A wrong password leaves 10 iterations. Passwords
    // off accept without a check and do not rehash. The right password rehashes at 1000 and saves.
    const Caso casos[] = {
        {"wrong password", true, "errada", false, 10},
        {"passwords off: the text was never checked", false, "qualquer", true, 10},
        {"right password", true, "certa123", true, 1000},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TUsuarios lista(Caminho());
        if (lista.UtilizaSenhas() != caso.senhas)
            lista.SetUtilizaSenhas(caso.senhas);
        const TResultadoLogin r = ConfirmarLogin(lista, QStringLiteral("ana"), caso.senha, QStringLiteral("05/06/2024"), agora);
        EXPECT_EQ(r.Aceito(), caso.aceito);
        EXPECT_EQ(Iteracoes(Guardada()), caso.iteracoes);
    }
    // The rehashed digest still matches, and a login with it after reopening the file is accepted.
    EXPECT_TRUE(senha_usuario::Confere(Guardada(), QStringLiteral("certa123")));
    TUsuarios lista(Caminho());
    EXPECT_TRUE(ConfirmarLogin(lista, QStringLiteral("ana"), QStringLiteral("certa123"), QStringLiteral("05/06/2024"), agora)
                    .Aceito());
    // The saved users file must grant read and write to owner and group, and nothing to others.
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(Caminho()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u) << "the users file is the group's only";
}

} // namespace
