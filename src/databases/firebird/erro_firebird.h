#pragma once
// Failure reported by a Firebird server or by the client library.

#include "foundation/errors.h"

#include <QList>

class EFirebird : public Exception
{
public:
    // Mensagem: the server's text; Codigos: every gds code of the status, the primary one first.
    EFirebird(const QString &Mensagem, const QList<qint64> &Codigos);

    QString ClassName() const override { return QStringLiteral("EFirebird"); }
    // The primary gds code (0 when the status carried none).
    qint64 Codigo() const { return FCodigos.isEmpty() ? 0 : FCodigos.first(); }
    const QList<qint64> &Codigos() const { return FCodigos; }
    bool PossuiCodigo(qint64 Codigo) const { return FCodigos.contains(Codigo); }

private:
    QList<qint64> FCodigos;
};

// Well-known gds codes the hub reacts to.
namespace gds {
constexpr qint64 LoginInvalido = 335544472;            // user name and password are not defined
constexpr qint64 BancoEncerrado = 335544528;           // database shutdown
constexpr qint64 ConexaoEncerrada = 335544856;         // connection shutdown
constexpr qint64 ModoEncerramentoInvalido = 335544835; // target shutdown mode is invalid
constexpr qint64 ServicoOcupado = 335544716;           // service is currently busy
constexpr qint64 BackupNaoAbre = 336330817;            // cannot open backup file
constexpr qint64 BancoJaExiste = 336330766;            // database already exists (restore without replace)
constexpr qint64 NaoEhBackup = 336330797;              // expected backup description record
constexpr qint64 BancoEmUso = 336330985;               // could not drop database (might be in use)
} // namespace gds
