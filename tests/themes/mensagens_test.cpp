// The messages package: every element and its default, the period rules, and what a
// broken package does to the list.
#include "themes/mensagens.h"

#include "foundation/datas.h"
#include "foundation/documents/erros_documento.h"
#include "pacote_teste.h"

using namespace pacote_teste;

namespace {

// Goes through DataHoraMensagem so the expected values are built the same way the message code
// builds its own; hour, minute and second default to midnight.
QDateTime DH(int a, int m, int d, int h = 0, int n = 0, int s = 0) { return DataHoraMensagem(QDate(a, m, d), QTime(h, n, s)); }

// Wraps message elements in a mensagens root with an XML declaration; an empty argument gives an
// empty root, which RaizVaziaEsvaziaSemRaizMantem uses to empty the list.
QByteArray Documento(const QByteArray &Mensagens)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mensagens>" + Mensagens + "</mensagens>";
}

// Inicio and Fim are copied verbatim, so tests can feed both the T and the blank separator; Resto
// is raw XML placed after fim, for imagem and texto children.
QByteArray Periodo(const char *Inicio, const char *Fim, const QByteArray &Resto = {})
{
    return QByteArray("<mensagem><inicio>") + Inicio + "</inicio><fim>" + Fim + "</fim>" + Resto + "</mensagem>";
}

// Fixture that adds publishing to Ambiente; FVersao counts publications so each package ends up
// with a later modification time than the one before it.
class Mensagens : public Ambiente
{
public:
    // Arquivos is taken by value, so inserting the document leaves the caller's map alone; a
    // picture named mensagens.xml would be replaced by the document. The time offset grows with
    // each call (10, 20, 30 seconds), so two publications made within the same second still
    // differ.
    void Publicar(const QByteArray &Xml, QMap<QString, QByteArray> Arquivos = {})
    {
        Arquivos.insert(QStringLiteral("mensagens.xml"), Xml);
        Criar(NaPastaDados(QStringLiteral("mensagens.kvi")), Arquivos);
        // Each publication is a new download: a later time than the one before.
        Envelhecer(NaPastaDados(QStringLiteral("mensagens.kvi")), ++FVersao * 10);
    }
    // Publications made so far by this test object; starts at 0 for each test.
    int FVersao = 0;
};

} // namespace

