// The e-mail window for real (offscreen): the "Para" list by sector, the standard text, the
// fixed attachment, the reply-address rule and the messages, sending through real peers.
#include "ambiente_email_teste.h"

#include "app/ui/envio_email_suporte.h"
#include "backup/motor_backup_firebird.h"
#include "foundation/ui_hooks.h"
#include "support/email/lista_para.h"
#include "shell/ui/frm_progresso.h"
#include "support/ui/frm_email.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// These are the code, office and user that fill the standard text. The code "2718" is also the
// folder name the FTP upload tests look for.
const TIdentificacaoEMail kIdentificacao{QStringLiteral("2718"), QStringLiteral("Escritório Modelo Ltda"),
                                         QStringLiteral("João da Silva")};

// Four contacts in two sectors, each sector holding two names out of alphabetical order, so
// grouping and sorting within a sector are both visible.
QVector<TDadosEMailSuporte> Contatos()
{
    return {{QStringLiteral("ze@kavelin.teste"), QStringLiteral("Zé"), QStringLiteral("Fiscal")},
            {QStringLiteral("ana@kavelin.teste"), QStringLiteral("Ana"), QStringLiteral("Contábil")},
            {QStringLiteral("bruno@kavelin.teste"), QStringLiteral("Bruno"), QStringLiteral("Fiscal")},
            {QStringLiteral("carla@kavelin.teste"), QStringLiteral("Carla"), QStringLiteral("Contábil")}};
}

// Writes the rendered window as a PNG under KV_SCREENSHOTS_DIR, creating the folder first; whether
// the save succeeds is not checked.
void Foto(QWidget &Janela, const QString &Nome)
{
    QDir().mkpath(QStringLiteral(KV_SCREENSHOTS_DIR));
    Janela.grab().save(QStringLiteral(KV_SCREENSHOTS_DIR "/") + Nome + QStringLiteral(".png"));
}

// The fixture replaces the message box with a recorder, so no dialog blocks the test and each
// message's text and icon can be asserted afterwards.
class JanelaEMail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every box is recorded and answered with Ok, whatever buttons it asked for.
        ui_hooks::DefinirCaixaMensagem([this](const QString &Texto, const QString &, ui_hooks::Icone Icone, ui_hooks::Botoes) {
            Caixas.append({Texto, Icone});
            return int(ui_hooks::RespostaOk);
        });
    }
    // Clearing the hook keeps a lambda that captures this fixture from being called after the
    // fixture is gone.
    void TearDown() override { ui_hooks::DefinirCaixaMensagem({}); }

    // Builds and shows a window listing Contatos. A null Ambiente gives a default configuration
    // and no CA file, which is enough for tests that never send. Fixos becomes the window's count
    // of fixed attachments, as AnexosFixos reports in the backup test.
    std::unique_ptr<TfrmEMail> Janela(const TAmbienteEMail *Ambiente, int Fixos = 0)
    {
        TConfiguracaoRede configuracao = Ambiente ? Ambiente->Configuracao : TConfiguracaoRede();
        configuracao.EMailsSuporte = Contatos();
        auto janela = std::make_unique<TfrmEMail>(nullptr, Fixos, kIdentificacao,
                                                  TOpcoesEnvioEMail{std::make_shared<const TConfiguracaoRede>(configuracao),
                                                                    Ambiente ? Ambiente->ArquivoCA() : QString(), {}});
        janela->show();
        return janela;
    }

    struct TCaixa {
        QString Texto;
        ui_hooks::Icone Icone;
    };
    QList<TCaixa> Caixas;
};

} // namespace

