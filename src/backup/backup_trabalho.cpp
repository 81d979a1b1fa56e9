/*
 * Builds the worker thread's copy of a backup group and the pause the cancel question puts on that
 * worker. ClonarBanco gives each selected database a server object and login of its own, and
 * TBackupTrabalho holds only those clones and the archive pointer; its copy, send and restore
 * operations throw. PerguntarCancelamento runs on the user-interface thread and sets FPerguntando
 * under FMutex. Cancelar and every TProgressoTrabalho setter call AguardarResposta first, so the
 * worker stops until the answer clears that flag. DevolverTamanhos runs after the job to copy
 * learnt sizes back.
 */
#include "backup/backup_trabalho.h"

#include "databases/model/banco_dados.h"
#include "foundation/errors.h"

namespace {

// Differs from a plain TBancoDados only in passing TSemRegistroCriacao to the base constructor.
class TBancoDadosTrabalho : public TBancoDados
{
public:
    TBancoDadosTrabalho(const TDadosBanco &Dados, const IServidorFirebirdPtr &Servidor, const QString &Pasta,
                        const QString &Rotulo)
        : TBancoDados(Dados, Servidor, Pasta, Rotulo, TSemRegistroCriacao{})
    {
    }
};

} // namespace

IBancoDadosPtr ClonarBanco(const IBancoDados &Original)
{
    // A database without a server is still cloned: the manager becomes gbdFirebirdDesconhecido,
    // the host empty, the port 0 and the system soDesconhecido.
    const IServidorFirebirdPtr s = Original.Servidor();
    TDadosBanco dados;
    dados.NomeBanco = Original.NomeArquivo();
    dados.Rotulo = Original.Rotulo();
    dados.TamanhoBackup = Original.TamanhoBackup();
    dados.GerenciadorBD = s ? s->Gerenciador() : gbdFirebirdDesconhecido;
    // Login and password are copied only when the original has a user; otherwise they keep
    // TDadosBanco's defaults.
    if (const IUsuarioConexaoPtr usuario = Original.Usuario()) {
        dados.Usuario = usuario->NomeLogin();
        dados.Senha = usuario->Senha();
    }
    // A new server object is built from the original's values instead of reusing the original's
    // pointer.
    auto servidor = std::make_shared<TServidorFirebird>(dados.GerenciadorBD, s ? s->Host() : QString(),
                                                        s ? s->Porta() : 0, s ? s->SistemaOperacional() : soDesconhecido);
    auto clone = std::make_shared<TBancoDadosTrabalho>(dados, servidor, Original.Caminho(), Original.Rotulo());
    // The backup name is set after construction because the constructor takes no such value.
    clone->SetNomeFBK(Original.NomeFBK());
    return clone;
}

TBackupTrabalho::TBackupTrabalho(const IBackupSistema &Original, bool MostrarMensagemConclusao)
    : FRotulo(Original.Rotulo()), FSistemas(std::make_shared<TSistemasBancosDados>()),
      FSelecionados(std::make_shared<TBancosDados>()), FPontos(std::make_shared<TBancosDadosPontosAdicionais>()),
      FMostrarMensagemConclusao(MostrarMensagemConclusao)
{
    // Only its path is read by the job (the file there may be anything until it is replaced).
    FArquivoBCK = Original.ArquivoBCK();
    // Cloning happens here, on the constructing thread, so the job's list no longer depends on
    // Original's lists being reloaded later.
    for (const IBancoDadosPtr &banco : *Original.BancosSelecionados())
        FSelecionados->Adicionar(ClonarBanco(*banco), false);
}

void TBackupTrabalho::CopiarBanco(const TBancosDadosPtr &)
{
    // The working copy only runs the backup itself; these three operations abort with EAbort.
    throw EAbort(QStringLiteral("Operação não disponível na cópia de trabalho"));
}

void TBackupTrabalho::EnviarBanco(const TBancosDadosPtr &, const QString &)
{
    throw EAbort(QStringLiteral("Operação não disponível na cópia de trabalho"));
}

void TBackupTrabalho::RestaurarBanco(const TBancosDadosPtr &)
{
    throw EAbort(QStringLiteral("Operação não disponível na cópia de trabalho"));
}

void TBackupTrabalho::AguardarResposta() const
{
    std::unique_lock lock(FMutex);
    // Bounded steps: the hub closing (SetCancelar from the interruption) ends the wait too.
    while (FPerguntando && !FCancelar)
        FCondicao.wait_for(lock, std::chrono::milliseconds(50));
}

bool TBackupTrabalho::Cancelar() const
{
    // Waiting first makes a question that is still open get its answer before the flag is read, so
    // a "yes" given now is seen by this call.
    AguardarResposta();
    return Cancelado();
}

void TBackupTrabalho::PerguntarCancelamento(const QString &Pergunta)
{
    {
        std::lock_guard lock(FMutex);
        // Only one question at a time: a request while one is open, or after cancelling, returns
        // without asking.
        if (FPerguntando || FCancelar)
            return;
        FPerguntando = true;
    }
    bool sim = false;
    // The box is shown outside the lock, so the worker can keep taking FMutex in AguardarResposta
    // while the user decides.
    try {
        sim = ui_hooks::MostrarCaixaMensagem(Pergunta, QString(), ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao) ==
              ui_hooks::RespostaSim;
    } catch (...) {
        // An exception from the message box counts as "no", so FPerguntando is still cleared and
        // the worker resumes.
        sim = false;
    }
    {
        std::lock_guard lock(FMutex);
        if (sim)
            FCancelar = true;
        FPerguntando = false;
    }
    // Notified after the lock is released, so waiters in AguardarResposta wake without the 50 ms
    // step.
    FCondicao.notify_all();
}

void TBackupTrabalho::DevolverTamanhos(const TBancosDados &Originais) const
{
    // Every original whose key matches case-insensitively takes the clone's size, so duplicate
    // keys are all updated.
    for (const IBancoDadosPtr &clone : *FSelecionados)
        for (const IBancoDadosPtr &original : Originais)
            if (original->Chave().compare(clone->Chave(), Qt::CaseInsensitive) == 0)
                original->SetTamanhoBackup(clone->TamanhoBackup());
}

void TProgressoTrabalho::SetMensagem(const QString &Valor)
{
    FBackup.AguardarResposta();
    FInterno.SetMensagem(Valor);
}

void TProgressoTrabalho::SetPosicao(int Valor)
{
    FBackup.AguardarResposta();
    FInterno.SetPosicao(Valor);
}

void TProgressoTrabalho::SetMin(int Valor)
{
    FBackup.AguardarResposta();
    FInterno.SetMin(Valor);
}

void TProgressoTrabalho::SetMax(int Valor)
{
    FBackup.AguardarResposta();
    FInterno.SetMax(Valor);
}

void TProgressoTrabalho::SetProcesso(int Valor)
{
    FBackup.AguardarResposta();
    FInterno.SetProcesso(Valor);
}

int TProgressoTrabalho::MsgBox(const QString &Texto, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes)
{
    FBackup.AguardarResposta();
    // The text is stored before the box is shown, so UltimaMensagem holds it even if MsgBox
    // throws.
    FUltimaMensagem = Texto;
    return FInterno.MsgBox(Texto, Icone, Botoes);
}