// One message that uses every element: the picture name matches the package file regardless of
// case (Campanha.PNG against campanha.png), entities in conteudo are unescaped once, and style,
// alignment and layout names ignore case.
TEST_F(Mensagens, LeCadaElementoComSeusPadroes)
{
    Publicar(Documento(Periodo("2024-03-01T08:00:00", "2024-03-31T18:30:00",
                               "<imagem><nome>Campanha.PNG</nome><posicionamento><esquerda>3</esquerda><topo>510</topo>"
                               "<largura>469</largura><altura>x</altura></posicionamento></imagem>"
                               "<texto><linha><conteudo>Olá &lt;b&gt;cliente&lt;/b&gt;</conteudo>"
                               "<posicionamento><esquerda>10</esquerda><topo>520</topo><largura>300</largura>"
                               "<altura>20</altura></posicionamento>"
                               "<fonte><nome>Verdana</nome><cor>clNavy</cor><tamanho>11</tamanho>"
                               "<estilo> FSBold ,fsItalic , nada</estilo></fonte>"
                               "<alinhamento>taCenter</alinhamento><leiaute>TLBOTTOM</leiaute>"
                               "<link>https://kavelin.example/campanha</link></linha>"
                               "<outro/><linha><conteudo>sem fonte</conteudo></linha>"
                               "<linha><fonte><tamanho>grande</tamanho></fonte></linha>"
                               "<linha><fonte/></linha></texto>")),
            {{QStringLiteral("campanha.png"), Imagem("PNG", Qt::blue, {5, 4})}});
    TMensagens lista;
    lista.Carregar();
    ASSERT_EQ(lista.Quantidade(), 1);
    const IMensagemPtr m = lista.PorIndice(0);
    // The key joins start and end as dd/MM/yyyy HH:mm:ss with a semicolon, so the T of the source
    // does not appear in it.
    EXPECT_EQ(m->Chave(), QStringLiteral("01/03/2024 08:00:00;31/03/2024 18:30:00"));
    ASSERT_TRUE(m->Imagem());
    EXPECT_EQ(m->Imagem()->Nome(), QStringLiteral("Campanha.PNG"));
    EXPECT_EQ(m->Imagem()->Picture().size(), QSize(5, 4));
    // Altura x is not a number and reads as 0, while the other three fields keep their values.
    EXPECT_EQ(m->Imagem()->Posicionamento(), (TPosicionamento{3, 510, 469, 0}));

    const TLinhasTextoMensagem linhas = m->Texto();
    // The outro element between lines is skipped, so four linha elements give exactly four lines.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0]->Conteudo(), QStringLiteral("Olá <b>cliente</b>"));
    EXPECT_EQ(linhas[0]->Posicionamento(), (TPosicionamento{10, 520, 300, 20}));
    ASSERT_TRUE(linhas[0]->Fonte());
    EXPECT_EQ(linhas[0]->Fonte()->Nome(), QStringLiteral("Verdana"));
    // ClNavy gives 0x800000: colours keep red in the low byte, the order CorQt turns around in the
    // Cores test.
    EXPECT_EQ(linhas[0]->Fonte()->Cor(), 0x800000);
    EXPECT_EQ(linhas[0]->Fonte()->Tamanho(), 11);
    // " FSBold ,fsItalic , nada" gives bold plus italic: each item is trimmed, case is ignored and
    // the unknown word adds nothing.
    EXPECT_EQ(linhas[0]->Fonte()->Estilo(), fsBold | fsItalic);
    EXPECT_EQ(linhas[0]->Alinhamento(), taCenter);
    EXPECT_EQ(linhas[0]->Leiaute(), tlBottom);
    EXPECT_EQ(linhas[0]->Link(), QStringLiteral("https://kavelin.example/campanha"));

    // A line without fonte has no font object at all; missing alinhamento, leiaute and
    // posicionamento fall back to left-justify, top and all zeros.
    EXPECT_FALSE(linhas[1]->Fonte());
    EXPECT_EQ(linhas[1]->Alinhamento(), taLeftJustify);
    EXPECT_EQ(linhas[1]->Leiaute(), tlTop);
    EXPECT_EQ(linhas[1]->Posicionamento(), TPosicionamento{});
    EXPECT_EQ(linhas[2]->Fonte()->Tamanho(), 0); // present but not a number
    // An empty fonte element, unlike a missing one, still creates a font, filled with the
    // defaults.
    const IFontePtr padrao = linhas[3]->Fonte();
    EXPECT_EQ(padrao->Nome(), QStringLiteral("Tahoma"));
    EXPECT_EQ(padrao->Cor(), cores::clWindowText);
    EXPECT_EQ(padrao->Tamanho(), 8);
    EXPECT_EQ(padrao->Estilo(), 0);
    // The working folder exists only during a load.
    EXPECT_FALSE(QFileInfo::exists(lista.DiretorioMensagens()));
}

// The third period repeats the first with blanks instead of T and merges into it, keeping the
// first one's place at index 0 and taking the third one's text. The second lies inside them, and
// the fourth lasts ten seconds and has no texto.
TEST_F(Mensagens, RegrasDosPeriodos)
{
    Publicar(Documento(
        Periodo("2024-05-01T00:00:00", "2024-05-31T23:59:59", "<texto><linha><conteudo>primeira</conteudo></linha></texto>") +
        Periodo("2024-05-10 00:00:00", "2024-05-20T00:00:00", "<texto><linha><conteudo>dentro</conteudo></linha></texto>") +
        Periodo("2024-05-01 00:00:00", "2024-05-31 23:59:59", "<texto><linha><conteudo>repetida</conteudo></linha></texto>") +
        Periodo("2024-06-01T12:00:00", "2024-06-01T12:00:10")));
    TMensagens lista;
    lista.Carregar();
    // The same period written with T or a blank is one message: the later one's lines win.
    ASSERT_EQ(lista.Quantidade(), 3);
    EXPECT_EQ(lista.PorIndice(0)->Texto()[0]->Conteudo(), QStringLiteral("repetida"));

    struct Caso
    {
        QDateTime Momento;
        int Esperada; // position in the list, -1 for none
    } casos[] = {
        {DH(2024, 5, 15, 10), 0}, // overlapping periods: the first in the document wins
        {DH(2024, 5, 1), 0},
        {DH(2024, 5, 31, 23, 59, 59), 0},
        {DH(2024, 6, 1, 0, 0, 0), -1},
        {DH(2024, 6, 1, 12, 0, 0), 2}, // exact start and end seconds
        {DH(2024, 6, 1, 12, 0, 10), 2},
        {DH(2024, 6, 1, 12, 0, 11), -1},
        {DH(2024, 4, 30, 23, 59, 59), -1},
    };
    // The pointer itself is compared, so PorDataHora must return the very object at that index.
    // Both ends are included: 12:00:10 matches the fourth period and 12:00:11 matches nothing.
    for (const Caso &c : casos) {
        const IMensagemPtr m = lista.PorDataHora(c.Momento);
        EXPECT_EQ(m, c.Esperada < 0 ? nullptr : lista.PorIndice(c.Esperada)) << c.Momento.toString().toStdString();
    }
}

