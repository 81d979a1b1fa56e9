/*
 * Turns the catalogue's description of the registration table into the query text, or into nothing
 * with the reason in Motivo.
 */
#include "customer/consulta_cadastro_cliente.h"

#include "foundation/text/identificador_sql.h"

std::optional<QString> ConsultaCadastroCliente(const TDadosTabelaCliente *Descricao, QString *Motivo)
{
    if (!Descricao)
        return std::nullopt;
    const QString &t = Descricao->Tabela;
    const QString &c = Descricao->ColunaCliente;
    const QString &p = Descricao->ColunaPontoAdicional;
    // Built before the checks so that both refusal messages name the system and the database.
    const QString banco =
        QStringLiteral("sistema %1, banco de dados %2").arg(Descricao->CodigoSistema).arg(Descricao->NomeBanco);
    if (t.isEmpty() || c.isEmpty() || p.isEmpty()) {
        if (Motivo)
            *Motivo = QStringLiteral("Tabela de cadastro do cliente incompleta no catálogo (%1).").arg(banco);
        return std::nullopt;
    }
    // Each of the three names is put into the SQL text as it stands, with no quoting, so each must
    // pass IdentificadorSQL; the first one that fails is the one reported.
    for (const QString &nome : {t, c, p})
        if (!IdentificadorSQL(nome)) {
            if (Motivo)
                *Motivo = QStringLiteral("Nome \"%1\" inválido na tabela de cadastro do cliente do catálogo (%2).")
                              .arg(nome, banco);
            return std::nullopt;
        }
    // The customer and additional-point columns are renamed to CD_ESCRITORIO and
    // CD_PONTOADICIONAL; the other four columns are fixed names read from the same table.
    return QStringLiteral("SELECT\r\n") + QStringLiteral("  ") + t + u'.' + c +
           QStringLiteral(" AS CD_ESCRITORIO,\r\n") + QStringLiteral("  ") + t + u'.' + p +
           QStringLiteral(" AS CD_PONTOADICIONAL,\r\n") + QStringLiteral("  ") + t +
           QStringLiteral(".DS_RAZAOSOCIAL,\r\n") + QStringLiteral("  ") + t + QStringLiteral(".NR_CNPJCPF,\r\n") +
           QStringLiteral("  ") + t + QStringLiteral(".DS_NOMEFANTASIA,\r\n") + QStringLiteral("  ") + t +
           QStringLiteral(".NR_TELEFONE\r\n") + QStringLiteral("FROM ") + t;
}
