#pragma once
// What the database maintenance window shows and does, without the window: the systems
// offered, the rows of databases and of attached users, the refresh that keeps marks and
// outcomes per database, and the run that restarts the marked databases and checks that
// each came back.

#include "systems/backup_sistema.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct TLinhaBancoManutencao
{
    bool Selecao = false;
    QString Rotulo;
    QString Chave;                 // the database's key when the row was read
    std::optional<int> Usuarios;   // nothing: the server could not be asked
    std::optional<bool> Realizada; // outcome of the last run in this window
};

struct TLinhaUsuarioManutencao
{
    QString Usuario;
    QString Estacao;
};

class TManutencaoBancosDados
{
public:
    // Whether a backup is offered: one of its systems installed at the customer and
    // permitted to the logged-in user.
    using TOferecido = std::function<bool(const IBackupSistema &)>;
    TManutencaoBancosDados(const TBackupsSistemasPtr &Todos, const TOferecido &Oferecido);

    // The labels of the offered backups, in the shared list's order.
    QStringList Sistemas() const;
    const QString &SistemaAtual() const { return FSistema; }
    // Empties both tables and reads the chosen system's databases (outcomes forgotten).
    void Selecionar(const QString &Rotulo);
    // Reads the databases again; marks and outcomes stay with their database's label.
    void Atualizar();

    enum class TConclusao { NadaMarcado, Falhou, Parcial, Sucesso };
    // Restarts each marked database, then refreshes: Preparar, ReiniciarBancos and Concluir.
    TConclusao Executar();

    // One marked database of a run: a copy of it made on the user-interface thread (nothing
    // when the list no longer has it), so the restart can run on a worker thread.
    struct TReinicio
    {
        QString Rotulo;
        QString Chave;
        IBancoDadosPtr Banco;
        bool Realizado = false;
        QString Operador; // who asked, for the log
        QString Recusa;   // why it was not restarted (an unfinished restore), empty otherwise
    };
    // The marked rows' databases, each looked up again by label and key; copied for a
    // worker thread (Copiar), the group's own objects for a run on this thread.
    std::vector<TReinicio> Preparar(bool Copiar = true) const;
    // Restarts each and checks that it came back (any thread; touches no row or list).
    // AoIniciar (optional) hears each database before its restart.
    static void ReiniciarBancos(std::vector<TReinicio> &Reinicios, const std::function<void(IBancoDados &)> &Reiniciar,
                                const std::function<void(const TReinicio &)> &AoIniciar = {});
    // The outcomes into the rows, then the refresh.
    TConclusao Concluir(const std::vector<TReinicio> &Reinicios);
    static QString Mensagem(TConclusao Conclusao);

    std::vector<TLinhaBancoManutencao> &Bancos() { return FBancos; }
    // Why databases of the last run were not restarted (one text each).
    const QStringList &Recusas() const { return FRecusas; }
    // Who runs the restarts, for the log; empty: the logged-in user.
    QString Operador;
    const std::vector<TLinhaUsuarioManutencao> &Usuarios() const { return FUsuarios; }

    // Restarts one database (shutdown and back on line; failures of those two steps are
    // only logged). Every run then attaches once: a database that did not come back on line
    // is a failure. Replaceable by tests.
    std::function<void(IBancoDados &)> Reiniciar;

private:
    IBackupSistemaPtr Backup() const;
    TBackupsSistemasPtr FBackups;
    QString FSistema;
    std::vector<TLinhaBancoManutencao> FBancos;
    std::vector<TLinhaUsuarioManutencao> FUsuarios;
    QStringList FRecusas;
};

// One attachment to the database; raises when it is not on line.
void VerificarOnline(IBancoDados &Banco);
// A database that an unfinished restore left marked is never restarted (a restart would
// bring part of an archive on line): it is kept shut down and the refusal, naming its
// safety copy, is returned; empty when the restart may run.
QString ReinicioRecusado(IBancoDados &Banco);
// The log line of a restart: who asked, which database, how it ended.
void LogReinicio(const QString &Operador, const IBancoDados &Banco, const QString &Resultado);
