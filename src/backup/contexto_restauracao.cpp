/*
 * Implements the helpers that every stage of a restore run shares: log lines under the group's
 * label, failures shown to the user, and one run of a server service whose output is followed line
 * by line. RestaurarServico connects the restore service and runs SeguirServico through
 * RestaurarFirebird. It sorts each Firebird error either into a message for the user or, when the
 * target may have been changed, into Tocado and Motivo for the caller. Each caught failure
 * disconnects the service before anything is shown. The restauracao helpers recognise errors by
 * their code or by the server's text, compared case-insensitively.
 */
#include "backup/contexto_restauracao.h"

#include "backup/contagens_tabelas.h"
#include "backup/linhas_gbak.h"
#include "backup/textos_gbak.h"
#include "backup/mensagens_restauracao.h"
#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "foundation/log/arquivo_log.h"

namespace msg = mensagens_restauracao;

namespace {

// The server waited too long for a lock: worth one more try after a pause.
constexpr qint64 EsperaBloqueio = 335544510;

} // namespace

namespace restauracao {

// Matches the server's message text, ignoring case; used beside the code checks where the text is
// the only sign of the case.
bool Contem(const EFirebird &e, const char *Texto)
{
    return e.Message().contains(QLatin1String(Texto), Qt::CaseInsensitive);
}

// Either the invalid-login code or the server's text for an undefined user counts as a refused
// login.
bool LoginRecusado(const EFirebird &e)
{
    return e.PossuiCodigo(gds::LoginInvalido) || Contem(e, "user name and password are not defined");
}

// A Firebird error gives "class: code -> message"; any other exception gives "class: message" with
// no code.
QString TextoErro(const Exception &e)
{
    if (const auto *fb = dynamic_cast<const EFirebird *>(&e))
        return QStringLiteral("%1: %2 -> %3").arg(fb->ClassName()).arg(fb->Codigo()).arg(fb->Message());
    return e.ClassName() + QStringLiteral(": ") + e.Message();
}

// The separator is added only when Pasta lacks it: with "/" as separator, both "/dados" and
// "/dados/" give "/dados/NOME".
QString JuntarServidor(const IServidorFirebirdPtr &Servidor, const QString &Pasta, const QString &Nome)
{
    const QString separador = Servidor->SeparadorCaminho();
    return (Pasta.endsWith(separador) ? Pasta : Pasta + separador) + Nome;
}

} // namespace restauracao

using namespace restauracao;

// Does nothing when there is no log file; each line carries the group's label.
void TContextoRestauracao::Log(const QString &Texto) const
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Informacao(QStringLiteral("Restauração %1: %2").arg(Backup.Rotulo(), Texto));
}

// Carriage returns, which the user texts use as line breaks, become spaces so that each error
// stays on one log line.
void TContextoRestauracao::LogErro(const QString &Texto) const
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Erro(QStringLiteral("Restauração %1: %2").arg(Backup.Rotulo(), QString(Texto).replace(u'\r', u' ')));
}

// The same text is logged before the box is shown.
void TContextoRestauracao::Falhar(const QString &Texto, ui_hooks::Icone Icone) const
{
    LogErro(Texto);
    P.MsgBox(Texto, Icone, ui_hooks::Botoes::Ok);
}

// The server cannot be told to stop, so the output is followed to the end even after the
// user asked to cancel: the files it reads must stay until it is done, and what it did
// must be judged.
bool TContextoRestauracao::SeguirServico(
    const std::function<bool(const TLinhaSaidaServico &, const TAguardaSaidaServico &)> &Iniciar, bool Restauracao,
    bool MoverBarra, TSaidaVerificada *Saida)
{
    // Set once any line matches the service's final line; later lines cannot clear it.
    bool fim = false;
    const auto linha = [&](const QString &Texto) {
        textos_gbak::MostrarLinha(P, Texto, Restauracao ? textos_gbak::GenericoRestauracao : textos_gbak::GenericoCopia);
        if (Saida)
            Saida->Linha(Texto);
        fim = fim || (Restauracao ? linhas_gbak::FimRestauracao(Texto) : linhas_gbak::FimBackup(Texto));
        // Count lines of records written leave the bar where it is; every other line moves it by
        // one.
        if (MoverBarra && !linhas_gbak::RegistrosGravados(Texto))
            P.SetPosicao(P.Posicao() + 1);
        return true;
    };
    // The wait callback answers true every time and does not consult Cancelado.
    const auto aguarda = [] { return true; };
    // Iniciar's own result is ignored: only whether a final line came decides the outcome.
    Iniciar(linha, aguarda);
    return fim;
}

