#pragma once
// What a backup entry asks of the backup engine. The engine lives above the catalogue
// (it needs the configuration file, the Firebird services, windows or a terminal), so the
// application installs it here at start-up; until then an operation raises
// EServicoAusente instead of silently doing nothing.
//
// An operation is a request (the group, the archive, the chosen databases by key, the
// chosen archive entries, options) and answers a result (done, cancelled, failed or
// nothing run; the message that ended it; what happened to each database), so a window or
// the command-line tool never needs to know which engine is installed.

#include "databases/bancos_dados.h"

#include <QMap>
#include <QStringList>
#include <QVector>
#include <memory>

class IBackupSistema;
using IBackupSistemaPtr = std::shared_ptr<IBackupSistema>;

struct TPedidoBackup
{
    IBackupSistemaPtr Grupo;
    // The archive to write or read; empty: the group's (a copy without one asks the user).
    QString Arquivo;
    // The chosen databases by key (letter case ignored); the group's current databases
    // are matched against them.
    QStringList Bancos;
    // Restore: the archive entry chosen for some databases (key in lower case -> entry
    // name, or its path as stored); the others use their ".FBK" names.
    QMap<QString, QString> Entradas;
    // Copy: the closing "Cópia concluída com sucesso!" box (the send has none).
    bool MostrarMensagemConclusao = true;
};

enum class TSituacaoOperacao
{
    Nada,      // nothing was selected or a check refused before the work started
    Concluida, // every chosen database was copied (archive written and read back) or restored
    Cancelada, // the user cancelled (or the hub closed under it)
    Falhou,    // the work ended with a failure; Mensagem says which
};

enum class TDesfechoBanco
{
    NaoInformado, // the worker does not say
    Intocado,     // the database was not changed
    Concluido,    // copied into the archive, or replaced by the archive's content
    Recolocado,   // the restore failed and its previous content was put back
    Incompleto,   // the restore failed and the database may hold part of the archive; its
                  // safety copy holds the previous content
};

struct TResultadoBanco
{
    QString Chave;
    QString Rotulo;
    QString Caminho; // the database's file on its server
    TDesfechoBanco Desfecho = TDesfechoBanco::NaoInformado;
    QString CopiaSeguranca; // restore: the safety copy on the server, when one was made
};

struct TResultadoBackup
{
    TSituacaoOperacao Situacao = TSituacaoOperacao::Nada;
    // The last message the work showed (its failure, its conclusion), empty when none.
    QString Mensagem;
    QVector<TResultadoBanco> Bancos;
    bool Concluida() const { return Situacao == TSituacaoOperacao::Concluida; }
};

class IMotorBackup
{
public:
    virtual ~IMotorBackup() = default;
    virtual TResultadoBackup Copiar(const TPedidoBackup &Pedido) = 0;
    // The copy into a working archive, then the support e-mail window with it attached.
    virtual TResultadoBackup Enviar(const TPedidoBackup &Pedido, const QString &DescricaoSistema) = 0;
    virtual TResultadoBackup Restaurar(const TPedidoBackup &Pedido) = 0;
};
using IMotorBackupPtr = std::shared_ptr<IMotorBackup>;

// The installed engine; EServicoAusente when none is.
IMotorBackup &MotorBackup();
void DefinirMotorBackup(IMotorBackupPtr Motor);

// A request for Grupo with the keys of Bancos.
TPedidoBackup PedidoBackup(const IBackupSistemaPtr &Grupo, const TBancosDados &Bancos);
