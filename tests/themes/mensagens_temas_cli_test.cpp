// kvtrivenor-cli messages / themes: the real program on real packages, and the check that
// lists every problem of a package before it is published.
#include "pacote_teste.h"

#include <QProcess>

namespace {

// Codigo stays -1 when the CLI does not finish within 120 s and becomes -2 when it crashes;
// otherwise it holds the exit code.
struct Saida
{
    int Codigo = -1;
    QString Out, Err;
};

class PacotesCli : public ::testing::Test
{
protected:
    // The inherited environment plus KVTRIVENOR_ROOT pointing at this test's temporary root.
    Saida Rodar(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), FRaiz.Path());
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(KV_CLI_PATH), args);
        Saida s;
        // On timeout no output is read and s keeps its defaults.
        if (!p.waitForFinished(120000))
            return s;
        s.Codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        s.Out = QString::fromUtf8(p.readAllStandardOutput());
        s.Err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    // Writes a package of name-to-content entries under the temporary root and returns its path.
    QString Pacote(const QString &Nome, const QMap<QString, QByteArray> &Arquivos)
    {
        const QString caminho = FRaiz.Sub(Nome);
        pacote_teste::Criar(caminho, Arquivos);
        return caminho;
    }

    TempRoot FRaiz;
};

} // namespace

TEST_F(PacotesCli, MensagensShowECheck)
{
    // A valid package: one March 2024 message with a picture present, a coloured bold line and a
    // link.
    const QString bom = Pacote(
        QStringLiteral("bom.kvi"),
        {{QStringLiteral("mensagens.xml"),
          "<mensagens><mensagem><inicio>2024-03-01T08:00:00</inicio><fim>2024-03-31T18:00:00</fim>"
          "<imagem><nome>a.png</nome></imagem><texto><linha><conteudo>Novidade</conteudo><fonte><cor>clRed</cor>"
          "<estilo>fsBold</estilo></fonte><link>https://kavelin.example/</link></linha></texto></mensagem></mensagens>"},
         {QStringLiteral("a.png"), pacote_teste::Imagem()}});
    Saida s = Rodar({QStringLiteral("messages"), QStringLiteral("show"), bom});
    EXPECT_EQ(s.Codigo, 0) << s.Err.toStdString();
    EXPECT_TRUE(s.Out.contains(QStringLiteral("Mensagem 01/03/2024 08:00:00 a 31/03/2024 18:00:00")));
    // The font name and size come from the program, since the XML gives only colour and style.
    EXPECT_TRUE(s.Out.contains(QStringLiteral("Fonte: Tahoma 8, clRed fsBold"))) << s.Out.toStdString();
    // The message ends on 31/03/2024 at 18:00, so at 01/04/2024 00:00:00 none is valid.
    s = Rodar({QStringLiteral("messages"), QStringLiteral("show"), QStringLiteral("--at"),
               QStringLiteral("01/04/2024 00:00:00"), bom});
    EXPECT_TRUE(s.Out.contains(QStringLiteral("Nenhuma mensagem válida em 01/04/2024 00:00:00")));
    s = Rodar({QStringLiteral("messages"), QStringLiteral("check"), bom});
    EXPECT_EQ(s.Codigo, 0);
    EXPECT_TRUE(s.Out.contains(QStringLiteral("Nenhum problema encontrado.")));

    // One problem for each fragment checked below: a month-13 date, a picture path leaving the
    // package, an unknown colour, three links, a missing picture, a file that is not an image, and
    // two messages sharing a period.
    const QString ruim = Pacote(
        QStringLiteral("ruim.kvi"),
        {{QStringLiteral("mensagens.xml"),
          "<mensagens><mensagem><inicio>2024-13-45T00:00:00</inicio><fim>2024-03-31T18:00:00</fim>"
          "<imagem><nome>../../x.png</nome></imagem><texto>"
          "<linha><fonte><cor>clRosa</cor></fonte><link>file:///etc/passwd</link></linha>"
          "<linha><link>/usr/bin/xterm</link></linha><linha><link>javascript:x</link></linha></texto></mensagem>"
          "<mensagem><inicio>2024-01-01T00:00:00</inicio><fim>2024-01-02T00:00:00</fim>"
          "<imagem><nome>falta.png</nome></imagem></mensagem>"
          "<mensagem><inicio>2024-01-01T00:00:00</inicio><fim>2024-01-02T00:00:00</fim>"
          "<imagem><nome>b.png</nome></imagem></mensagem></mensagens>"},
         {QStringLiteral("b.png"), "não é figura"}});
    s = Rodar({QStringLiteral("messages"), QStringLiteral("check"), ruim});
    // Exit code 1 means problems were found, and all of them must be listed in one run.
    EXPECT_EQ(s.Codigo, 1);
    for (const char *trecho : {"2024-13-45", "../../x.png", "clRosa", "file:///etc/passwd", "/usr/bin/xterm",
                               "javascript:x", "falta.png", "b.png", "Período repetido"})
        EXPECT_TRUE(s.Out.contains(QString::fromUtf8(trecho))) << trecho << "\n" << s.Out.toStdString();

    // An unclosed root element must be reported by the name EDocumentoXMLInvalido, with exit code
    // 1.
    const QString malformado = Pacote(QStringLiteral("malformado.kvi"), {{QStringLiteral("mensagens.xml"), "<mensagens>"}});
    s = Rodar({QStringLiteral("messages"), QStringLiteral("check"), malformado});
    EXPECT_EQ(s.Codigo, 1);
    EXPECT_TRUE(s.Out.contains(QStringLiteral("EDocumentoXMLInvalido"))) << s.Out.toStdString();
}

