#pragma once
// What the stages of one restore run share: the group, the server's two services, the
// backup configuration and the progress, with the log lines and the runs of the server's
// restore and backup services that every stage uses.

#include "backup/arquivo_configuracao_backup.h"
#include "backup/progresso_backup.h"
#include "databases/firebird/servico_firebird.h"
#include "systems/backup_sistema.h"

#include <QString>
#include <functional>

class TSaidaVerificada;
class EFirebird;
class Exception;

struct TContextoRestauracao
{
    IBackupSistema &Backup;
    TServicoFirebird &Restauracao;
    TServicoFirebird &Copia;
    TArquivoConfiguracaoBackup &Configuracao;
    IProgressoBackup &P;
    // Milliseconds of the pause before the second start after a lock time-out.
    int PausaNovaTentativa = 45000;
    // An earlier database of the run was changed (its messages then claim nothing for all).
    bool AlgumAlterado = false;

    bool Cancelado() const { return Backup.Cancelar(); }
    // Logs the failure under the group's label and shows it.
    void Falhar(const QString &Texto, ui_hooks::Icone Icone) const;
    void Log(const QString &Texto) const;
    void LogErro(const QString &Texto) const;

    // Runs a restore of Origem (the ".FBK" as the server reads it) into Destino with the
    // error table of the restore. True when the server confirmed the end. Otherwise the
    // failure was shown, unless it may have left the target changed: then Motivo says why
    // and Tocado is set.
    // Saida, when given, follows the output for damage warnings and rows per table.
    bool RestaurarServico(const IBancoDadosPtr &Banco, const QString &Origem, const QString &Destino, bool &Tocado,
                          QString &Motivo, TSaidaVerificada *Saida = nullptr);
    // Runs one restore (Restauracao) or backup service to its end, showing each line; the
    // bar moves per line when MoverBarra. True when the service's final line came.
    bool SeguirServico(const std::function<bool(const TLinhaSaidaServico &, const TAguardaSaidaServico &)> &Iniciar,
                       bool Restauracao, bool MoverBarra, TSaidaVerificada *Saida = nullptr);
};

namespace restauracao {

// Class, code and server text of a Firebird error; class and message of any other.
QString TextoErro(const Exception &e);
// The server refused the login of the database's user.
bool LoginRecusado(const EFirebird &e);
bool Contem(const EFirebird &e, const char *Texto);
// Nome inside the server's folder Pasta, in the server's own path syntax.
QString JuntarServidor(const IServidorFirebirdPtr &Servidor, const QString &Pasta, const QString &Nome);

} // namespace restauracao
