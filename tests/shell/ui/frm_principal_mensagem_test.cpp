// The main window's message and theme area: what a published message puts on the window,
// the theme picture when no message is valid, and refreshes that survive broken packages.
#include "app/ui/area_mensagem_tema.h"
#include "app/ui/frm_principal.h"
#include "app/ui/tdm_aplicacao.h"
#include "shell/ui/imagem.h"
#include "shell/ui/janela_teste.h"

#include "customer/usuario.h"
#include "customer/usuarios.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/ui_hooks.h"
#include "support/arquivos_teste.h"
#include "support/temp_root.h"
#include "themes/mensagens.h"
#include "themes/temas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A picture of the area's size in the artwork's colours, with a caption drawn on it.
QByteArray Faixa(const QColor &Cor, const QString &Texto)
{
    // Sized 469 by 123, the same as the area's geometry QRect(0, 514, 469, 123) that the tests
    // expect, so a package picture fills the area exactly; the panels and caption only make
    // screenshots readable.
    QImage imagem(469, 123, QImage::Format_RGB32);
    imagem.fill(QColor(0xE8, 0xED, 0xF3));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Cor);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRect(85, 14, 370, 96), 12, 12);
    p.setBrush(QColor(0xF4, 0xA4, 0x2B));
    p.drawRoundedRect(QRect(103, 34, 4, 56), 2, 2);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Tahoma"), 16, QFont::Bold));
    p.drawText(QRect(120, 14, 330, 96), Qt::AlignVCenter | Qt::AlignLeft, Texto);
    p.end();
    // The picture is encoded as PNG into memory because Publicar writes the returned bytes
    // straight into one file of the package.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

// Writes each named file into a temporary folder, packs them with TArquivoBCK into the application
// data folder under Nome, then moves the package's modification time Segundos forward. Tests
// republish with growing offsets (1, then 50 or 90), so a later package always carries a later
// time than the one it replaces, even when both are written within the same second.
void Publicar(const QString &Nome, const QMap<QString, QByteArray> &Arquivos, int Segundos)
{
    // The folder and its files are removed when Publicar returns; they only need to exist until
    // Copiar has packed them.
    QTemporaryDir origem;
    QStringList lista;
    for (auto it = Arquivos.cbegin(); it != Arquivos.cend(); ++it) {
        const QString arquivo = caminhos::Juntar(origem.path(), it.key());
        EscreverArquivo(arquivo, it.value());
        lista << arquivo;
    }
    const QString destino = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), Nome);
    // An earlier package of the same name is deleted first, so the copy does not start from a
    // previous step's package.
    QFile::remove(destino);
    // A failed ASSERT here returns from Publicar only; gtest still marks the test as failed, but
    // the calling test body goes on.
    ASSERT_TRUE(TArquivoBCK(destino).Copiar(lista));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The new time is read back from the file just written, so Segundos is an offset from the
    // moment of copying, not from a fixed date.
    f.setFileTime(QFileInfo(destino).lastModified().addSecs(Segundos), QFileDevice::FileModificationTime);
}

// Builds one linha element with fixed left 125, width 320 and height 22, with Extra after the
// positioning. For example, Linha("x", 540) is expected to give a label at QRect(125, 540, 320,
// 22).
QByteArray Linha(const char *Texto, int Topo, const char *Extra = "")
{
    return QByteArray("<linha><conteudo>") + Texto + "</conteudo><posicionamento><esquerda>125</esquerda><topo>" +
           QByteArray::number(Topo) + "</topo><largura>320</largura><altura>22</altura></posicionamento>" + Extra +
           "</linha>";
}

