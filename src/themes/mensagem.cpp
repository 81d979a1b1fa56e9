#include "themes/mensagem.h"

#include "foundation/datas.h"

TMensagem::TMensagem(const QDateTime &Inicio, const QDateTime &Fim, IImagemTemaPtr Imagem, TLinhasTextoMensagem Texto)
    : FInicio(Inicio), FFim(Fim), FImagem(std::move(Imagem)), FTexto(std::move(Texto))
{
}

QString TMensagem::Chave() const { return FormatarDataHora(FInicio) + u';' + FormatarDataHora(FFim); }

void TMensagem::Atualizar(const IObjetoListavelPtr &Outro)
{
    auto outra = std::dynamic_pointer_cast<IMensagem>(Outro);
    if (!outra || outra.get() == this)
        return;
    FImagem = outra->Imagem();
    FTexto = outra->Texto();
}

QDateTime DataHoraMensagem(const QDate &Data, const QTime &Hora)
{
    // Wall-clock values: no time zone rule may move or refuse them.
    return QDateTime(Data, Hora, Qt::UTC);
}

QDateTime DataHoraZero() { return DataHoraMensagem(DataZero(), QTime(0, 0)); }

QString FormatarDataHora(const QDateTime &DataHora)
{
    return DataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QDateTime LerDataHoraMensagem(const QString &Texto)
{
    // Each part must be all digits: the fixed positions of a shorter or shifted text give
    // parts that are not, and then the whole value is the zero date-time.
    auto parte = [&Texto](int inicio, int tamanho, bool &ok) {
        const QString p = Texto.mid(inicio, tamanho);
        bool numero = p.size() == tamanho;
        for (QChar c : p)
            numero = numero && c.isDigit();
        ok = ok && numero;
        return numero ? p.toInt() : 0;
    };
    bool ok = true;
    const int ano = parte(0, 4, ok), mes = parte(5, 2, ok), dia = parte(8, 2, ok);
    const int hora = parte(11, 2, ok), minuto = parte(14, 2, ok), segundo = parte(17, 2, ok);
    const QDate data(ano, mes, dia);
    const QTime tempo(hora, minuto, segundo);
    if (!ok || !data.isValid() || !tempo.isValid())
        return DataHoraZero();
    return DataHoraMensagem(data, tempo);
}