TEST_F(JanelaEMail, ParaPorSetorETextoPadrao)
{
    auto janela = Janela(nullptr);
    QStringList linhas;
    for (int i = 0; i < janela->ComboPara()->count(); ++i)
        linhas.append(janela->ComboPara()->itemText(i));
    // Each sector gets a "-- name --" header followed by its names in sorted order, with an empty
    // line between sectors. Fiscal comes first, as it does in Contatos.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("-- Fiscal --"), QStringLiteral("Bruno"), QStringLiteral("Zé"), QString(),
                                   QStringLiteral("-- Contábil --"), QStringLiteral("Ana"), QStringLiteral("Carla")}));
    // No recipient is preselected.
    EXPECT_EQ(janela->ComboPara()->currentIndex(), -1);
    // Closing the list on a header or an empty line leaves nothing chosen; on a name keeps it.
    for (int indice : {0, 3, 2}) {
        // Setting the index and then emitting activated imitates the user closing the popup on
        // that row: 0 is a header, 3 the blank line, 2 a name.
        janela->ComboPara()->setCurrentIndex(indice);
        Q_EMIT janela->ComboPara()->activated(indice);
        EXPECT_EQ(janela->ComboPara()->currentIndex(), indice == 2 ? 2 : -1) << indice;
    }
    // Back from a line to its contact: by name within the sector above it.
    EXPECT_EQ(ContatoSelecionado(linhas, 2, Contatos())->Endereco, QStringLiteral("ze@kavelin.teste"));
    EXPECT_EQ(ContatoSelecionado(linhas, 6, Contatos())->Endereco, QStringLiteral("carla@kavelin.teste"));
    EXPECT_FALSE(ContatoSelecionado(linhas, 4, Contatos()));
    EXPECT_FALSE(ContatoSelecionado(linhas, 3, Contatos()));

    // The first line is indented by exactly 26 spaces, and the text ends after the user line with
    // no trailing newline.
    EXPECT_EQ(janela->MemoTextoPadrao()->toPlainText(),
              QString(26, QLatin1Char(' ')) + QStringLiteral("E-mail enviado pelo Trivenor Kavelin Dizazuda Rezorodarido\n\n"
                                                             "Código:       2718\n"
                                                             "Escritório:    Escritório Modelo Ltda\n"
                                                             "Usuário:       João da Silva"));
    EXPECT_TRUE(janela->MemoTextoPadrao()->isReadOnly());
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("KVTrivenor - Enviar e-mail para o Suporte Tecnológico"));
}

TEST_F(JanelaEMail, AnexoFixoNaoSaiEArquivoAusenteAvisa)
{
    QTemporaryDir pasta;
    const QString bck = pasta.filePath(QStringLiteral("Backup Sistema.bck"));
    const QString zip = pasta.filePath(QStringLiteral("notas.zip"));
    // Creates two empty files; "sumiu.txt" is never created, so inserting it triggers the
    // missing-file message.
    for (const QString &c : {bck, zip}) {
        QFile f(c);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // With one fixed slot, the first attachment inserted (bck) is the fixed one.
    auto janela = Janela(nullptr, 1);
    janela->InserirAnexo(bck);
    janela->InserirAnexos({zip, pasta.filePath(QStringLiteral("sumiu.txt"))});
    // Only the missing file produced a box; the zip was still added alongside it.
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("\"Prezado Cliente\"\r\rO arquivo \"") + pasta.filePath(QStringLiteral("sumiu.txt")) +
                                   QStringLiteral("\" não foi encontrado"));
    ASSERT_EQ(janela->ListaAnexos()->count(), 2);
    // The fixed attachment is held in the e-mail as an FTP attachment, not a mail part.
    EXPECT_TRUE(std::dynamic_pointer_cast<IArquivoAnexoFTP>(janela->EMail().Anexos().at(0)));

    // selectAll leaves the fixed row unselected.
    janela->ListaAnexos()->selectAll();
    EXPECT_FALSE(janela->ListaAnexos()->item(0)->isSelected());
    janela->ListaAnexos()->item(0)->setSelected(true); // even when forced, the fixed one stays
    // Only the zip is removed, from both the list widget and the e-mail's attachments; the fixed
    // row survives even though it was forced selected.
    janela->ExcluirAnexoClick();
    ASSERT_EQ(janela->ListaAnexos()->count(), 1);
    EXPECT_EQ(janela->ListaAnexos()->item(0)->text(), QStringLiteral("Backup Sistema.bck"));
    EXPECT_EQ(janela->EMail().Anexos().size(), 1);
}