bool TContextoRestauracao::RestaurarServico(const IBancoDadosPtr &Banco, const QString &Origem,
                                            const QString &Destino, bool &Tocado, QString &Motivo,
                                            TSaidaVerificada *Saida)
{
    // Both are cleared first, so a caller that reuses them sees only this run's outcome.
    Tocado = false;
    Motivo.clear();
    PrepararServico(Restauracao, Banco);
    // Wrapped in a lambda so that the same run can be started again after a lock time-out.
    const auto restaurar = [&] {
        return SeguirServico(
            [&](const TLinhaSaidaServico &l, const TAguardaSaidaServico &a) {
                return RestaurarFirebird(Restauracao, Origem, Destino, true, l, a);
            },
            true, true, Saida);
    };
    try {
        try {
            Restauracao.Conectar();
        } catch (const EFirebird &e) {
            // A busy service at connect time has changed nothing, so it is only shown as
            // unavailable and Tocado stays false.
            if (!e.PossuiCodigo(gds::ServicoOcupado))
                throw;
            Restauracao.Desconectar();
            Falhar(msg::IndisponivelServico(), ui_hooks::Icone::Alerta);
            return false;
        }
        bool fim = false;
        try {
            fim = restaurar();
        } catch (const EFirebird &e) {
            // Retried only for the lock time-out code, and not when the same error also carries a
            // refused login, a backup that cannot be opened or a database in use; those go to the
            // outer handler.
            if (!e.PossuiCodigo(EsperaBloqueio) || LoginRecusado(e) || e.PossuiCodigo(gds::BackupNaoAbre) ||
                e.PossuiCodigo(gds::BancoEmUso))
                throw;
            Restauracao.Desconectar();
            LogErro(TextoErro(e) + QStringLiteral("; nova tentativa"));
            P.SetMensagem(QStringLiteral("Aguardando o servidor..."));
            // Waits PausaNovaTentativa ms (45 s by default) with progress shown, and resets the
            // bar before the second run; errors of that second run are not retried.
            PausarComProgresso(P, PausaNovaTentativa, [this] { return Cancelado(); });
            P.SetPosicao(0);
            fim = restaurar();
        }
        Restauracao.Desconectar();
        if (fim)
            return true;
        // The service ended without its final line, so the target may be half restored: the caller
        // gets Tocado and a reason instead of a shown message.
        Tocado = true;
        Motivo = msg::SemLinhaFinal();
        LogErro(Destino + u' ' + Motivo);
    } catch (const EFirebird &e) {
        Restauracao.Desconectar();
        // Backup not found, refused login, database in use and busy service are only shown, with
        // Tocado false; any other Firebird error may have changed the target.
        if (e.PossuiCodigo(gds::BackupNaoAbre) || Contem(e, "cannot open backup file"))
            Falhar(msg::ArquivoNaoLocalizado(Banco->NomeFBK()), ui_hooks::Icone::Informacao);
        else if (LoginRecusado(e))
            Falhar(msg::NaoInicializado(), ui_hooks::Icone::Informacao);
        else if (e.PossuiCodigo(gds::BancoEmUso) || Contem(e, "in use") || Contem(e, "could not drop"))
            Falhar(msg::UsuariosConectados(Banco->Rotulo()), ui_hooks::Icone::Informacao);
        else if (e.PossuiCodigo(gds::ServicoOcupado))
            Falhar(msg::IndisponivelServico(), ui_hooks::Icone::Alerta);
        else {
            Tocado = true;
            Motivo = TextoErro(e);
            Falhar(Motivo, ui_hooks::Icone::Nenhum);
        }
    } catch (const Exception &e) {
        // Any other exception of the program's own hierarchy is treated as possibly having changed
        // the target.
        Restauracao.Desconectar();
        Tocado = true;
        Motivo = TextoErro(e);
        Falhar(Motivo, ui_hooks::Icone::Nenhum);
    }
    // Reached after every caught failure; true is returned only from the success path above.
    return false;
}