// The separators are not checked, so slashes, dots and blanks work as well as dashes and colons.
// An impossible date (29 February 2023, month 13, hour 24), a one-digit month that shifts the
// positions, or an empty string each give DataHoraZero rather than an exception.
TEST_F(Mensagens, DataHoraPorPosicoesFixas)
{
    struct Caso
    {
        const char *Texto;
        QDateTime Esperada;
    } casos[] = {
        {"2024-02-29T23:59:58", DH(2024, 2, 29, 23, 59, 58)},
        {"2024/02/29 23.59.58", DH(2024, 2, 29, 23, 59, 58)},
        {"2023-02-29T10:00:00", DataHoraZero()},
        {"2024-13-45T10:00:00", DataHoraZero()},
        {"2024-01-01T24:00:00", DataHoraZero()},
        {"2024-1-1T10:00:00", DataHoraZero()},
        {"", DataHoraZero()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LerDataHoraMensagem(QString::fromLatin1(c.Texto)), c.Esperada) << c.Texto;
    // Both zero markers agree: the zero date-time's date is DataZero.
    EXPECT_EQ(DataHoraZero().date(), DataZero());
}

// An explicit formato overrides the extension (foto.jpg holding PNG bytes still decodes), and a
// bmp is read by its extension. The other three cases are a missing file, a .txt file and a name
// with ../ that would leave the working folder.
TEST_F(Mensagens, ImagemPeloFormatoOuPelaExtensao)
{
    Publicar(Documento(Periodo("2024-01-01T00:00:00", "2024-01-01T00:00:01",
                               "<imagem><nome>foto.jpg</nome><formato>png</formato></imagem>") +
                       Periodo("2024-01-02T00:00:00", "2024-01-02T00:00:01", "<imagem><nome>quadro.bmp</nome></imagem>") +
                       Periodo("2024-01-03T00:00:00", "2024-01-03T00:00:01",
                               "<imagem><nome>falta.png</nome><posicionamento><topo>9</topo></posicionamento></imagem>") +
                       Periodo("2024-01-04T00:00:00", "2024-01-04T00:00:01", "<imagem><nome>texto.txt</nome></imagem>") +
                       Periodo("2024-01-05T00:00:00", "2024-01-05T00:00:01",
                               "<imagem><nome>../../x.png</nome></imagem>")),
            {{QStringLiteral("foto.jpg"), Imagem("PNG")},
             {QStringLiteral("quadro.bmp"), Imagem("BMP")},
             {QStringLiteral("texto.txt"), "texto"},
             {QStringLiteral("x.png"), Imagem("PNG")}});
    // A picture beside the data folder that "../../x.png" would reach from the working folder.
    EscreverArquivo(caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("../../x.png")), Imagem("PNG"));
    TMensagens lista;
    lista.Carregar();
    // None of these cases makes Carregar throw; all five messages are kept.
    ASSERT_EQ(lista.Quantidade(), 5);
    EXPECT_FALSE(lista.PorIndice(0)->Imagem()->Picture().isNull());
    EXPECT_FALSE(lista.PorIndice(1)->Imagem()->Picture().isNull());
    // A missing file: a message without picture, its place kept.
    EXPECT_TRUE(lista.PorIndice(2)->Imagem()->Picture().isNull());
    EXPECT_EQ(lista.PorIndice(2)->Imagem()->Posicionamento().Topo, 9);
    // A .txt name is not read as a picture, and, unlike undecodable bytes under a .png name, it is
    // no error either.
    EXPECT_TRUE(lista.PorIndice(3)->Imagem()->Picture().isNull());
    // A name that leaves the package is refused, and said so in the log.
    EXPECT_TRUE(lista.PorIndice(4)->Imagem()->Picture().isNull());
    EXPECT_EQ(Linhas(QStringLiteral("../../x.png")).size(), 1);
}

