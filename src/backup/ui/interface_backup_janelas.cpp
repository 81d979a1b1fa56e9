#include "backup/ui/interface_backup_janelas.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/ui/frm_configuracoes_backup.h"
#include "shell/ui/trabalho_progresso.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// The engine's progress on the worker thread: every call goes to the progress window's
// side of the job (shell/ui/trabalho_progresso.h).
class TProgressoJanela : public IProgressoBackup
{
public:
    explicit TProgressoJanela(TTrabalhoProgresso::TLado &Lado) : FLado(Lado) {}
    void SetMensagem(const QString &Valor) override { FLado.SetMensagem(Valor); }
    QString Mensagem() const override { return FLado.Mensagem(); }
    void SetPosicao(int Valor) override { FLado.SetPosicao(Valor); }
    int Posicao() const override { return FLado.Posicao(); }
    void SetMin(int Valor) override { FLado.SetMin(Valor); }
    void SetMax(int Valor) override { FLado.SetMax(Valor); }
    int Max() const override { return FLado.Max(); }
    void SetProcesso(int Valor) override { FLado.SetProcesso(Valor); }
    int Processo() const override { return FLado.Processo(); }
    int MsgBox(const QString &Texto, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes) override
    {
        return FLado.MsgBox(Texto, Icone, Botoes);
    }
    // The window ends with its work.
    void Fechar() override {}

private:
    TTrabalhoProgresso::TLado &FLado;
};

class TInterfaceBackupJanelas : public IInterfaceBackup
{
public:
    void Executar(int Processos, const TTrabalho &Trabalho, const TConfirmarCancelamento &Cancelar) override
    {
        ExecutarInterrompivel(Processos, Trabalho, Cancelar, {});
    }

    void ExecutarInterrompivel(int Processos, const TTrabalho &Trabalho, const TConfirmarCancelamento &Cancelar,
                               const std::function<void()> &Interromper) override
    {
        TTrabalhoProgresso::TOpcoes opcoes;
        opcoes.Processos = Processos;
        opcoes.Cancelar = Cancelar;
        opcoes.Interromper = Interromper;
        TTrabalhoProgresso::Executar(QApplication::activeWindow(), opcoes, [Trabalho](TTrabalhoProgresso::TLado &Lado) {
            TProgressoJanela progresso(Lado);
            Trabalho(progresso);
        });
    }

    QString EscolherArquivoBCK() override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), QString(),
                                            QStringLiteral("Arquivo de Backup (*.bck)"), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    }

    bool ConfigurarServidor(const QString &Host) override
    {
        TfrmConfiguracoesBackup janela(QApplication::activeWindow(), ArquivoConfiguracaoBackup());
        janela.SelecionarServidor(Host);
        return janela.exec() == QDialog::Accepted;
    }
};

} // namespace

IInterfaceBackupPtr CriarInterfaceBackupJanelas() { return std::make_shared<TInterfaceBackupJanelas>(); }
