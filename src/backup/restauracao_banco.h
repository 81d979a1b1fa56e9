#pragma once
// One database's restore, stage by stage: the archive's file taken to a remote server's
// share, a test restore into a database of its own beside the target (a file cut short
// restores without error into part of the data; only its missing final line tells), a
// safety copy of the current content written by the server, the restore over the
// database, and, after a failure that may have changed it, the offer to put the safety
// copy back. The target is touched only by the last two.

#include "backup/contexto_restauracao.h"
#include "backup/desfecho_restauracao.h"

#include <QDateTime>

struct TEntradaRestauracao
{
    IBancoDadosPtr Banco;
    QString Local;  // the extracted file on this machine
    QString Nome;   // its name in the archive
    QDateTime Data; // its date in the archive
};

class TRestauracaoBanco
{
public:
    TRestauracaoBanco(TContextoRestauracao &Contexto, const TEntradaRestauracao &Entrada);
    // Removes the file this run put on a remote server's share.
    ~TRestauracaoBanco();
    TRestauracaoBanco(const TRestauracaoBanco &) = delete;
    TRestauracaoBanco &operator=(const TRestauracaoBanco &) = delete;

    // Runs the stages in order; what became of the database.
    TDesfechoBanco Executar();

    // The stages. Each returns false when the restore of this database ends there (the
    // reason was shown).
    bool ConferirUsuarios();
    bool EnviarAoServidor();
    bool Verificar();
    // A copy that restored to under a tenth of the database's size is asked about.
    bool ConferirTamanho();
    bool GuardarAtual();
    // The restore over the database; when it fails after the server may have changed the
    // database, Tocado() tells and Motivo() says why.
    bool Substituir();
    // After a failed Substituir that touched the database: offers the safety copy back.
    TDesfechoBanco Recuperar();

    bool Tocado() const { return FTocado; }
    const QString &Motivo() const { return FMotivo; }
    // The safety copy on the server, when one was completed.
    QString CopiaSeguranca() const { return FHaCopia ? FCopiaAtual : QString(); }

private:
    bool Cancelou();
    // Removes what killed runs of this station left beside a database of this machine.
    void RemoverSobras();
    // Room for the safety copy in the database's folder; Excedentes: the older copies to
    // remove once it is written.
    bool AbrirEspacoCopia(QStringList &Excedentes);

    TContextoRestauracao &C;
    const TEntradaRestauracao &FEntrada;
    IBancoDadosPtr FBanco;
    IServidorFirebirdPtr FServidor;
    QString FBase;       // the database's file name without its extension
    QString FInstante;   // this run's time in the names it writes
    QString FNoServidor; // the ".FBK" as the server reads it
    QString FNaMaquina;  // the copy on a remote server's share, removed at the end
    QString FCopiaAtual;
    bool FHaCopia = false;
    qint64 FTamanhoAtual = -1;      // the database's size before anything was done
    qint64 FTamanhoRestaurado = -1; // the size of the test restore
    bool FAusente = false;   // the server has no file for the database: nothing to keep
    bool FEncerrado = false; // kept shut down after an earlier restore that did not finish
    bool FTocado = false;
    QString FMotivo;
};
