// The online support of the customer record: the chat address from the stand-in site's
// web service, opened in the chat client when installed or else in the browser, and only
// when it is a web address.
#include "apoio_assistencia.h"

#include "customer/cliente.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"
#include "network/rede.h"
#include "support/arquivos_teste.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class AtendimentoOnline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FSite.Ativo());
        ConfigurarPastasAplicacao();
        Configuracoes().Gravar("Rede", "EnderecoConsulta", FSite.EnderecoServico());
        IniciarRede();
        FRelatorio = FRaiz.Sub(QStringLiteral("iniciado.txt"));
        RegistrarEm(FRelatorio);
    }
    void TearDown() override { ParaDeRegistrar(); }

    void DefinirLink(const QString &link) const
    {
        FSite.DefinirServico({{"clientes", QJsonObject{{"2718", QJsonObject{{"chat", link}}}}}});
    }
    void Abrir() const
    {
        TCliente cliente(FRaiz.Sub(QStringLiteral("cliente.kvi")));
        cliente.SetCodigo(2718);
        cliente.AbrirAtendimentoOnline();
    }

    TempRoot FRaiz;
    TServidorSite FSite;
    QString FRelatorio;
};

TEST_F(AtendimentoOnline, ChatClientWhenInstalledElseTheBrowser)
{
    DefinirLink(QStringLiteral("{base}/paginas/chat.html?cliente=2718"));
    const QString endereco = FSite.Endereco(QStringLiteral("/paginas/chat.html?cliente=2718"));

    Abrir(); // no chat client: the default browser
    EXPECT_EQ(ArgumentosRegistrados(FRelatorio), QStringList{endereco});
    EXPECT_TRUE(FSite.Requisicoes().join('\n').contains("operacao=LinkChat&parametro=2718"));

    const QString chat = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), "KVChat/KVChat.exe");
    EscreverArquivo(chat, BytesProgramaRegistro());
    QFile::setPermissions(chat, QFile::permissions(chat) | QFile::ExeOwner);
    QFile::remove(FRelatorio);
    Abrir();
    EXPECT_EQ(ArgumentosRegistrados(FRelatorio),
              (QStringList{"--url='" + endereco + "'", "--posicionamento='20,20,600,700'"}));
}

TEST_F(AtendimentoOnline, OnlyWebAddressesAreOpened)
{
    for (const char *link : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/chat"}) {
        SCOPED_TRACE(link);
        DefinirLink(QString::fromLatin1(link));
        Abrir();
        QThread::msleep(300); // a start would have reported by now
        EXPECT_FALSE(QFile::exists(FRelatorio));
    }
}

} // namespace
