/*
 * Keeps the list of themes in step with temas.kvi and with a reference date, since dates are
 * placed in that date's year. Carregar rereads only when the package's signature or that date
 * changed, otherwise raising again any stored failure. Ler extracts the package, lets LerTema and
 * LerData refill each theme's dates in place, deletes the working folder, then copies the dates of
 * theme id 0 into every other theme. Recarregar wraps Carregar for refreshes, and DefinirTemas
 * installs the list as both the themes service and the theme provider.
 */
#include "themes/temas.h"

#include "foundation/datas.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "themes/datas_calculadas.h"

#include <QDomDocument>

using namespace leitura_pacote;

// A theme without id or name.
KV_DECLARE_EXCEPTION(ETemaInvalido, Exception)

TTemas::TTemas(TDataTrabalho DataTrabalho, const QString &Arquivo, const QString &DiretorioTemas)
    : FDataTrabalho(std::move(DataTrabalho)),
      FArquivo(Arquivo.isEmpty() ? caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("temas.kvi"))
                                 : Arquivo),
      FDiretorioTemas(DiretorioTemas.isEmpty()
                          ? caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("temas"))
                          : DiretorioTemas)
{
}

QDate TTemas::DataReferencia() const
{
    // An empty FDataTrabalho, or one that returns an invalid date, falls back to today's date.
    const QDate data = FDataTrabalho ? FDataTrabalho() : QDate();
    return data.isValid() ? data : QDate::currentDate();
}

void TTemas::Problema(const QString &Texto) const
{
    if (FProblema)
        FProblema(Texto);
    else
        ArquivoLog()->Alerta(QStringLiteral("Temas: ") + Texto);
}

void TTemas::Carregar()
{
    const QDate data = DataReferencia();
    const QString arquivo = caminhos::ResolverSemCaixa(FArquivo);
    const TAssinatura assinatura = Assinatura(arquivo);
    // A missing package always fails this test and goes on to Ler, which then leaves the list
    // untouched. A new reference day forces a reread so that computed and month-day dates move
    // with it.
    if (assinatura.Existe && assinatura == FLida && data == FDataLida) {
        if (FFalhaLida)
            std::rethrow_exception(FFalhaLida);
        return;
    }
    // Stored before reading, so a failing package with the same signature and date raises its
    // stored failure without another extraction.
    FLida = assinatura;
    FDataLida = data;
    FFalhaLida = nullptr;
    try {
        Ler(data);
    } catch (...) {
        FFalhaLida = std::current_exception();
        throw;
    }
}

bool TTemas::Recarregar()
{
    try {
        Carregar();
        FRegistro.Limpar();
        return true;
    } catch (...) {
        FRegistro.Registrar(QStringLiteral("Temas"), std::current_exception());
        return false;
    }
}

void TTemas::Ler(const QDate &Data)
{
    ITemaPtr base;
    // Without a package nothing is extracted, base stays empty, and the themes already listed keep
    // their dates.
    if (FLida.Existe) {
        Extrair(caminhos::ResolverSemCaixa(FArquivo), FDiretorioTemas);
        QDomDocument documento;
        if (LerDocumento(FDiretorioTemas, QStringLiteral("temas.xml"), documento)) {
            const QDomElement raiz = documento.documentElement();
            if (raiz.tagName() == QLatin1String("temas"))
                for (QDomElement t = raiz.firstChildElement(QStringLiteral("tema")); !t.isNull();
                     t = t.nextSiblingElement(QStringLiteral("tema")))
                    LerTema(t, Data, base);
        }
        ApagarPasta(FDiretorioTemas);
    }
    if (!base)
        return;
    // The themes being walked include ones that are in the list but not in this package.
    for (const ITemaPtr &tema : *this) {
        if (!tema || tema == base)
            continue;
        // Each theme other than the id 0 one receives the id 0 theme's dates through Adicionar
        // with Atualizar false.
        for (const IDataComemorativaPtr &d : *base->DatasComemorativas())
            tema->DatasComemorativas()->Adicionar(d, false);
    }
}

void TTemas::LerTema(const QDomElement &Tema, const QDate &Data, ITemaPtr &Base)
{
    const QDomElement id = Tema.firstChildElement(QStringLiteral("id"));
    const QDomElement nome = Tema.firstChildElement(QStringLiteral("nome"));
    // Outside check mode the raise ends the read. Themes handled earlier in this pass keep their
    // new content, because the list is changed as it is read.
    if (id.isNull() || nome.isNull()) {
        const QString texto = QStringLiteral("Tema sem %1 no pacote de temas.")
                                  .arg(id.isNull() ? QStringLiteral("id") : QStringLiteral("nome"));
        if (!FVerificar)
            throw ETemaInvalido(texto);
        Problema(texto);
        return;
    }
    // A non-numeric id gives 0, so a theme with id "x" becomes the base theme. If several themes
    // have id 0, the last one wins.
    ITemaPtr tema = Adicionar(Inteiro(id.text()), nome.text(), true);
    if (tema->Id() == 0)
        Base = tema;
    TDatasComemorativas &datas = *tema->DatasComemorativas();
    // The returned theme's dates are emptied before being refilled, so a reread replaces them
    // rather than adding to them.
    datas.Limpar();
    const QDomElement lista = Tema.firstChildElement(QStringLiteral("datas"));
    for (QDomElement d = lista.firstChildElement(QStringLiteral("data")); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("data")))
        LerData(d, Data, datas);
}