TEST_F(PacotesCli, TemasShowECheck)
{
    // Theme 0 with a computed Carnaval starting 3 days early and Natal on 12/25 (month/day)
    // starting 10 days early, with a picture.
    const QByteArray xml = "<temas><tema><id>0</id><nome>Padrão</nome><datas>"
                           "<data><descricao>Carnaval</descricao><calculo>carnaval</calculo><inicio>-3</inicio></data>"
                           "<data><descricao>Natal</descricao><mes_dia>12/25</mes_dia><inicio>-10</inicio>"
                           "<imagem><imagem>natal</imagem><nome>natal.png</nome></imagem></data>"
                           "</datas></tema></temas>";
    const QString bom = Pacote(QStringLiteral("temas.kvi"),
                               {{QStringLiteral("temas.xml"), xml}, {QStringLiteral("natal.png"), pacote_teste::Imagem()}});
    // Natal's window runs from 15/12 to 25/12/2024, so 20/12 falls in it; Carnaval 2024 is 13/02,
    // so -3 gives 10/02 to 13/02.
    Saida s = Rodar({QStringLiteral("themes"), QStringLiteral("show"), QStringLiteral("--date"),
                     QStringLiteral("20/12/2024"), bom});
    EXPECT_EQ(s.Codigo, 0) << s.Err.toStdString();
    EXPECT_TRUE(s.Out.contains(QStringLiteral("13/02/2024 Carnaval: de 10/02/2024 a 13/02/2024"))) << s.Out.toStdString();
    EXPECT_TRUE(s.Out.contains(QStringLiteral("Em 20/12/2024: Natal")));
    EXPECT_EQ(Rodar({QStringLiteral("themes"), QStringLiteral("check"), bom}).Codigo, 0);

    // A theme without id, a 02/29 date, an impossible 13/45, a computed natal date with no
    // description, a picture path leaving the package and a broken bitmap; no theme has id 0, and
    // the output must mention the base theme.
    const QString ruim = Pacote(
        QStringLiteral("ruim.kvi"),
        {{QStringLiteral("temas.xml"),
          "<temas><tema><nome>sem id</nome></tema><tema><id>3</id><nome>Outro</nome><datas>"
          "<data><descricao>Bissexto</descricao><mes_dia>02/29</mes_dia></data>"
          "<data><descricao>Impossível</descricao><mes_dia>13/45</mes_dia></data>"
          "<data><calculo>natal</calculo></data>"
          "<data><mes_dia>10/12</mes_dia><imagem><nome>../../x.png</nome></imagem></data>"
          "<data><mes_dia>10/13</mes_dia><imagem><nome>c.bmp</nome></imagem></data>"
          "</datas></tema></temas>"},
         {QStringLiteral("c.bmp"), "quebrada"}});
    s = Rodar({QStringLiteral("themes"), QStringLiteral("check"), ruim});
    EXPECT_EQ(s.Codigo, 1);
    for (const char *trecho : {"sem id", "02/29", "13/45", "natal", "../../x.png", "c.bmp", "tema base"})
        EXPECT_TRUE(s.Out.contains(QString::fromUtf8(trecho))) << trecho << "\n" << s.Out.toStdString();

    // A package that was never written must give a non-zero exit code; its value is not fixed.
    s = Rodar({QStringLiteral("themes"), QStringLiteral("check"), FRaiz.Sub(QStringLiteral("nada.kvi"))});
    EXPECT_NE(s.Codigo, 0);
}
