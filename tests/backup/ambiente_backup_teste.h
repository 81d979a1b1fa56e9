#pragma once
// What the backup tests share: a backup whose databases are given by the test, and an
// interface that runs the engine's work at once, records what it showed and can ask to
// cancel when a message appears.

#include "backup/motor_backup_firebird.h"
#include "systems/backup_sistema.h"

#include <QStringList>
#include <functional>

class TBackupTeste : public TBackupSistema
{
public:
    TBackupTeste(const QString &Rotulo, const QString &Pasta)
        : TBackupSistema(nullptr, Rotulo, QStringLiteral("copia.bck"), QStringLiteral("*.bck"), Pasta)
    {
    }
    TBancosDadosPtr Bancos = std::make_shared<TBancosDados>();
    // The databases the test gave, as the installed systems would.
    TBancosDadosPtr BancosDados() override
    {
        BancosDadosAtuais()->Limpar();
        for (const IBancoDadosPtr &b : *Bancos)
            BancosDadosAtuais()->Adicionar(b, true);
        return BancosDadosAtuais();
    }
};

class TInterfaceTeste : public IInterfaceBackup, public IProgressoBackup
{
public:
    // What the progress showed: every message box text, the steps announced.
    QStringList Caixas;
    QStringList Mensagens;
    int Processos = 0;
    int MaiorProcesso = 0;
    bool Executou = false;
    bool Fechada = false;
    // Asked at every message; true asks to cancel (once).
    std::function<bool(const QString &)> CancelarQuando;
    QString ArquivoEscolhido;
    std::function<bool(const QString &)> Configurar;

    void Executar(int N, const TTrabalho &Trabalho, const TConfirmarCancelamento &Cancelar) override
    {
        Executou = true;
        Processos = N;
        FCancelar = Cancelar;
        FPedido = false;
        FProcesso = 1;
        Trabalho(*this);
    }
    QString EscolherArquivoBCK() override { return ArquivoEscolhido; }
    bool ConfigurarServidor(const QString &Host) override { return Configurar && Configurar(Host); }

    void SetMensagem(const QString &Valor) override
    {
        FMensagem = Valor;
        Mensagens << Valor;
        if (!FPedido && CancelarQuando && CancelarQuando(Valor)) {
            FPedido = true;
            FCancelar();
        }
    }
    QString Mensagem() const override { return FMensagem; }
    void SetPosicao(int Valor) override { FPosicao = std::clamp(Valor, FMin, std::max(FMin, FMax)); }
    int Posicao() const override { return FPosicao; }
    void SetMin(int Valor) override { FMin = Valor; }
    void SetMax(int Valor) override { FMax = Valor; }
    int Max() const override { return FMax; }
    void SetProcesso(int Valor) override
    {
        FProcesso = Valor;
        MaiorProcesso = std::max(MaiorProcesso, Valor);
        FPosicao = FMin;
    }
    int Processo() const override { return FProcesso; }
    int MsgBox(const QString &Texto, ui_hooks::Icone, ui_hooks::Botoes) override
    {
        Caixas << Texto;
        return ui_hooks::RespostaOk;
    }
    void Fechar() override { Fechada = true; }

private:
    TConfirmarCancelamento FCancelar;
    bool FPedido = false;
    QString FMensagem;
    int FPosicao = 0, FMin = 0, FMax = 100, FProcesso = 1;
};

// Answers the engine's own questions as the test says (Yes by default) and records them.
class TInterfaceRespostas : public TInterfaceTeste
{
public:
    std::function<int(const QString &)> Responder;
    int MsgBox(const QString &Texto, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes) override
    {
        TInterfaceTeste::MsgBox(Texto, Icone, Botoes);
        if (Botoes != ui_hooks::Botoes::SimNao)
            return ui_hooks::RespostaOk;
        return Responder ? Responder(Texto) : ui_hooks::RespostaSim;
    }
};
