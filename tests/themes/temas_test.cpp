// The themes package and the commemorative dates: computed dates, the base theme's merge,
// and the failures that must never cost the users their file.
#include "themes/temas.h"

#include "customer/usuarios.h"
#include "foundation/documents/arquivo_xml.h"
#include "foundation/datas.h"
#include "themes/datas_calculadas.h"
#include "pacote_teste.h"

using namespace pacote_teste;

namespace {

// Easter by the anonymous Gregorian algorithm (Meeus/Jones/Butcher), a method independent
// of the one the hub uses.
QDate PascoaMeeus(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024: a = 10, h = 4, l = 5, m = 0, so h + l - 7m + 114 = 123. That gives month 123 / 31
    // = 3 and day 123 % 31 + 1 = 31, which is 31 March, the date AnoNovoCarnavalDiaDasMaes
    // expects.
    return QDate(y, (h + l - 7 * m + 114) / 31, ((h + l - 7 * m + 114) % 31) + 1);
}

QByteArray Data(const QByteArray &Corpo) { return "<data>" + Corpo + "</data>"; }

// Id and Nome are copied raw, so a tema lacking either has to be written by hand, as
// TemaSemIdOuNomeParaOCarregamentoEMantemOsLidos does.
QByteArray Tema(const char *Id, const char *Nome, const QByteArray &Datas)
{
    return QByteArray("<tema><id>") + Id + "</id><nome>" + Nome + "</nome><datas>" + Datas + "</datas></tema>";
}

QByteArray Documento(const QByteArray &Temas) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<temas>" + Temas + "</temas>"; }

// Same publishing scheme as the messages fixture, but for temas.kvi, plus a working date the
// loaded themes read through a function.
class Temas : public Ambiente
{
protected:
    void Publicar(const QByteArray &Xml, QMap<QString, QByteArray> Arquivos = {})
    {
        Arquivos.insert(QStringLiteral("temas.xml"), Xml);
        Criar(NaPastaDados(QStringLiteral("temas.kvi")), Arquivos);
        Envelhecer(NaPastaDados(QStringLiteral("temas.kvi")), ++FVersao * 10);
    }
    // The function reads FData at each call, so changing FData between loads changes the working
    // date the next Carregar uses. An invalid FData stands for no working date.
    TTemas Lista() { return TTemas([this] { return FData; }); }

    // 20 December 2024 falls after 1 July, so the new-year calculation gives 1 January 2025.
    QDate FData{2024, 12, 20};
    int FVersao = 0;
};

} // namespace

// Checks every year from 1900 to 2105 against the independent formula, so a slip in a single year
// still shows.
TEST(DatasCalculadas, PascoaDe1900a2105)
{
    for (int ano = 1900; ano <= 2105; ++ano)
        EXPECT_EQ(datas_calculadas::Pascoa(ano), PascoaMeeus(ano)) << ano;
}

