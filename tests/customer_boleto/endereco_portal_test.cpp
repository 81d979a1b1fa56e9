// The portal password goes in clear http only to this machine: an address is local by what
// it is (a loopback address, localhost), never by how its name starts.
#include "customer/portal_boleto.h"
#include "network/endereco_seguro.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(EnderecoPortal, OnlyLoopbackAddressesAreLocal)
{
    // Any 127.x.x.x address, localhost in any case, and ::1 are local. Names that only begin with
    // 127 or localhost, octets above 255, other addresses, IPv4-mapped IPv6 and user-info before @
    // are not.
    const struct
    {
        const char *Url;
        bool Local;
    } casos[] = {
        {"http://127.0.0.1:8080/login", true},
        {"http://127.45.6.7/login", true},
        {"http://localhost/login", true},
        {"http://LocalHost:81/login", true},
        {"http://[::1]:8080/login", true},
        {"http://127.attacker.example/login", false},
        {"http://127.0.0.1.attacker.example/login", false},
        {"http://127.0.0.1.nip.io/login", false},
        {"http://localhost.attacker.example/login", false},
        {"http://127.0.0.256/login", false},
        {"http://128.0.0.1/login", false},
        {"http://10.0.0.1/login", false},
        {"http://[::2]/login", false},
        {"http://[::ffff:10.0.0.1]/login", false},
        {"http://user@127.attacker.example/login", false},
        {"http://127.0.0.1@attacker.example/login", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Url);
        // Only the host that QUrl extracts is checked, so text before @ never decides the result.
        EXPECT_EQ(HostLoopback(QUrl(QString::fromLatin1(caso.Url)).host()), caso.Local);
    }
}

TEST(EnderecoPortal, ThePasswordIsNotSentInClearToANameThatLooksLocal)
{
    // Both hosts merely start like a loopback address; the second also carries a port.
    for (const char *url : {"http://127.attacker.example/login", "http://127.0.0.1.attacker.example:1/login"}) {
        SCOPED_TRACE(url);
        TAcessoPortalBoleto acesso;
        acesso.Endereco = QString::fromLatin1(url);
        acesso.CodigoCliente = 7;
        acesso.Senha = QStringLiteral("segredo");
        try {
            // BuscarBoleto must refuse before any request is made, throwing EFalhaBoleto with
            // EnderecoInseguro and the fixed customer message, whose lines are separated by
            // carriage returns.
            BuscarBoleto(acesso, TClienteHTTP());
            ADD_FAILURE() << "the sign-in went out";
        } catch (const EFalhaBoleto &e) {
            EXPECT_EQ(e.Motivo(), TMotivoFalhaBoleto::EnderecoInseguro);
            EXPECT_EQ(e.Message(),
                      QStringLiteral("\"Prezado Cliente\"\r\rO endereço do portal do cliente não é seguro (https); a senha "
                                     "não foi enviada.\rEntre em contato com o Suporte Tecnológico."));
        }
    }
}

} // namespace
