// The cloud action as the hub registers it, over the real customer record and window: a
// load by code reaches the customer dataset the main window's caption shows, and a close
// without any change leaves cliente.kvi untouched.
#include "usuarios_teste.h"

#include "app/aplicacao.h"
#include "app/ui/registro_subsistemas.h"
#include "cloud/armazem_arquivo_cifrado.h"
#include "cloud/credenciais.h"
#include "cloud/ui/frm_nuvem.h"
#include "customer/cliente.h"
#include "customer/ui/tdm_cliente.h"
#include "foundation/servicos/servicos.h"
#include "foundation/settings/configuracoes.h"
#include "foundation/ui_hooks.h"
#include "network/rede.h"
#include "shell/ui/registro_acoes.h"
#include "support/servidor_site.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Fixture that adds the site server, the network pointed at it and a message-box hook to the user
// fixture.
class AcaoNuvemCliente : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        // The site must be up before its address is saved as Rede/EnderecoConsulta and the network
        // starts; office 2718 is then served with an empty systems list and a data row.
        ASSERT_TRUE(FSite.Ativo());
        Configuracoes().Gravar("Rede", "EnderecoConsulta", FSite.EnderecoServico());
        IniciarRede();
        FSite.DefinirServico({{"clientes", QJsonObject{{"2718", QJsonObject{{"sistemas", ""},
                                                                             {"dados", QJsonArray{"2718", "0",
                                                                                                  "Escritório Demo",
                                                                                                  "Demo Contábil Ltda"}}}}}}});
        // A fresh encrypted file store is installed as the credential store for the action.
        DefinirArmazemCredenciais(std::make_shared<TArmazemArquivoCifrado>());
        // Every box answers RespostaSim, so any question the action asks is confirmed with no
        // window, and each text is kept in FMensagens for the assertions.
        ui_hooks::DefinirCaixaMensagem([this](const QString &Texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
            FMensagens << Texto;
            return int(ui_hooks::RespostaSim);
        });
    }
    void TearDown() override
    {
        // The data module and the hook are cleared before the base TearDown, so later tests get
        // neither this module nor a lambda that captures this fixture.
        ServicosAtuais()->Remover<TdmCliente>();
        ui_hooks::DefinirCaixaMensagem({});
        UsuariosTeste::TearDown();
    }

    // The record on file, then the customer start-up and the data module as the hub has them.
    void Iniciar(int32_t Codigo, const QString &RazaoSocial)
    {
        // The record is saved first, so the start that follows reads this code and name from
        // cliente.kvi; the test requires IniciarCliente to return false.
        TCliente gravado(Caminho(TCliente::NomeArquivo()));
        gravado.SetCodigo(Codigo);
        gravado.SetRazaoSocial(RazaoSocial);
        gravado.Salvar();
        ASSERT_FALSE(TAplicacao::Atual()->IniciarCliente());
        FDados = std::make_shared<TdmCliente>();
        // The data module is registered as a service before the actions, so the hub's registration
        // finds it.
        ServicosAtuais()->Registrar<TdmCliente>(FDados);
        RegistrarAcoesSubsistemas(FAcoes);
    }
    // Runs the action; Enquanto acts on the open cloud window, which is then closed.
    void Executar(const std::function<void(TfrmNuvem &)> &Enquanto)
    {
        // Queued before the action runs, this fires once the modal window's event loop processes
        // events: it finds the open TfrmNuvem, runs Enquanto and rejects the window so Executar
        // returns; without a modal TfrmNuvem it does nothing.
        QTimer::singleShot(0, [Enquanto] {
            auto *janela = qobject_cast<TfrmNuvem *>(QApplication::activeModalWidget());
            if (!janela)
                return; // closed by itself
            if (Enquanto)
                Enquanto(*janela);
            janela->reject();
        });
        FAcoes.Executar(QStringLiteral("actPrincipalNuvem"));
    }

    TServidorSite FSite;
    TRegistroAcoes FAcoes;
    std::shared_ptr<TdmCliente> FDados;
    QStringList FMensagens;
};

TEST_F(AcaoNuvemCliente, ALoadByCodeReachesTheCaptionDataset)
{
    Iniciar(TCliente::kCodigoPadrao, QStringLiteral("Kavelin Padrão"));
    // The caption pads the code to four digits, so code 999 shows as "0999".
    ASSERT_EQ(FDados->cdsCliente()->DS_CLIENTECOMPLETA(), QStringLiteral("0999 - Kavelin Padrão"));
    Executar([](TfrmNuvem &Janela) {
        Janela.edtCliente->setText(QStringLiteral("2718"));
        Janela.CarregarClienteClick();
    });
    // A load of 2718 must change the current customer, the caption dataset and cliente.kvi alike.
    EXPECT_EQ(Cliente()->Codigo(), 2718);
    EXPECT_EQ(FDados->cdsCliente()->DS_CLIENTECOMPLETA(), QStringLiteral("2718 - Demo Contábil Ltda"));
    EXPECT_EQ(TCliente(Caminho(TCliente::NomeArquivo())).Codigo(), 2718);
}

TEST_F(AcaoNuvemCliente, ACloseWithoutChangeLeavesTheCustomerFileUntouched)
{
    Iniciar(2718, QStringLiteral("Demo Contábil Ltda"));
    const QString caminho = Caminho(TCliente::NomeArquivo());
    // Setting an old modification time first means any rewrite, even with the same bytes, would
    // change the time checked below.
    const QDateTime antiga(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(arquivo.setFileTime(antiga, QFileDevice::FileModificationTime));
    }
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivo.readAll();
    arquivo.close();

    // Two runs, so the second close is checked for writes as well as the first.
    for (int vez = 0; vez < 2; ++vez)
        Executar({});
    // Office 2718 is served with an empty systems list, so the action must have shown the message
    // that no cloud system is contracted.
    EXPECT_TRUE(FMensagens.contains(QStringLiteral("\"Prezado Cliente\"\r\rAtualmente não há um sistema em Nuvem "
                                                   "contratado para o seu código de Cliente.")));
    EXPECT_EQ(QFileInfo(caminho).lastModified().toUTC(), antiga);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), antes);

    // A real change is still written.
    Cliente()->SetRazaoSocial(QStringLiteral("Outra Razão"));
    Cliente()->Salvar();
    EXPECT_EQ(TCliente(caminho).RazaoSocial(), QStringLiteral("Outra Razão"));
}

} // namespace