TEST_F(JanelaEMail, EnderecoDeRetornoEDestinatario)
{
    TAmbienteEMail amb(false);
    ASSERT_TRUE(amb.Ativo());
    struct TCaso {
        const char *Retorno;
        bool Valido;
    } casos[] = {{"a@b", false}, {"a@.b", false}, {"", true}, {"A@B.COM", true}};
    int enviados = 0;
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Retorno);
        Caixas.clear();
        // A fresh window for each case, since a successful send hides the window.
        auto janela = Janela(&amb);
        janela->EditRetorno()->setText(QString::fromLatin1(c.Retorno));
        // Row 1 is the first name under the first header, Bruno, as the To header checked later
        // confirms.
        janela->ComboPara()->setCurrentIndex(1);
        janela->EditAssunto()->setText(QStringLiteral("Teste"));
        janela->EnviarClick();
        ASSERT_EQ(Caixas.size(), 1);
        if (!c.Valido) {
            EXPECT_EQ(Caixas[0].Texto, QStringLiteral("\"Prezado Cliente\"\r\rEndereço de email inválido: ") + QString::fromLatin1(c.Retorno));
            // After a refusal the bad text is left selected in the field, and the window stays
            // open for a correction.
            EXPECT_EQ(janela->EditRetorno()->selectedText(), QString::fromLatin1(c.Retorno));
            EXPECT_TRUE(janela->isVisible());
        } else {
            EXPECT_EQ(Caixas[0].Texto, QStringLiteral("\"Prezado Cliente\"\r\rE-mail enviado com sucesso!"));
            EXPECT_EQ(Caixas[0].Icone, ui_hooks::Icone::Informacao);
            EXPECT_FALSE(janela->isVisible());
            ++enviados;
        }
    }
    ASSERT_TRUE(amb.Smtp.AguardarMensagens(enviados));
    const QList<QByteArray> mensagens = amb.Smtp.Mensagens();
    EXPECT_TRUE(mensagens[0].contains("From: \"Suporte KV\" <suporte@kavelin.teste>"));
    EXPECT_TRUE(mensagens[1].contains("Reply-To: \"a\" <a@b.com>"));
    EXPECT_TRUE(mensagens[1].contains("To: \"Bruno\" <bruno@kavelin.teste>"));

    // A sector header as recipient.
    Caixas.clear();
    // Row 4 is the "-- Contábil --" header, which is not a recipient.
    auto janela = Janela(&amb);
    janela->ComboPara()->setCurrentIndex(4);
    janela->EnviarClick();
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("\"Prezado Cliente\"\r\rDestinatário não informado!"));
    // A server refusal reaches the user through the general text.
    Caixas.clear();
    // The test server is told to refuse ana@ with a 550 reply; row 5 is Ana.
    amb.Smtp.DefinirRegras({{QStringLiteral("destinatarios"),
                             QJsonObject{{QStringLiteral("ana@kavelin.teste"), QStringLiteral("550 5.1.1 Recipient address rejected: no")}}}});
    janela->ComboPara()->setCurrentIndex(5);
    janela->EnviarClick();
    ASSERT_EQ(Caixas.size(), 1);
    // The server's own reply text does not reach the user, who sees the general error line
    // followed by a sentence about the rejected recipient.
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("\"Prezado Cliente\"\r\rOcorreu um erro ao enviar o e-mail com a seguinte mensagem: \r"
                                              "E-mail \"Para\" (destinatário) foi rejeitado. Informe um e-mail válido."));
}

TEST_F(JanelaEMail, BackupDoMotorPelaJanelaComProgressoEFTP)
{
    TAmbienteEMail amb;
    ASSERT_TRUE(amb.Ativo());
    TConfiguracaoRede configuracao = amb.Configuracao;
    configuracao.EMailsSuporte = Contatos();
    // A 2 MiB file named like a backup.
    const QString bck = amb.Arquivo(QStringLiteral("Folha Pagamento.bck"), QByteArray(2 * 1024 * 1024, 'f'));
    // The engine's seam opens the real window: the subject and the archive come from it.
    InstalarEnvioEmailBackup();
    bool visto = false;
    // A zero-delay timer runs once the modal window's event loop is spinning. It inspects the
    // window and rejects it so that Enviar returns.
    QTimer::singleShot(0, [&] {
        auto *janela = qobject_cast<TfrmEMail *>(QApplication::activeModalWidget());
        ASSERT_TRUE(janela);
        visto = true;
        EXPECT_EQ(janela->AnexosFixos(), 1);
        EXPECT_EQ(janela->EditAssunto()->text(), QStringLiteral("Trivenor Kavelin Dizazuda Rezorodarido: Backup do Sistema Folha"));
        ASSERT_EQ(janela->ListaAnexos()->count(), 1);
        Foto(*janela, QStringLiteral("frm_email_backup"));
        janela->reject();
    });
    EnvioEmailBackup()->Enviar(QStringLiteral("Trivenor Kavelin Dizazuda Rezorodarido: Backup do Sistema Folha"), bck);
    // Proves the timer ran inside the modal loop, so the window really was shown.
    EXPECT_TRUE(visto);

    // Sending for real from the window: the archive by FTP, the message by SMTP.
    auto janela = std::make_unique<TfrmEMail>(nullptr, 1, kIdentificacao,
                                              TOpcoesEnvioEMail{std::make_shared<const TConfiguracaoRede>(configuracao), amb.ArquivoCA(), {}});
    janela->show();
    janela->SetAssunto(QStringLiteral("Backup do Sistema Folha"));
    janela->InserirAnexo(bck);
    janela->EditRetorno()->setText(QStringLiteral("joao@escritorio.com.br"));
    // Row 5 is Ana, the first name under Contábil.
    janela->ComboPara()->setCurrentIndex(5);
    janela->MemoObservacoes()->setPlainText(QStringLiteral("Segue a base para análise."));
    Foto(*janela, QStringLiteral("frm_email"));
    janela->EnviarClick();
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("\"Prezado Cliente\"\r\rE-mail enviado com sucesso!"));
    // The archive arrives over FTP, in full, in a folder named after the identification code.
    QFile recebido(amb.Ftp->Home() + QStringLiteral("/2718/Folha Pagamento.bck"));
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly));
    EXPECT_EQ(recebido.size(), 2 * 1024 * 1024);
    ASSERT_TRUE(amb.Smtp.AguardarMensagens(1));
    // The SMTP message does not contain the file's name, so the archive travelled only by FTP.
    EXPECT_FALSE(amb.Smtp.Mensagens().first().contains("Folha Pagamento"));
}

