#pragma once
// What an operation of the engine hands to its worker thread: a copy of the backup group
// made on the user-interface thread, so the catalogue reloading its lists meanwhile never
// changes what the job works on (docs/threads.md). The selected databases are cloned (a
// plain database with its own server and login, already re-read); of the archive the job
// reads only the path.
//
// Cancelar is where the job asks whether to stop: while the cancel question is open it
// waits for the answer, so nothing is replaced while the user is being asked.

#include "backup/progresso_backup.h"
#include "systems/backup_sistema.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class TBackupTrabalho : public virtual IBackupSistema
{
public:
    // Takes Original's label, archive and selected databases (BancosSelecionados).
    TBackupTrabalho(const IBackupSistema &Original, bool MostrarMensagemConclusao);

    QString Chave() const override { return FRotulo; }
    void Atualizar(const IObjetoListavelPtr &) override {}
    QString Rotulo() const override { return FRotulo; }
    IArquivoBCKPtr ArquivoBCK() const override { return FArquivoBCK; }
    void SetArquivoBCK(const IArquivoBCKPtr &Valor) override { FArquivoBCK = Valor; }
    TSistemasBancosDadosPtr Sistemas() const override { return FSistemas; }
    // The job works on its selection only.
    TBancosDadosPtr BancosDados() override { return FSelecionados; }
    TBancosDadosPontosAdicionaisPtr PontosAdicionais() override { return FPontos; }
    QString FiltroBackup() const override { return {}; }
    QString NomeArquivoBCKPadrao() const override { return {}; }
    void CopiarBanco(const TBancosDadosPtr &) override;
    void EnviarBanco(const TBancosDadosPtr &, const QString &) override;
    void RestaurarBanco(const TBancosDadosPtr &) override;
    void AdicionarSistema(const ISistemaBancoDadosPtr &) override {}
    void Carregar() override {}
    TBancosDadosPtr BancosSelecionados() const override { return FSelecionados; }
    // Waits while the cancel question is open; true once the user confirmed it or the
    // window closed under the job.
    bool Cancelar() const override;
    void SetCancelar(bool Valor) override { FCancelar = Valor; }
    bool MostrarMensagemConclusao() const override { return FMostrarMensagemConclusao; }
    void SetMostrarMensagemConclusao(bool Valor) override { FMostrarMensagemConclusao = Valor; }
    TBancosDadosPtr BancosDadosAtuais() const override { return FSelecionados; }

    // The cancel question, on the user-interface thread: the job pauses from Perguntar to
    // Respondida. A second request while one is open asks nothing.
    void PerguntarCancelamento(const QString &Pergunta);
    // Waits while the question is open.
    void AguardarResposta() const;
    // Whether the job was told to stop (after the question, or the hub closing).
    bool Cancelado() const { return FCancelar; }
    // After the job, on the user-interface thread: the learnt backup sizes go back to the
    // group's databases, matched by key.
    void DevolverTamanhos(const TBancosDados &Originais) const;

private:
    QString FRotulo;
    IArquivoBCKPtr FArquivoBCK;
    TSistemasBancosDadosPtr FSistemas;
    TBancosDadosPtr FSelecionados;
    TBancosDadosPontosAdicionaisPtr FPontos;
    std::atomic<bool> FCancelar = false;
    bool FMostrarMensagemConclusao = true;
    mutable std::mutex FMutex;
    mutable std::condition_variable FCondicao;
    bool FPerguntando = false;
};
using TBackupTrabalhoPtr = std::shared_ptr<TBackupTrabalho>;

// A database of the job: the original's place, file, backup name, login and size, with a
// server object of its own.
IBancoDadosPtr ClonarBanco(const IBancoDados &Original);

// The progress the job's worker drives: every call first waits for an open cancel question
// to be answered, so the work pauses while the user is asked. Remembers the last message box.
class TProgressoTrabalho : public IProgressoBackup
{
public:
    TProgressoTrabalho(IProgressoBackup &Interno, const TBackupTrabalho &Backup) : FInterno(Interno), FBackup(Backup) {}
    void SetMensagem(const QString &Valor) override;
    QString Mensagem() const override { return FInterno.Mensagem(); }
    void SetPosicao(int Valor) override;
    int Posicao() const override { return FInterno.Posicao(); }
    void SetMin(int Valor) override;
    void SetMax(int Valor) override;
    int Max() const override { return FInterno.Max(); }
    void SetProcesso(int Valor) override;
    int Processo() const override { return FInterno.Processo(); }
    int MsgBox(const QString &Texto, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes) override;
    void Fechar() override { FInterno.Fechar(); }
    QString UltimaMensagem() const { return FUltimaMensagem; }

private:
    IProgressoBackup &FInterno;
    const TBackupTrabalho &FBackup;
    QString FUltimaMensagem;
};
