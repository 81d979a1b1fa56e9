/*
 * Two helpers of the backup engine: a wait that a cancel can end early, and the setup of a
 * Firebird service manager for one database's server.
 */
#include "backup/progresso_backup.h"

#include "databases/firebird/servico_firebird.h"
#include "databases/model/banco_dados.h"
#include "foundation/settings/configuracoes.h"

#include <QElapsedTimer>
#include <QThread>

void PausarComProgresso(IProgressoBackup &P, int Milissegundos, const std::function<bool()> &Cancelado)
{
    QElapsedTimer relogio;
    relogio.start();
    (void)P;
    // Cancelado is polled every 20 ms, so a cancel ends the wait within about one step; zero or
    // negative Milissegundos returns at once.
    while (relogio.elapsed() < Milissegundos && !Cancelado())
        QThread::msleep(20);
}

void PrepararServico(TServicoFirebird &Servico, const std::shared_ptr<IBancoDados> &Banco)
{
    const IServidorFirebirdPtr servidor = Banco->Servidor();
    TDadosConexaoFirebird dados;
    dados.Host = servidor->Host();
    // A port of zero or less falls back to Firebird's default port, 3050.
    dados.Porta = servidor->Porta() > 0 ? servidor->Porta() : 3050;
    // A database without a user connects with an empty login and password.
    dados.Usuario = Banco->Usuario() ? Banco->Usuario()->NomeLogin() : QString();
    dados.Senha = Banco->Usuario() ? Banco->Usuario()->Senha() : QString();
    dados.TempoLimite = Configuracoes().TempoLimiteConexaoBancoDados(TDadosConexaoFirebird::TempoLimitePadrao);
    Servico.SetDados(dados);
}
