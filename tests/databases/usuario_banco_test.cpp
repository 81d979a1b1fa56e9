// Users attached to a database: stations from addresses (bounded lookup) and the hub's login.
#include "databases/model/nome_estacao.h"
#include "databases/model/usuario_banco.h"

#include <QElapsedTimer>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace {

// A resolver that knows one address and hangs on another until released. Its state is
// shared with the lookup threads, which may outlive the object.
class TResolvedorTeste
{
public:
    TResolvedorTeste()
    {
        DefinirResolvedorNomes([estado = FEstado](const QString &endereco) {
            std::unique_lock lock(estado->Mutex);
            ++estado->Chamadas;
            if (endereco == QLatin1String("10.0.0.5"))
                return QStringLiteral("ESTACAO-05");
            if (endereco == QLatin1String("10.0.0.9")) {
                estado->Condicao.wait(lock, [&] { return estado->Liberado; });
                return QStringLiteral("TARDE");
            }
            return QString();
        });
    }
    ~TResolvedorTeste()
    {
        {
            std::lock_guard lock(FEstado->Mutex);
            FEstado->Liberado = true;
        }
        FEstado->Condicao.notify_all();
        DefinirResolvedorNomes({});
    }
    int Chamadas()
    {
        std::lock_guard lock(FEstado->Mutex);
        return FEstado->Chamadas;
    }

private:
    struct TEstado
    {
        std::mutex Mutex;
        std::condition_variable Condicao;
        bool Liberado = false;
        int Chamadas = 0;
    };
    std::shared_ptr<TEstado> FEstado = std::make_shared<TEstado>();
};

} // namespace

TEST(NomeEstacao, SystemResolverAndTheLoopbackAddress)
{
    DefinirResolvedorNomes({});
    // Firebird 3 reports the remote port after the address.
    EXPECT_EQ(NomeEstacao(QStringLiteral("127.0.0.1")), QStringLiteral("localhost"));
    EXPECT_EQ(NomeEstacao(QStringLiteral("127.0.0.1/48466")), QStringLiteral("localhost"));
    EXPECT_TRUE(NomeEstacao(QString()).isEmpty());
    EXPECT_TRUE(NomeEstacao(QStringLiteral("não é endereço")).isEmpty());
}

TEST(NomeEstacao, SlowResolverLeavesTheStationEmptyAndIsNotAskedAgain)
{
    TResolvedorTeste resolvedor;
    EXPECT_EQ(NomeEstacao(QStringLiteral("10.0.0.5/1234")), QStringLiteral("ESTACAO-05"));
    EXPECT_EQ(NomeEstacao(QStringLiteral("10.0.0.5")), QStringLiteral("ESTACAO-05"));
    EXPECT_EQ(resolvedor.Chamadas(), 1); // the name is kept

    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(NomeEstacao(QStringLiteral("10.0.0.9")).isEmpty());
    EXPECT_TRUE(NomeEstacao(QStringLiteral("10.0.0.9")).isEmpty());
    // A hung resolver costs one wait, not one per user; far below the resolver's own timeouts.
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(resolvedor.Chamadas(), 2);
}

TEST(UsuarioBanco, StationFromTheAddressUnlessGiven)
{
    TResolvedorTeste resolvedor;
    TUsuarioBanco achado(3, QStringLiteral("SYSDBA"), QStringLiteral("10.0.0.5"), QString());
    EXPECT_EQ(achado.Estacao(), QStringLiteral("ESTACAO-05"));
    TUsuarioBanco dado(4, QStringLiteral("SYSDBA"), QStringLiteral("10.0.0.5"), QStringLiteral("PC"));
    EXPECT_EQ(dado.Estacao(), QStringLiteral("PC"));
    TUsuarioBanco semEndereco(5, QStringLiteral("SYSDBA"), QString(), QString());
    EXPECT_TRUE(semEndereco.Estacao().isEmpty());

    dado.SetEnderecoIP(QStringLiteral("10.0.0.7"));
    EXPECT_EQ(dado.EnderecoIP(), QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(dado.Estacao().isEmpty()); // nothing found: the old station goes too
    dado.SetEnderecoIP(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(dado.Estacao(), QStringLiteral("localhost"));
}

TEST(UsuarioConexao, ForwardsToItsInnerUserAndMergesThePassword)
{
    auto usuario =
        std::make_shared<TUsuarioConexao>(0, QStringLiteral("SYSDBA"), QStringLiteral("a"), QString(), QString());
    EXPECT_EQ(usuario->Chave(), QStringLiteral("0"));
    usuario->SetEstacao(QStringLiteral("PC"));
    EXPECT_EQ(usuario->Estacao(), QStringLiteral("PC"));

    auto outro = std::make_shared<TUsuarioConexao>(0, QStringLiteral("KVUSER"), QStringLiteral("b"), QString(),
                                                   QStringLiteral("SRV"));
    usuario->Atualizar(outro);
    EXPECT_EQ(usuario->NomeLogin(), QStringLiteral("KVUSER"));
    EXPECT_EQ(usuario->Senha(), QStringLiteral("b"));
    EXPECT_EQ(usuario->Estacao(), QStringLiteral("SRV"));

    // A plain attached user is not a login: nothing is taken from it.
    usuario->Atualizar(std::make_shared<TUsuarioBanco>(0, QStringLiteral("X"), QString(), QString()));
    EXPECT_EQ(usuario->NomeLogin(), QStringLiteral("KVUSER"));
}
