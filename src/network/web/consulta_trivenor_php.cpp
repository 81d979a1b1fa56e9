/*
 * Each public operation lists its fields and goes through Consultar. Consultar reads the
 * configured address, checks it, resets the one TConsultaPagina and sends the query. The page
 * object lives between calls, so UltimoEndereco shows the last query sent. SepararSistemas turns
 * the Sistemas reply into keys.
 */
#include "network/web/consulta_trivenor_php.h"

#include "network/endereco_seguro.h"
#include "network/rede.h"

TConsultaTrivenorPHP::TConsultaTrivenorPHP(int32_t CodigoCliente)
    : FConsultaPagina(QString()), FCodigoCliente(CodigoCliente)
{
}

QString TConsultaTrivenorPHP::Consultar(std::initializer_list<std::pair<const char *, QString>> Campos)
{
    const QString endereco = ConfiguracaoRede()->EnderecoConsulta;
    ExigirEnderecoPublicadoSeguro(endereco, QStringLiteral("serviço web"));
    // Clearing drops the previous operation's fields. Without it, an earlier "parametro2" would
    // ride along on a query that never set it.
    FConsultaPagina.SetEndereco(endereco);
    FConsultaPagina.Limpar();
    for (const auto &[nome, valor] : Campos)
        FConsultaPagina.Campo(QLatin1String(nome)) = valor;
    return FConsultaPagina.Consultar();
}

QStringList TConsultaTrivenorPHP::Sistemas()
{
    return SepararSistemas(
        Consultar({{"operacao", QStringLiteral("SistemaCliente")}, {"parametro", QString::number(FCodigoCliente)}}));
}

QString TConsultaTrivenorPHP::VersaoKVTeamViewer() { return Consultar({{"operacao", QStringLiteral("VersaoKVTeamViewer")}}); }

QStringList TConsultaTrivenorPHP::DadosCliente(int32_t PontoAdicional)
{
    const QString resposta =
        Consultar({{"operacao", QStringLiteral("DadosCliente")},
                   {"parametro", QString::number(FCodigoCliente)},
                   {"parametro2", PontoAdicional > 0 ? QString::number(PontoAdicional) : QString()}});
    // Split on ESC itself: a line break inside a field (an address in two lines) stays
    // in its field.
    return resposta.isEmpty() ? QStringList() : resposta.split(QChar(27));
}

QString TConsultaTrivenorPHP::EnderecoDownload(const QString &NomeDownload)
{
    return Consultar({{"operacao", QStringLiteral("Download")}, {"parametro", NomeDownload}});
}

QString TConsultaTrivenorPHP::LinkAtendimentoOnline()
{
    return Consultar({{"operacao", QStringLiteral("LinkChat")}, {"parametro", QString::number(FCodigoCliente)}});
}

QStringList TConsultaTrivenorPHP::SepararSistemas(const QString &Resposta)
{
    QStringList itens;
    QString atual;
    bool aspas = false;
    // Empty tokens are never appended, so ";;" or a run of blanks yields no empty items.
    const auto fechar = [&] {
        if (!atual.isEmpty())
            itens.append(atual);
        atual.clear();
    };
    for (const QChar c : Resposta) {
        // Quotes toggle the mode and are not kept. For "\"1 2\";3" the blank inside the quotes
        // stays, ";" closes "1 2", and the end closes "3".
        if (c == u'"')
            aspas = !aspas;
        else if (!aspas && (c == u';' || c.isSpace() || c.category() == QChar::Other_Control))
            fechar();
        else
            atual.append(c);
    }
    // Closes the last token, which has no separator after it.
    fechar();
    return itens;
}