// Each test runs in its own TempRoot with an emptied log, a hooked message box, a work date of
// 2024-12-20, published themes and a logged-in user. The window is only built by Abrir, after the
// test has published what it needs.
class AreaMensagem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        ConfigurarPastasAplicacao();
        FLog = TArquivoLog::CaminhoPadrao();
        // The log is emptied before it is opened, so LinhasLog counts only the lines this test
        // causes.
        EscreverArquivo(FLog, "");
        CriarArquivoLog();
        // Boxes are counted and answered OK instead of being shown. A box never blocks the test,
        // and FCaixas can prove that none appeared.
        ui_hooks::DefinirCaixaMensagem([this](const QString &, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
            ++FCaixas;
            return int(ui_hooks::RespostaOk);
        });
        // The theme's date is 12/25 with inicio -10. The tests find 12-20, 12-21 and 12-24 inside
        // its days and 12-26 outside them; the message published later is valid only on 12-20.
        DefinirDataTrabalho(QDate(2024, 12, 20));
        // The lambda reads DataTrabalho at each call, so a later DefinirDataTrabalho changes what
        // the themes see without building them again.
        DefinirTemas(std::make_shared<TTemas>([] { return DataTrabalho(); }));
        DefinirMensagens(std::make_shared<TMensagens>());
        Publicar(QStringLiteral("temas.kvi"),
                 {{QStringLiteral("temas.xml"),
                   "<temas><tema><id>0</id><nome>Padrão</nome><datas><data><descricao>Natal</descricao>"
                   "<mes_dia>12/25</mes_dia><inicio>-10</inicio><imagem><imagem>natal</imagem><nome>natal.png</nome>"
                   "<posicionamento><esquerda>0</esquerda><topo>514</topo><largura>469</largura><altura>123</altura>"
                   "</posicionamento></imagem></data></datas></tema></temas>"},
                  {QStringLiteral("natal.png"), Faixa(QColor(0x1B, 0x6B, 0x3A), QStringLiteral("Boas Festas!"))}},
                 1);
        // A current user is needed for the theme picture; SemMensagemMostraOTemaDoUsuario clears
        // it and expects the picture to go.
        auto usuario = std::make_shared<TUsuario>(QStringLiteral("ANA"), QString(), true, QDate(), QTime(0, 0),
                                                  QTime(0, 0), nullptr, false);
        DefinirUsuarioAtual(usuario);
        // The data module is made only after the log, hook, themes, messages and user are in
        // place.
        dm = std::make_unique<TdmAplicacao>();
    }
    void TearDown() override
    {
        // The window was given dm.get(), so it is destroyed before the data module it points to.
        janela.reset();
        dm.reset();
        DefinirUsuarioAtual(nullptr);
        // The hook captures this, so it is cleared before the fixture is destroyed.
        ui_hooks::DefinirCaixaMensagem({});
        LiberarArquivoLog();
    }

    // Publishes one message valid for the whole of 2024-12-20. Its picture takes the theme area's
    // place, and Linhas become its text lines.
    void PublicarMensagem(const QByteArray &Linhas, int Segundos)
    {
        Publicar(QStringLiteral("mensagens.kvi"),
                 {{QStringLiteral("mensagens.xml"),
                   "<mensagens><mensagem><inicio>2024-12-20T00:00:00</inicio><fim>2024-12-20T23:59:59</fim>"
                   "<imagem><nome>aviso.png</nome><posicionamento><esquerda>0</esquerda><topo>514</topo>"
                   "<largura>469</largura><altura>123</altura></posicionamento></imagem><texto>" +
                       Linhas + "</texto></mensagem></mensagens>"},
                  {QStringLiteral("aviso.png"), Faixa(QColor(0x0B, 0x3E, 0x78), QString())}},
                 Segundos);
    }

    TfrmPrincipal &Abrir()
    {
        // No icon list and a default TFonteSistemas are used, since only the message and theme
        // area is under test.
        janela = std::make_unique<TfrmPrincipal>(dm.get(), nullptr, TFonteSistemas());
        dm->DefinirJanelaPrincipal(janela.get());
        EXPECT_TRUE(janela_teste::Exibir(janela.get()));
        // Processing events lets the first activation fill the area before the test inspects it.
        QApplication::processEvents();
        return *janela;
    }
    void Ativar()
    {
        // The event is sent synchronously and then drained, so the refresh on activation has
        // finished when Ativar returns.
        QEvent ativacao(QEvent::WindowActivate);
        QApplication::sendEvent(janela.get(), &ativacao);
        QApplication::processEvents();
    }
    // Counts the log lines that contain Texto, so each logged failure or link shows up as one
    // line.
    int LinhasLog(const QString &Texto) const { return int(LerLog(FLog).split(u'\n').filter(Texto).size()); }

    TempRoot raiz;
    QString FLog;
    int FCaixas = 0;
    std::unique_ptr<TdmAplicacao> dm;
    std::unique_ptr<TfrmPrincipal> janela;
};

} // namespace