void TTemas::LerData(const QDomElement &Elemento, const QDate &Data, TDatasComemorativas &Datas)
{
    const QString descricao = Texto(Elemento, QStringLiteral("descricao"), QStringLiteral("Sem descrição"));
    const QDomElement calculo = Elemento.firstChildElement(QStringLiteral("calculo"));
    const QDomElement mesDia = Elemento.firstChildElement(QStringLiteral("mes_dia"));
    QDate dia;
    if (!calculo.isNull()) {
        // The reference date goes to Calcular; the check below treats DataZero as its answer for
        // an unknown calculation.
        dia = datas_calculadas::Calcular(calculo.text(), Data);
    } else if (!mesDia.isNull()) {
        const QString t = mesDia.text();
        bool okMes = false, okDia = false;
        // mes_dia is read as two digits, any separator, then two digits, in the reference year.
        // Example: "12/25" in 2023 gives 25/12/2023, while "02/29" in 2023 is invalid, reported
        // and skipped.
        dia = QDate(Data.year(), t.mid(0, 2).toInt(&okMes), t.mid(3, 2).toInt(&okDia));
        if (!okMes || !okDia || !dia.isValid()) {
            // One date that this year lacks must not cost the user every other date.
            Problema(QStringLiteral("Data \"%1\" (%2) não existe em %3; ignorada.")
                         .arg(t, descricao)
                         .arg(Data.year()));
            return;
        }
    } else {
        // A date with neither calculo nor mes_dia is dropped without a report.
        return;
    }
    if (FVerificar && !calculo.isNull() && dia == DataZero())
        Problema(QStringLiteral("Cálculo desconhecido em \"%1\": \"%2\"").arg(descricao, calculo.text()));
    // A 29 February that exists this year is still reported in check mode, since it is skipped in
    // common years.
    if (FVerificar && calculo.isNull() && dia.month() == 2 && dia.day() == 29)
        Problema(QStringLiteral("Data \"02/29\" (%1) só existe em anos bissextos.").arg(descricao));
    const QDomElement inicio = Elemento.firstChildElement(QStringLiteral("inicio"));
    const QDomElement fim = Elemento.firstChildElement(QStringLiteral("fim"));
    // Offsets count days from dia; non-numeric ones are 0. Example: inicio -3 and fim 1 around
    // 25/12 give 22/12 to 26/12.
    const QDate dataInicio = inicio.isNull() ? dia : dia.addDays(Inteiro(inicio.text()));
    const QDate dataFim = fim.isNull() ? dia : dia.addDays(Inteiro(fim.text()));

    QString nomeImagem;
    QImage picture;
    TPosicionamento posicionamento;
    const QDomElement imagem = Elemento.firstChildElement(QStringLiteral("imagem"));
    if (!imagem.isNull()) {
        nomeImagem = Texto(imagem, QStringLiteral("imagem"));
        posicionamento = LerPosicionamento(imagem);
        try {
            picture = CarregarImagem(FDiretorioTemas, Texto(imagem, QStringLiteral("nome")),
                                     Texto(imagem, QStringLiteral("formato")),
                                     [this](const QString &p) { Problema(p); });
        } catch (const Exception &e) {
            // As with messages: a raise ends the read outside check mode; in check mode the date
            // keeps a null picture.
            if (!FVerificar)
                throw;
            Problema(e.Message());
        }
    }
    Datas.Adicionar(descricao, dia, dataInicio, dataFim, picture, nomeImagem, posicionamento, true);
}

ITemaPtr TTemas::Adicionar(int32_t Id, const QString &Nome, bool Atualizar)
{
    // A new theme joins empty; an existing one keeps its object (users hold it) and takes
    // the name, its dates being refilled by the reader.
    return Adicionar(std::make_shared<TTema>(Id, Nome), Atualizar);
}

ITemaPtr TTemas::Tema(int32_t Id) const
{
    return Primeiro([Id](const ITemaPtr &t) { return t->Id() == Id; });
}

TTemasPtr Temas() { return Servico<TTemas>(); }

void DefinirTemas(TTemasPtr Lista)
{
    // The same object answers Temas() and ProvedorTemas(), so lookups of a theme by id reach this
    // list.
    RegistrarServico(Lista);
    DefinirProvedorTemas(Lista);
}