TEST_F(JanelaEMail, CancelarNaJanelaDeProgressoInterrompeOUpload)
{
    TAmbienteEMail amb;
    ASSERT_TRUE(amb.Ativo());
    TConfiguracaoRede configuracao = amb.Configuracao;
    configuracao.EMailsSuporte = Contatos();
    // 256 MiB keeps the upload running long enough for the timer to see progress.
    const QString bck = amb.Arquivo(QStringLiteral("grande.bck"), QByteArray(256 * 1024 * 1024, 'g'));
    TfrmEMail janela(nullptr, 1, kIdentificacao,
                     TOpcoesEnvioEMail{std::make_shared<const TConfiguracaoRede>(configuracao), amb.ArquivoCA(), {}});
    janela.show();
    janela.InserirAnexo(bck);
    janela.ComboPara()->setCurrentIndex(1);
    QTimer clicar;
    bool clicado = false;
    // Every 20 ms it looks for an open progress window and, once that window's position is above
    // zero, clicks Cancel exactly once.
    QObject::connect(&clicar, &QTimer::timeout, [&] {
        TfrmProgresso *progresso = TfrmProgresso::Aberta();
        if (progresso && !clicado && progresso->Posicao() > 0) {
            EXPECT_EQ(progresso->Mensagem(), QStringLiteral("Enviando e-mail. Aguarde..."));
            EXPECT_TRUE(progresso->BotaoCancelar()->isVisible());
            clicado = true;
            progresso->BotaoCancelar()->click();
        }
    });
    clicar.start(20);
    // Runs the whole send synchronously; the timer fires from inside it.
    janela.EnviarClick();
    EXPECT_TRUE(clicado);
    EXPECT_TRUE(Caixas.isEmpty()); // a cancel is the user's own: no message, the window stays
    EXPECT_TRUE(janela.isVisible());
    // No file is left on the FTP server, and no message went out.
    EXPECT_FALSE(QFile::exists(amb.Ftp->Home() + QStringLiteral("/2718/grande.bck")));
    EXPECT_TRUE(amb.Smtp.Mensagens().isEmpty());
}

TEST_F(JanelaEMail, AContactWhoseAddressIsNotAnAddressIsRefusedByName)
{
    TAmbienteEMail amb(false);
    ASSERT_TRUE(amb.Ativo());
    TConfiguracaoRede configuracao = amb.Configuracao;
    // The only contact carries the injection sample as its address.
    configuracao.EMailsSuporte = {{QStringLiteral("suporte@demo.local>, <evil@x.y"), QStringLiteral("Zé"), QStringLiteral("Fiscal")}};
    TfrmEMail janela(nullptr, 0, kIdentificacao,
                     TOpcoesEnvioEMail{std::make_shared<const TConfiguracaoRede>(configuracao), amb.ArquivoCA(), {}});
    janela.show();
    janela.ComboPara()->setCurrentIndex(1);
    janela.EditAssunto()->setText(QStringLiteral("Teste"));
    janela.EnviarClick();
    ASSERT_EQ(Caixas.size(), 1);
    // The message names the contact and quotes the address, then directs the user to the network
    // configuration.
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("\"Prezado Cliente\"\r\rO e-mail do contato Zé na configuração de rede não é válido: "
                                              "suporte@demo.local>, <evil@x.y\rAtualize a configuração de rede ou entre em "
                                              "contato com o suporte por telefone."));
    EXPECT_TRUE(janela.isVisible());
    // The refusal comes before any SMTP envelope is stored.
    EXPECT_TRUE(amb.Smtp.Envelopes().isEmpty());
}