// Ano novo gives the current year's 1 January up to 1 July and the next year's from 2 July on.
// Easter, carnival (13 February 2024, 47 days before that year's Easter) and Mother's Day fall in
// the working date's year. Names ignore case, accented letters included, and an unknown name such
// as natal gives DataZero.
TEST(DatasCalculadas, AnoNovoCarnavalDiaDasMaes)
{
    struct Caso
    {
        const char *Calculo;
        QDate Trabalho, Esperada;
    } casos[] = {
        {"ano novo", {2024, 12, 20}, {2025, 1, 1}},
        {"ano novo", {2025, 6, 30}, {2025, 1, 1}},
        {"ano novo", {2025, 7, 1}, {2025, 1, 1}},
        {"ano novo", {2025, 7, 2}, {2026, 1, 1}},
        {"Páscoa", {2024, 1, 1}, {2024, 3, 31}},
        {"páscoa", {2025, 1, 1}, {2025, 4, 20}},
        {"PÁSCOA", {2026, 8, 1}, {2026, 4, 5}},
        {"carnaval", {2024, 5, 5}, {2024, 2, 13}},
        {"dia das mães", {2024, 1, 1}, {2024, 5, 12}},
        {"Dia das Mães", {2025, 1, 1}, {2025, 5, 11}},
        {"dia das mães", {2022, 1, 1}, {2022, 5, 8}}, // 1 May 2022 is a Sunday
        {"natal", {2024, 1, 1}, DataZero()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(datas_calculadas::Calcular(QString::fromUtf8(c.Calculo), c.Trabalho), c.Esperada)
            << c.Calculo << " " << c.Trabalho.toString().toStdString();
}

// Theme 0 is the base. Theme 7 lists its own dates first, then the base dates; the base Christmas
// is not added beside theme 7's own, and a data element with neither mes_dia nor calculo is
// dropped.
TEST_F(Temas, BaseMescladaEmCadaTemaEJanelas)
{
    Publicar(Documento(Tema("0", "Padrão",
                            Data("<descricao>Natal base</descricao><mes_dia>12/25</mes_dia><inicio>-5</inicio>"
                                 "<imagem><imagem>natal</imagem><nome>natal.png</nome>"
                                 "<posicionamento><esquerda>1</esquerda><topo>514</topo><largura>8</largura>"
                                 "<altura>6</altura></posicionamento></imagem>") +
                                Data("<calculo>ano novo</calculo><mes_dia>03/03</mes_dia><inicio>-3</inicio><fim>1</fim>")) +
                       Tema("7", "Família",
                            Data("<descricao>Natal em família</descricao><mes_dia>12/25</mes_dia><inicio>-10</inicio>") +
                                Data("<mes_dia>12/18</mes_dia><inicio>-2</inicio><fim>5</fim>") + Data("<inicio>1</inicio>"))),
            {{QStringLiteral("natal.png"), Imagem("PNG")}});
    TTemas temas = Lista();
    temas.Carregar();
    ASSERT_EQ(temas.Quantidade(), 2);
    const ITemaPtr base = temas.Tema(0);
    ASSERT_TRUE(base);
    const TDatasComemorativas &b = *base->DatasComemorativas();
    ASSERT_EQ(b.Quantidade(), 2);
    // Inicio -5 puts the window start on 20 December; with no fim, the window ends on the day
    // itself.
    EXPECT_EQ(b.PorIndice(0)->Data(), QDate(2024, 12, 25));
    EXPECT_EQ(b.PorIndice(0)->DataInicio(), QDate(2024, 12, 20));
    EXPECT_EQ(b.PorIndice(0)->DataFim(), QDate(2024, 12, 25));
    // Nome comes from the inner imagem element, while the file is found through nome natal.png,
    // which is why the picture decodes.
    EXPECT_EQ(b.PorIndice(0)->Imagem()->Nome(), QStringLiteral("natal"));
    EXPECT_EQ(b.PorIndice(0)->Imagem()->Posicionamento(), (TPosicionamento{1, 514, 8, 6}));
    EXPECT_FALSE(b.PorIndice(0)->Imagem()->Picture().isNull());
    // calculo wins over mes_dia; inicio -3 and fim 1 around 1 January 2025.
    EXPECT_EQ(b.PorIndice(1)->Descricao(), QStringLiteral("Sem descrição"));
    EXPECT_EQ(b.PorIndice(1)->Data(), QDate(2025, 1, 1));
    // 1 January 2025 minus 3 days is 29 December 2024, and plus 1 day is 2 January 2025.
    EXPECT_EQ(b.PorIndice(1)->DataInicio(), QDate(2024, 12, 29));
    EXPECT_EQ(b.PorIndice(1)->DataFim(), QDate(2025, 1, 2));

    // The theme's own dates first (the one without a date is skipped), then the base's;
    // its own Christmas stays.
    const TDatasComemorativas &f = *temas.Tema(7)->DatasComemorativas();
    ASSERT_EQ(f.Quantidade(), 3);
    EXPECT_EQ(f.PorIndice(0)->Descricao(), QStringLiteral("Natal em família"));
    // Theme 7's Christmas has no picture of its own, and the base picture is not copied onto it.
    EXPECT_TRUE(f.PorIndice(0)->Imagem()->Picture().isNull());
    EXPECT_EQ(f.PorIndice(1)->Data(), QDate(2024, 12, 18));
    EXPECT_EQ(f.PorIndice(2)->Data(), QDate(2025, 1, 1));
    // PorData returns the same entry object for its exact day, and nothing for a day with no date.
    EXPECT_EQ(f.PorData(QDate(2024, 12, 25)), f.PorIndice(0));
    EXPECT_FALSE(f.PorData(QDate(2024, 12, 26)));

    // Overlapping windows: the earlier date in the list is shown.
    struct Caso
    {
        QDate Dia;
        int Indice;
    } casos[] = {{{2024, 12, 15}, 0}, {{2024, 12, 16}, 0}, {{2024, 12, 23}, 0}, {{2024, 12, 26}, -1},
                 {{2024, 12, 29}, 2}, {{2025, 1, 2}, 2},   {{2025, 1, 3}, -1},   {{2024, 12, 14}, -1}};
    // Hoje must return the very entry, compared as an IEventoTema pointer. The Christmas window
    // runs from 15 to 25 December, the 18 December window from 16 to 23, and the new-year window
    // from 29 December to 2 January; days in the overlap give Christmas.
    for (const Caso &c : casos) {
        const IEventoTemaPtr hoje = temas.Tema(7)->Hoje(c.Dia);
        EXPECT_EQ(hoje, c.Indice < 0 ? nullptr : std::dynamic_pointer_cast<IEventoTema>(f.PorIndice(c.Indice)))
            << c.Dia.toString().toStdString();
    }
    // No theme has id 3, so Tema gives an empty pointer.
    EXPECT_FALSE(temas.Tema(3));
}

TEST_F(Temas, DataDeTrabalhoMoveAsDatasCalculadas)
{
    Publicar(Documento(Tema("0", "Padrão", Data("<calculo>páscoa</calculo>") + Data("<mes_dia>11/15</mes_dia>"))));
    TTemas temas = Lista();
    temas.Carregar();
    const ITemaPtr base = temas.Tema(0);
    // Easter 2024, computed from the 20 December 2024 working date.
    EXPECT_EQ(base->DatasComemorativas()->PorIndice(0)->Data(), QDate(2024, 3, 31));
    FData = QDate(2026, 2, 1); // a login on another year
    temas.Carregar();
    EXPECT_EQ(temas.Tema(0), base); // the same object: users hold it
    // With the 2026 working date, Easter moves to 5 April 2026 and the fixed 15 November moves
    // into 2026 as well.
    EXPECT_EQ(base->DatasComemorativas()->PorIndice(0)->Data(), QDate(2026, 4, 5));
    EXPECT_EQ(base->DatasComemorativas()->PorIndice(1)->Data(), QDate(2026, 11, 15));
    // Before login there is no working date: today stands for it.
    FData = QDate();
    temas.Carregar();
    EXPECT_EQ(base->DatasComemorativas()->PorIndice(1)->Data().year(), QDate::currentDate().year());
}

// With a 2025 working date, 29 February and the impossible 13/45 are each dropped, and each gets
// one log line naming it. A 2024 working date brings 29 February back.
TEST_F(Temas, DataInexistenteNoAnoEIgnoradaComUmaLinha)
{
    FData = QDate(2025, 3, 1);
    Publicar(Documento(Tema("0", "Padrão",
                            Data("<descricao>Bissexto</descricao><mes_dia>02/29</mes_dia>") +
                                Data("<descricao>Impossível</descricao><mes_dia>13/45</mes_dia>") +
                                Data("<descricao>Natal</descricao><mes_dia>12/25</mes_dia>"))));
    TTemas temas = Lista();
    temas.Carregar();
    ASSERT_EQ(temas.Tema(0)->DatasComemorativas()->Quantidade(), 1);
    EXPECT_EQ(Linhas(QStringLiteral("02/29")).size(), 1);
    EXPECT_EQ(Linhas(QStringLiteral("13/45")).size(), 1);
    FData = QDate(2024, 3, 1);
    temas.Carregar();
    EXPECT_EQ(temas.Tema(0)->DatasComemorativas()->Quantidade(), 2);
}

// A tema without id stops the load with an exception. Themes read before it are already updated
// (theme 0 gets its new name and date), a theme missing from the new document stays (5), and
// themes after the failing one are not added (9).
TEST_F(Temas, TemaSemIdOuNomeParaOCarregamentoEMantemOsLidos)
{
    TTemas temas = Lista();
    Publicar(Documento(Tema("0", "Padrão", Data("<mes_dia>12/25</mes_dia>")) + Tema("5", "Antigo", "")));
    temas.Carregar();
    Publicar(Documento(Tema("0", "Novo padrão", Data("<mes_dia>10/12</mes_dia>")) +
                       "<tema><nome>sem id</nome></tema>" + Tema("9", "Depois", "")));
    EXPECT_ANY_THROW(temas.Carregar());
    EXPECT_EQ(temas.Tema(0)->Nome(), QStringLiteral("Novo padrão"));
    EXPECT_EQ(temas.Tema(0)->DatasComemorativas()->PorIndice(0)->Data(), QDate(2024, 10, 12));
    EXPECT_TRUE(temas.Tema(5)); // never emptied
    EXPECT_FALSE(temas.Tema(9));
    // The refresh logs the failure once, however often it runs.
    EXPECT_FALSE(temas.Recarregar());
    EXPECT_FALSE(temas.Recarregar());
    EXPECT_EQ(Linhas(QStringLiteral("ERRO;")).size(), 1);
}

// A broken themes package while the users file is read: every user is still read, the
// file stays as it was and the failure is one log line.
TEST_F(Temas, FalhaDosTemasNaoImpedeOsUsuarios)
{
    // ANA names theme 7 and BETO names none; BETO is expected to get the base theme, 0.
    const QByteArray usuarios =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cadastro_usuarios><utiliza_senha>Sim</utiliza_senha><usuarios>"
        "<usuario><nome>ANA</nome><senha></senha><administrador>Sim</administrador><id_pacote_temas>7</id_pacote_temas></usuario>"
        "<usuario><nome>BETO</nome><senha></senha><administrador>Não</administrador></usuario>"
        "</usuarios></cadastro_usuarios>";
    {
        // The block ends the writer's life before the file is read back below.
        TArquivoXML arquivo(TUsuarios::CaminhoPadrao());
        arquivo.Documento().setContent(usuarios);
        arquivo.Salvar();
    }
    Publicar(Documento(Tema("0", "Padrão", "") + Tema("7", "Família", "")));
    // The same TTemas object is handed to the users code through DefinirTemas and loaded while the
    // package is still good.
    auto temas = std::make_shared<TTemas>([this] { return FData; });
    DefinirTemas(temas);
    temas->Carregar();
    Publicar("<temas><tema><id>1</id>"); // malformed from now on
    // The users file's bytes before the load, used to show that the failure rewrites nothing.
    const QByteArray antes = [] {
        QFile f(TUsuarios::CaminhoPadrao());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    auto lista = std::make_shared<TUsuarios>(TUsuarios::CaminhoPadrao(), false);
    // The themes failure that happens during the user load must not escape it.
    ASSERT_NO_THROW(lista->Carregar());
    ASSERT_EQ(lista->Quantidade(), 2);
    EXPECT_EQ(lista->PorIndice(0)->Tema(), temas->Tema(7)); // the themes in memory stay
    EXPECT_EQ(lista->PorIndice(1)->Tema(), temas->Tema(0));
    QFile f(TUsuarios::CaminhoPadrao());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(Linhas(QStringLiteral("ERRO;")).size(), 1) << LerLog(FLog).toStdString();
}
