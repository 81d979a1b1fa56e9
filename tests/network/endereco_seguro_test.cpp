// The software house's site, portal and web service: https, or plain http to this machine.
#include "network/endereco_seguro.h"
#include "network/http/erros_rede.h"

#include <gtest/gtest.h>

namespace {

TEST(EnderecoSeguro, HttpsOuHttpSoParaEstaMaquina)
{
    struct Caso
    {
        const char *url;
        bool seguro;
    };
    const Caso casos[] = {
        {"https://www.exemplo.com.br/atualizacoes", true},
        {"HTTPS://portal.exemplo.com.br", true},
        {"https://127.exemplo.com/", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.1.2.3/", true},
        {"http://localhost:9000/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:8080/", true},
        {"http://[0:0:0:0:0:0:0:1]/", true},
        {"http://www.exemplo.com.br/", false},
        {"http://127.exemplo.com/", false},        // a name that begins like a loopback address
        {"http://127.0.0.1.exemplo.com/", false},
        {"http://localhost.exemplo.com/", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://[::2]/", false},
        {"http://[::ffff:8.8.8.8]/", false},
        {"http://0.0.0.0/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"www.exemplo.com.br", false},
        {"", false},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(EnderecoPublicadoSeguro(QString::fromUtf8(caso.url)), caso.seguro) << caso.url;
}

TEST(EnderecoSeguro, HostComparadoComoEndereco)
{
    for (const char *host : {"127.0.0.1", "127.255.255.254", "localhost", "::1", "0:0::1", "0000:0000:0000:0000:0000:0000:0000:0001"})
        EXPECT_TRUE(HostLoopback(QString::fromUtf8(host))) << host;
    for (const char *host : {"127.", "127.0.0", "127.0.0.1.2", "127.0.0.256", "127.0.0.-1", "127.0.0.+1", "127.a.0.1",
                             "127.attacker.example", "::", "::0x1", "1::1", "::1:0", "0:0:0:0:0:0:0:0:1", "", " 127.0.0.1"})
        EXPECT_FALSE(HostLoopback(QString::fromUtf8(host))) << host;
}

TEST(EnderecoSeguro, RecusaDizOQueFazer)
{
    try {
        ExigirEnderecoPublicadoSeguro(QStringLiteral("http://usuario:segredo@www.exemplo.com.br/x"),
                                      QStringLiteral("site de atualizações"));
        FAIL() << "aceito";
    } catch (const EEnderecoRecusado &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("\"Prezado Cliente\"\r\rO endereço do site de atualizações não usa conexão "
                                              "segura (https) e não será acessado: http://www.exemplo.com.br/x\r"
                                              "Entre em contato com o suporte técnico para corrigir a configuração."));
    }
    EXPECT_NO_THROW(ExigirEnderecoPublicadoSeguro(QStringLiteral("https://www.exemplo.com.br/x"), QStringLiteral("x")));
    EXPECT_NO_THROW(ExigirEnderecoPublicadoSeguro(QString(), QStringLiteral("x"))) << "nothing configured: the transfer says so";
}

} // namespace