// A document with a root other than mensagens, and a package with no mensagens.xml, each leave the
// loaded list as it was without throwing. A mensagens root with no children empties it. The
// 500-second offset keeps the hand-built package newer than the second publication, which got 20.
TEST_F(Mensagens, RaizVaziaEsvaziaSemRaizMantem)
{
    TMensagens lista;
    Publicar(Documento(Periodo("2024-01-01T00:00:00", "2024-12-31T00:00:00")));
    lista.Carregar();
    ASSERT_EQ(lista.Quantidade(), 1);
    Publicar("<?xml version=\"1.0\"?><outra><mensagem/></outra>");
    lista.Carregar();
    EXPECT_EQ(lista.Quantidade(), 1);
    Criar(NaPastaDados(QStringLiteral("mensagens.kvi")), {{QStringLiteral("leiame.txt"), "nada"}});
    Envelhecer(NaPastaDados(QStringLiteral("mensagens.kvi")), 500);
    lista.Carregar();
    EXPECT_EQ(lista.Quantidade(), 1);
    // The working folder is gone even after a package that held no document.
    EXPECT_FALSE(QFileInfo::exists(lista.DiretorioMensagens()));
    Publicar(Documento(""));
    lista.Carregar();
    EXPECT_EQ(lista.Quantidade(), 0);
}

