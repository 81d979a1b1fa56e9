/*
 * Records the table row counts reported in the server's verbose backup output and checks a test
 * restore against them. TSaidaVerificada takes the output line by line, collecting damaged-data
 * warnings and each table's "records" count under the latest table heading. Gravar and Ler keep
 * those counts in a JSON entry keyed by the lowercased archive entry name.
 * ConferirRestauracaoTeste reads that entry from beside the extracted file, and Julgar compares
 * the counts with the restored database over a Firebird connection.
 */
#include "backup/contagens_tabelas.h"

#include "backup/linhas_gbak.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "foundation/errors.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

namespace {

// Ler rejects any other "formato" value, so files written under another value read back as having
// no counts.
constexpr int VersaoFormato = 1;

// Names in the system tables are padded with blanks; the server's output has none.
QString SemBrancosFinais(QString Nome)
{
    while (Nome.endsWith(u' '))
        Nome.chop(1);
    return Nome;
}

// A name from the database as a delimited identifier: nothing in it can leave the quotes.
QString Identificador(const QString &Nome)
{
    // Doubling inner quotes: My"Tab becomes "My""Tab".
    return u'"' + QString(Nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString SemPrefixo(const QString &Linha)
{
    // The prefix is matched in any letter case: "GBAK: x" gives "x".
    return Linha.startsWith(QLatin1String("gbak:"), Qt::CaseInsensitive) ? Linha.mid(5).trimmed() : Linha.trimmed();
}

} // namespace

void TSaidaVerificada::Linha(const QString &Texto)
{
    if (linhas_gbak::AvisoDadosDanificados(Texto)) {
        // A warning line is only collected; the current table stays the same.
        FAvisos << Texto;
        return;
    }
    QString tabela;
    if (linhas_gbak::InicioDadosTabela(Texto, tabela)) {
        FTemTabela = true;
        FTabela = tabela;
        // A heading without a name marks the whole output unreadable, so Contagens will return
        // nothing.
        FIlegivel = FIlegivel || tabela.isEmpty();
        // A table without rows still reports "0 records ...".
        if (!tabela.isEmpty() && !FContagens.contains(tabela))
            FContagens.insert(tabela, -1);
        return;
    }
    // Count lines before the first table heading are ignored.
    if (!FTemTabela || !linhas_gbak::RegistrosGravados(Texto))
        return;
    const qint64 n = linhas_gbak::QuantidadeRegistros(Texto);
    // A count line whose number cannot be read marks the whole output unreadable; a count under an
    // empty table name is dropped.
    if (n < 0)
        FIlegivel = true;
    else if (!FTabela.isEmpty())
        FContagens[FTabela] = n;
}

TContagensTabelas TSaidaVerificada::Contagens() const
{
    // All or nothing: the unreadable flag, or any table still at -1 because no count line came,
    // gives an empty map, which Julgar treats as nothing to compare.
    if (FIlegivel)
        return {};
    for (const qint64 n : FContagens)
        if (n < 0)
            return {};
    return FContagens;
}

namespace contagens_tabelas {

QString NomeEntradaContagens()
{
    return QStringLiteral("contagens-tabelas.json");
}

bool Gravar(const QString &Arquivo, const TContagensArquivo &Contagens)
{
    QJsonObject copias;
    for (auto a = Contagens.cbegin(); a != Contagens.cend(); ++a) {
        QJsonObject tabelas;
        for (auto t = a.value().cbegin(); t != a.value().cend(); ++t)
            tabelas.insert(t.key(), static_cast<double>(t.value()));
        // Archive keys are lowercased so they match the lowercased lookup in Ler and
        // ConferirRestauracaoTeste.
        copias.insert(a.key().toLower(), tabelas);
    }
    QJsonObject raiz;
    raiz.insert(QStringLiteral("formato"), VersaoFormato);
    raiz.insert(QStringLiteral("copias"), copias);
    // QSaveFile writes aside and replaces the target only on commit, so a failure leaves the
    // previous file; false on a failed open or commit.
    QSaveFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    arquivo.write(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
    return arquivo.commit();
}

TContagensArquivo Ler(const QString &Arquivo)
{
    QFile arquivo(Arquivo);
    // The entry is small; anything large is not ours.
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() > 16 * 1024 * 1024)
        return {};
    const QJsonObject raiz = QJsonDocument::fromJson(arquivo.readAll()).object();
    // A missing "formato" reads as 0 and is rejected too.
    if (raiz.value(QStringLiteral("formato")).toInt() != VersaoFormato)
        return {};
    TContagensArquivo resultado;
    const QJsonObject copias = raiz.value(QStringLiteral("copias")).toObject();
    for (auto a = copias.begin(); a != copias.end(); ++a) {
        TContagensTabelas tabelas;
        const QJsonObject objeto = a.value().toObject();
        for (auto t = objeto.begin(); t != objeto.end(); ++t) {
            // A non-number becomes -1 and 12.5 fails the whole-number test; both are rejected.
            const double n = t.value().toDouble(-1);
            if (n >= 0 && n == static_cast<double>(static_cast<qint64>(n)))
                tabelas.insert(t.key(), static_cast<qint64>(n));
        }
        // An archive with any rejected table is dropped whole, so partial counts are never
        // compared.
        if (tabelas.size() == objeto.size())
            resultado.insert(a.key().toLower(), tabelas);
    }
    return resultado;
}

QString Julgar(const TSaidaVerificada &Saida, const TContagensTabelas &Esperadas, const TDadosConexaoFirebird &Banco)
{
    // Damaged-data warnings fail the check whatever the counts say.
    if (!Saida.Avisos().isEmpty())
        return QStringLiteral("o servidor avisou que leu dados danificados (%1 aviso(s), o primeiro: \"%2\").")
            .arg(Saida.Avisos().size())
            .arg(SemPrefixo(Saida.Avisos().first()));
    // Without expected counts nothing is queried and the check passes.
    if (Esperadas.isEmpty())
        return {};
    try {
        TConexaoFirebird conexao(Banco);
        conexao.Conectar();
        const TResultadoFirebird tabelas = ConsultarFirebird(
            conexao, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        QSet<QString> existentes;
        for (int i = 0; i < tabelas.Linhas.size(); ++i)
            existentes.insert(SemBrancosFinais(tabelas.Linhas[i].value(0).toString()));
        for (auto t = Esperadas.cbegin(); t != Esperadas.cend(); ++t) {
            // Only expected tables are checked; extra tables in the restored database pass.
            if (!existentes.contains(t.key()))
                return QStringLiteral("a tabela \"%1\" tinha %2 linha(s) na cópia e não existe no banco restaurado.")
                    .arg(t.key())
                    .arg(t.value());
            const qint64 linhas =
                ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM ") + Identificador(t.key()))
                    .Linhas.value(0)
                    .value(0)
                    .toLongLong();
            // Example: 120 rows in the copy and 118 restored stops at the first such table with
            // that message.
            if (linhas != t.value())
                return QStringLiteral("a tabela \"%1\" tinha %2 linha(s) na cópia e ficou com %3 no banco restaurado.")
                    .arg(t.key())
                    .arg(t.value())
                    .arg(linhas);
        }
    } catch (const Exception &e) {
        // A failed connection or query becomes the failure reason instead of an exception.
        return QStringLiteral("não foi possível contar as linhas do banco restaurado: ") + e.Message();
    }
    return {};
}

bool ConferirRestauracaoTeste(const TSaidaVerificada &Saida, const QString &Extraido, const QString &NomeEntrada,
                              const TDadosConexaoFirebird &Banco, bool &Tocado, QString &Motivo)
{
    // Keeps the part after the last "\" or "/": "dir\DADOS.FBK" gives "DADOS.FBK"; with neither,
    // -1 + 1 is 0 and the whole name is kept.
    const QString nome = NomeEntrada.mid(std::max(NomeEntrada.lastIndexOf(u'\\'), NomeEntrada.lastIndexOf(u'/')) + 1);
    const QString contagens = QFileInfo(Extraido).dir().filePath(NomeEntradaContagens());
    // An archive with no entry in the file gives an empty map, so only the warnings are checked.
    const QString motivo = Julgar(Saida, Ler(contagens).value(nome.toLower()), Banco);
    if (motivo.isEmpty())
        return true;
    // Tocado and Motivo are written only on failure; on success the caller's values stay as they
    // were.
    Tocado = true;
    Motivo = motivo;
    return false;
}

} // namespace contagens_tabelas