TEST_F(AreaMensagem, MensagemValidaColocaImagemERotulos)
{
    // The three lines cover three cases. The first has a full font and an https link. The second
    // has escaped markup, a hexadecimal colour and a file: link. The third has no font of its own
    // and a javascript: link.
    PublicarMensagem(Linha("Prezado Cliente, conheça o novo KVXML!", 540,
                           "<fonte><nome>Tahoma</nome><cor>clWhite</cor><tamanho>12</tamanho><estilo>fsBold</estilo>"
                           "</fonte><alinhamento>taCenter</alinhamento><leiaute>tlCenter</leiaute>"
                           "<link>https://kavelin.example/kvxml</link>") +
                         Linha("&lt;b&gt;Acesse&lt;/b&gt; o portal", 570,
                               "<fonte><cor>$0042A4F4</cor><estilo>fsItalic,fsUnderline</estilo></fonte>"
                               "<alinhamento>taRightJustify</alinhamento><link>file:///etc/passwd</link>") +
                         Linha("sem fonte própria", 595, "<link>javascript:x</link>"),
                     1);
    TfrmPrincipal &j = Abrir();
    QStringList abertos;
    // Links are recorded instead of opened, so the clicks below can be checked.
    j.AreaMensagemTema()->AbrirLink = [&](const QString &l) { abertos << l; };

    EXPECT_EQ(j.ImagemTema()->geometry(), QRect(0, 514, 469, 123));
    EXPECT_FALSE(j.ImagemTema()->pixmap().isNull());
    const auto &rotulos = j.AreaMensagemTema()->Rotulos();
    ASSERT_EQ(rotulos.size(), 3u);
    QLabel *r0 = rotulos[0];
    EXPECT_EQ(r0->geometry(), QRect(125, 540, 320, 22));
    EXPECT_EQ(r0->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(r0->font().pointSize(), 12);
    EXPECT_TRUE(r0->font().bold());
    EXPECT_EQ(r0->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(r0->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(r0->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(r0->isVisible());
    // Published text is plain text, never markup; unsafe links get no hand.
    QLabel *r1 = rotulos[1];
    EXPECT_EQ(r1->textFormat(), Qt::PlainText);
    // The XML escapes decode to literal angle brackets. With plain text format they are shown as
    // typed instead of making the text bold.
    EXPECT_EQ(r1->text(), QStringLiteral("<b>Acesse</b> o portal"));
    // The published $0042A4F4 comes out as red F4, green A4 and blue 42: its lowest byte becomes
    // red.
    EXPECT_EQ(r1->palette().color(QPalette::WindowText), QColor(0xF4, 0xA4, 0x42));
    EXPECT_TRUE(r1->font().italic() && r1->font().underline() && !r1->font().bold());
    EXPECT_EQ(r1->alignment(), Qt::AlignRight | Qt::AlignTop);
    EXPECT_NE(r1->cursor().shape(), Qt::PointingHandCursor);
    // Without a fonte element, the label keeps 8 points and black text.
    EXPECT_EQ(rotulos[2]->font().pointSize(), 8);
    EXPECT_EQ(rotulos[2]->palette().color(QPalette::WindowText), QColor(Qt::black));
    janela_teste::Capturar(&j, QStringLiteral("principal-mensagem"));

    // Every label is clicked, but only the https link reaches AbrirLink; each of the other two
    // leaves exactly one log line naming its link.
    for (QLabel *r : rotulos)
        QTest::mouseClick(r, Qt::LeftButton);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("https://kavelin.example/kvxml")});
    EXPECT_EQ(LinhasLog(QStringLiteral("file:///etc/passwd")), 1);
    EXPECT_EQ(LinhasLog(QStringLiteral("javascript:x")), 1);

    // The package is replaced by one with fewer lines before the next refresh: a click on
    // a label of a line that no longer exists does nothing.
    PublicarMensagem(Linha("só uma", 540, "<link>https://kavelin.example/outra</link>"), 50);
    // Carregar reloads the messages without an activation, so the three labels still stand while
    // the message now has only one line.
    Mensagens()->Carregar();
    // Label 2 still exists, but its line index is past the reloaded message's end, so its click
    // opens nothing.
    QTest::mouseClick(rotulos[2], Qt::LeftButton);
    j.AreaMensagemTema()->AbrirLinkLinha(7);
    EXPECT_EQ(abertos.size(), 1);
    // Only the activation rebuilds the labels from the new package.
    Ativar();
    ASSERT_EQ(j.AreaMensagemTema()->Rotulos().size(), 1u);
    EXPECT_EQ(j.AreaMensagemTema()->Rotulos()[0]->text(), QStringLiteral("só uma"));
}

TEST_F(AreaMensagem, SemMensagemMostraOTemaDoUsuario)
{
    // No message package is published, so the area shows the theme picture, as 2024-12-20 is
    // within the theme's days.
    TfrmPrincipal &j = Abrir();
    EXPECT_TRUE(j.AreaMensagemTema()->Rotulos().empty());
    EXPECT_EQ(j.ImagemTema()->geometry(), QRect(0, 514, 469, 123));
    EXPECT_FALSE(j.ImagemTema()->pixmap().isNull());
    janela_teste::Capturar(&j, QStringLiteral("principal-tema"));

    // Outside the date's days, or with nobody logged in, the area is clear.
    DefinirDataTrabalho(QDate(2024, 12, 26));
    // The date change is picked up by the refresh that Ativar triggers.
    Ativar();
    EXPECT_TRUE(j.ImagemTema()->pixmap().isNull());
    DefinirDataTrabalho(QDate(2024, 12, 24));
    Ativar();
    EXPECT_FALSE(j.ImagemTema()->pixmap().isNull());
    // With no current user the theme picture is removed, even on a date inside its days.
    DefinirUsuarioAtual(nullptr);
    Ativar();
    EXPECT_TRUE(j.ImagemTema()->pixmap().isNull());
}

// A broken package between activations: the last good content stays, the failure is one
// log line, and no box is shown (a box would re-activate the window into the same failure).
TEST_F(AreaMensagem, PacoteQuebradoEntreAtivacoesNaoAbreCaixas)
{
    // A good message is shown first, so the test can check that it survives the broken packages.
    PublicarMensagem(Linha("válida", 540), 1);
    TfrmPrincipal &j = Abrir();
    ASSERT_EQ(j.AreaMensagemTema()->Rotulos().size(), 1u);
    // Both packages are replaced by broken ones 90 seconds later than the good ones: the message
    // XML is unclosed, and the theme lacks the elements the good one had.
    Publicar(QStringLiteral("mensagens.kvi"), {{QStringLiteral("mensagens.xml"), "<mensagens><mensagem>"}}, 90);
    Publicar(QStringLiteral("temas.kvi"), {{QStringLiteral("temas.xml"), "<temas><tema><nome>x</nome></tema></temas>"}},
             90);
    // Four activations in a row check that the failure is logged once, not once per activation.
    for (int i = 0; i < 4; ++i)
        Ativar();
    ASSERT_EQ(j.AreaMensagemTema()->Rotulos().size(), 1u);
    EXPECT_EQ(j.AreaMensagemTema()->Rotulos()[0]->text(), QStringLiteral("válida"));
    EXPECT_FALSE(j.ImagemTema()->pixmap().isNull());
    EXPECT_EQ(LinhasLog(QStringLiteral("ERRO;")), 1) << LerLog(FLog).toStdString();
    EXPECT_EQ(FCaixas, 0);

    // No message any more: the theme that failed to reload keeps its last dates.
    DefinirDataTrabalho(QDate(2024, 12, 21));
    // On 12-21 the good message's day is over, so its labels go. The theme picture then shows,
    // still built from the dates loaded before the broken package.
    Ativar();
    EXPECT_TRUE(j.AreaMensagemTema()->Rotulos().empty());
    EXPECT_FALSE(j.ImagemTema()->pixmap().isNull());
    EXPECT_EQ(LinhasLog(QStringLiteral("ERRO;")), 2); // the themes' own failure, once
    EXPECT_EQ(FCaixas, 0);
}
