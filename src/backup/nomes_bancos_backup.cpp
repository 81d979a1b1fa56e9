/*
 * Resolves the names a user gives a database of a backup group and builds the unambiguous names
 * shown back. Simples compares text with accents dropped and letter case folded, and
 * SistemaDoBanco finds the system a database belongs to. Nomeados tries the key, then
 * "SISTEMA/ROTULO", then the label, then the .FBK or file name, and stops at the first form that
 * matches anything. BancoPorNome accepts only a single match; otherwise it lists each candidate by
 * NomeInequivocoBanco, which itself goes through Nomeados.
 */
#include "backup/nomes_bancos_backup.h"

#include "backup/mensagens_backup.h"
#include "systems/sistema_banco_dados.h"

namespace {

// Letter case and accents ignored: "KVContabil" names the system "KVContábil".
QString Simples(const QString &Texto)
{
    QString simples;
    // Form D splits an accented letter into its base letter and a combining mark, and the mark is
    // dropped: "á" becomes "a". The result is then trimmed and case-folded.
    for (const QChar c : Texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            simples += c;
    return simples.trimmed().toCaseFolded();
}

bool Contem(const TBancosDadosPtr &Lista, const IBancoDados &Banco)
{
    // Keys compare ignoring letter case; a null list or null entries match nothing.
    if (!Lista)
        return false;
    for (const IBancoDadosPtr &b : *Lista)
        if (b && b->Chave().compare(Banco.Chave(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The system of the group that has the database among its databases or points.
ISistemaBancoDadosPtr SistemaDoBanco(IBackupSistema &Backup, const IBancoDados &Banco)
{
    const TSistemasBancosDadosPtr sistemas = Backup.Sistemas();
    if (!sistemas)
        return nullptr;
    for (const ISistemaBancoDadosPtr &s : *sistemas) {
        if (!s)
            continue;
        if (Contem(s->BancosDados(), Banco))
            return s;
        // The system's additional points are matched by key as well.
        if (const TBancosDadosPontosAdicionaisPtr pontos = s->PontosAdicionais())
            for (const IBancoDadosPontoAdicionalPtr &p : *pontos)
                if (p && p->Chave().compare(Banco.Chave(), Qt::CaseInsensitive) == 0)
                    return s;
    }
    // A group of one system: its databases are that system's.
    return sistemas->Quantidade() == 1 ? sistemas->PorIndice(0) : nullptr;
}

bool SistemaNomeado(const ISistemaBancoDadosPtr &Sistema, const QString &Nome)
{
    // A system is named by its label (case and accents ignored) or by its numeric code as text: "
    // 12 " names the system whose code is 12.
    return Sistema && (Simples(Sistema->Rotulo()) == Simples(Nome) || QString::number(Sistema->Codigo()) == Nome.trimmed());
}

QString NomeComSistema(IBackupSistema &Backup, const IBancoDados &Banco)
{
    const ISistemaBancoDadosPtr sistema = SistemaDoBanco(Backup, Banco);
    // Empty when no system is found, so NomeInequivocoBanco falls back to the key.
    return sistema ? sistema->Rotulo() + u'/' + Banco.Rotulo() : QString();
}

// The databases Nome names in one of its forms, most precise first.
QList<IBancoDadosPtr> Nomeados(IBackupSistema &Backup, const TBancosDados &Bancos, const QString &Nome)
{
    const QString nome = Nome.trimmed();
    QList<IBancoDadosPtr> achados;
    // filtrar appends every match to achados and reports whether any exist; each return below
    // happens as soon as a form matched, so each later form runs only on an empty list.
    const auto filtrar = [&](const std::function<bool(const IBancoDados &)> &Regra) {
        for (const IBancoDadosPtr &b : Bancos)
            if (b && Regra(*b))
                achados << b;
        return !achados.isEmpty();
    };
    if (filtrar([&](const IBancoDados &b) { return b.Chave().compare(nome, Qt::CaseInsensitive) == 0; }))
        return achados;
    // With no slash (-1) or a slash first (0), the "SISTEMA/ROTULO" form is skipped;
    // "KVFiscal/Principal" splits into the system "KVFiscal" and the label "Principal".
    const qsizetype barra = nome.indexOf(u'/');
    if (barra > 0 && filtrar([&](const IBancoDados &b) {
            return Simples(b.Rotulo()) == Simples(nome.mid(barra + 1)) &&
                   SistemaNomeado(SistemaDoBanco(Backup, b), nome.left(barra));
        }))
        return achados;
    if (filtrar([&](const IBancoDados &b) { return Simples(b.Rotulo()) == Simples(nome); }))
        return achados;
    // The last form, the .FBK name or the file name, is returned whatever it found, even nothing.
    filtrar([&](const IBancoDados &b) {
        return Simples(b.NomeFBK()) == Simples(nome) || Simples(b.NomeArquivo()) == Simples(nome);
    });
    return achados;
}

} // namespace

QString SistemaExibidoBanco(IBackupSistema &Backup, const IBancoDados &Banco)
{
    const TSistemasBancosDadosPtr sistemas = Backup.Sistemas();
    // A group with no systems or only one shows no system name.
    if (!sistemas || sistemas->Quantidade() < 2)
        return {};
    const ISistemaBancoDadosPtr sistema = SistemaDoBanco(Backup, Banco);
    return sistema ? sistema->Rotulo() : QString();
}

QString RotuloComSistema(const QString &Rotulo, const QString &Sistema)
{
    return Sistema.isEmpty() ? Rotulo : Rotulo + QStringLiteral(" (") + Sistema + u')';
}

QString RotuloComSistema(IBackupSistema &Backup, const IBancoDados &Banco)
{
    return RotuloComSistema(Banco.Rotulo(), SistemaExibidoBanco(Backup, Banco));
}

QString NomeInequivocoBanco(IBackupSistema &Backup, const TBancosDados &Bancos, const IBancoDados &Banco)
{
    const QString nome = NomeComSistema(Backup, Banco);
    // The "SISTEMA/ROTULO" form is kept only when resolving it among Bancos gives exactly one
    // database.
    if (!nome.isEmpty() && Nomeados(Backup, Bancos, nome).size() == 1)
        return nome;
    return Banco.Chave();
}

TBancoNomeado BancoPorNome(IBackupSistema &Backup, const TBancosDados &Bancos, const QString &Nome)
{
    TBancoNomeado r;
    const QList<IBancoDadosPtr> achados = Nomeados(Backup, Bancos, Nome);
    // No match leaves both fields empty; two or more fill Candidatos and leave Banco empty.
    if (achados.size() == 1)
        r.Banco = achados.front();
    else
        for (const IBancoDadosPtr &b : achados)
            r.Candidatos << NomeInequivocoBanco(Backup, Bancos, *b);
    return r;
}

QString AvisoRotuloAmbiguo(const QString &Entrada, const QString &Rotulo, const QStringList &Candidatos)
{
    return mensagens_backup::PrezadoCliente + QStringLiteral("O arquivo de backup \"") + Entrada +
           QStringLiteral("\" não pôde ser associado a um único Banco de Dados, pois \"") + Rotulo +
           QStringLiteral("\" é o nome de mais de um Banco de Dados (") + Candidatos.join(QStringLiteral(", ")) +
           QStringLiteral(").\rNenhum Banco de Dados foi alterado.");
}