// Every broken package raises to the refresh, keeps the last good list, and a refresh
// logs it once however often it runs.
TEST_F(Mensagens, PacoteDefeituosoMantemAListaELogaUmaVez)
{
    // The good document is republished at the start of each case, so every case begins from one
    // loaded message that starts on 1 January 2024.
    const QByteArray boa = Documento(Periodo("2024-01-01T00:00:00", "2024-12-31T00:00:00"));
    // Each case pairs a label for the trace with a function that damages the published package
    // through the fixture.
    struct Caso
    {
        const char *Nome;
        std::function<void(Mensagens &)> Estragar;
    } casos[] = {
        {"XML malformado", [](Mensagens &t) { t.Publicar("<mensagens><mensagem>"); }},
        {"imagem indecifrável",
         [](Mensagens &t) {
             // Bytes that do not decode under a .png name fail the whole load, unlike a missing
             // picture file.
             t.Publicar(Documento(Periodo("2024-01-01T00:00:00", "2024-01-02T00:00:00", "<imagem><nome>a.png</nome></imagem>")),
                        {{QStringLiteral("a.png"), "isto não é PNG"}});
         }},
        {"cor desconhecida",
         [](Mensagens &t) {
             // An unknown colour name makes TextoParaCor throw (see the Cores test), and that
             // fails the whole load.
             t.Publicar(Documento(Periodo("2024-01-01T00:00:00", "2024-01-02T00:00:00",
                                          "<texto><linha><fonte><cor>clRosa</cor></fonte></linha></texto>")));
         }},
        {"não é um contêiner",
         [](Mensagens &) {
             // Written directly instead of through Publicar; the 900-second offset puts its time
             // after the good package's.
             EscreverArquivo(NaPastaDados(QStringLiteral("mensagens.kvi")), "PK\x03\x04 não é um pacote");
             Envelhecer(NaPastaDados(QStringLiteral("mensagens.kvi")), 900);
         }},
        {"truncado",
         [](Mensagens &t) {
             // Resizing gives the file the present time again, which can be earlier than the time
             // Publicar set, so the 1000-second offset is applied after the resize to make it read
             // as new.
             t.Publicar(Documento(Periodo("2024-01-01T00:00:00", "2024-01-02T00:00:00")));
             const QString p = NaPastaDados(QStringLiteral("mensagens.kvi"));
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(f.size() / 2);
             f.close();
             Envelhecer(p, 1000);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Nome);
        // Empties the log so each case's count of ERRO lines starts at zero.
        EscreverArquivo(FLog, "");
        TMensagens lista;
        Publicar(boa);
        ASSERT_TRUE(lista.Recarregar());
        c.Estragar(*this);
        // A direct Carregar lets the failure out, while Recarregar returns false. Across the
        // throwing load and the three refreshes, the log gains exactly one ERRO line.
        EXPECT_ANY_THROW(lista.Carregar());
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(lista.Recarregar());
        // The earlier list survives each kind of damage: one message, still starting on 1 January
        // 2024.
        ASSERT_EQ(lista.Quantidade(), 1);
        EXPECT_EQ(lista.PorIndice(0)->Inicio(), DH(2024, 1, 1));
        EXPECT_EQ(Linhas(QStringLiteral("ERRO;")).size(), 1) << LerLog(FLog).toStdString();
    }
}

// Adicionar puts a second message in memory as a marker. A Carregar that leaves it in place shows
// the package was not read again, because a real read replaces the whole list.
TEST_F(Mensagens, PacoteSemMudancaNaoELidoDeNovo)
{
    Publicar(Documento(Periodo("2024-01-01T00:00:00", "2024-12-31T00:00:00")));
    TMensagens lista;
    lista.Carregar();
    lista.Adicionar(DH(2030, 1, 1), DH(2030, 1, 2), nullptr, {}, true);
    lista.Carregar();
    EXPECT_EQ(lista.Quantidade(), 2); // same size and time: not read again
    // Changing only the time, with the same size, is enough to make the next Carregar read the
    // package again.
    Envelhecer(NaPastaDados(QStringLiteral("mensagens.kvi")), 60);
    lista.Carregar();
    EXPECT_EQ(lista.Quantidade(), 1);
}

TEST_F(Mensagens, PastaDeTrabalhoEsvaziadaAntesDeExtrair)
{
    // A picture left by an earlier, failed load must not fill in for one the package lacks.
    TMensagens lista;
    // DiretorioMensagens is known before any load, so a stale picture can be planted in it. The
    // load must empty the folder before extracting.
    EscreverArquivo(caminhos::Juntar(lista.DiretorioMensagens(), QStringLiteral("velha.png")), Imagem("PNG"));
    Publicar(Documento(Periodo("2024-01-01T00:00:00", "2024-12-31T00:00:00", "<imagem><nome>velha.png</nome></imagem>")));
    lista.Carregar();
    EXPECT_TRUE(lista.PorIndice(0)->Imagem()->Picture().isNull());
}

// Names match regardless of case; system colours such as clWindowText have the high bit set. $ and
// 0x take hex, and plain digits are decimal with blanks trimmed. A negative decimal wraps into 32
// bits: -16777201 gives 0xFF00000F. Values past 32 bits, a sign after a prefix, trailing letters
// and empty text throw EConvertError.
TEST(Cores, NomesSistemaHexadecimalEDecimal)
{
    struct Caso
    {
        const char *Texto;
        uint32_t Cor;
    } casos[] = {
        {"clRed", 0x0000FF},        {"CLBLUE", 0xFF0000},     {"clwhite", 0xFFFFFF},   {"clMoneyGreen", 0xC0DCC0},
        {"clWindowText", 0x80000008}, {"clBtnFace", 0x8000000F}, {"clInfoBk", 0x80000018}, {"$000080FF", 0x0080FF},
        {"$FF", 0xFF},              {"0x00FF00", 0x00FF00},   {"255", 0xFF},           {" 16711680 ", 0xFF0000},
        {"-16777201", 0xFF00000F},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(uint32_t(cores::TextoParaCor(QString::fromLatin1(c.Texto))), c.Cor) << c.Texto;
    for (const char *ruim : {"clRosa", "", "$", "$-1", "0x-5", "12abc", "$1FFFFFFFF", "4294967296", "vermelho"})
        EXPECT_THROW(cores::TextoParaCor(QString::fromLatin1(ruim)), EConvertError) << ruim;
    // CorQt swaps the bytes: 0x0080FF, with FF in the low byte, becomes QColor(FF, 80, 00). A
    // system colour resolves to an actual colour, black for window text here.
    EXPECT_EQ(cores::CorQt(0x0080FF), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(cores::CorQt(cores::clWindowText), QColor(Qt::black));
    // CorParaTexto gives a name when one matches, and otherwise $ followed by eight hex digits.
    EXPECT_EQ(cores::CorParaTexto(0xFF0000), QStringLiteral("clBlue"));
    EXPECT_EQ(cores::CorParaTexto(0x123456), QStringLiteral("$00123456"));
}

// Only http and https links with a host pass, and the scheme ignores case. File paths, other
// schemes, an http link without a host, a Windows path and empty text are refused.
TEST(Links, SoHttpEHttps)
{
    for (const char *bom : {"http://kavelin.example", "HTTPS://kavelin.example/a?b=c"})
        EXPECT_TRUE(leitura_pacote::LinkSeguro(QString::fromLatin1(bom))) << bom;
    for (const char *ruim : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:x", "ftp://kavelin.example",
                             "http:///semhost", "C:\\Windows\\calc.exe", ""})
        EXPECT_FALSE(leitura_pacote::LinkSeguro(QString::fromLatin1(ruim))) << ruim;
}
