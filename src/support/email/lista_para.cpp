/*
 * Builds the "Para" list from the contacts and maps a selected line back to its contact. Both
 * directions depend on the header form "-- Setor --": MontarListaPara writes it, and
 * ContatoSelecionado recovers the sector by cutting that frame off again.
 */
#include "support/email/lista_para.h"

QStringList MontarListaPara(const QVector<TDadosEMailSuporte> &Contatos)
{
    QStringList linhas;
    for (const TDadosEMailSuporte &c : Contatos) {
        const QString cabecalho = QStringLiteral("-- ") + c.Setor + QStringLiteral(" --");
        // A sector seen before reuses its block, so contacts need not arrive grouped by sector. A
        // new sector opens a block at the end, with an empty line before it unless it is the
        // first.
        qsizetype posicao = linhas.indexOf(cabecalho);
        if (posicao < 0) {
            if (!linhas.isEmpty())
                linhas.append(QString());
            linhas.append(cabecalho);
            posicao = linhas.size() - 1;
        }
        qsizetype i = posicao + 1;
        // The new name is inserted in order inside the block. The scan stops at the empty
        // separator or at the end, and it goes past equal names, so duplicates keep their arrival
        // order. For example, with a block "Ana", "Caio", a new "Bruno" lands at posicao + 2.
        while (i < linhas.size() && !linhas.at(i).isEmpty() && QString::compare(linhas.at(i), c.Nome, Qt::CaseSensitive) <= 0)
            ++i;
        linhas.insert(i, c.Nome);
    }
    return linhas;
}

bool LinhaSetor(const QString &Linha)
{
    return Linha.startsWith(QLatin1String("--")) && Linha.endsWith(QLatin1String("--"));
}

std::optional<TDadosEMailSuporte> ContatoSelecionado(const QStringList &Linhas, int Indice,
                                                     const QVector<TDadosEMailSuporte> &Contatos)
{
    if (Indice < 0 || Indice >= Linhas.size())
        return std::nullopt;
    QString setor;
    for (int i = Indice; i >= 0; --i)
        if (LinhaSetor(Linhas.at(i))) {
            // For "-- Fiscal --", removing the first two characters and then the last three leaves
            // " Fiscal", which trimming turns into "Fiscal".
            setor = Linhas.at(i).mid(2);
            setor.chop(3);
            setor = setor.trimmed();
            break;
        }
    const QString nome = Linhas.at(Indice);
    for (const TDadosEMailSuporte &c : Contatos)
        if (c.Nome == nome && c.Setor == setor)
            return c;
    return std::nullopt;
}
