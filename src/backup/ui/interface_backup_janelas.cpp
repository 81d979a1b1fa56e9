#include "backup/ui/interface_backup_janelas.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/ui/frm_configuracoes_backup.h"
#include "shell/ui/frm_progresso.h"

#include <QApplication>
#include <QFileDialog>

namespace {

class TProgressoJanela : public IProgressoBackup
{
public:
    explicit TProgressoJanela(TfrmProgresso &Janela) : FJanela(Janela) {}
    void SetMensagem(const QString &Valor) override { FJanela.SetMensagem(Valor); }
    QString Mensagem() const override { return FJanela.Mensagem(); }
    void SetPosicao(int Valor) override { FJanela.SetPosicao(Valor); }
    int Posicao() const override { return FJanela.Posicao(); }
    void SetMin(int Valor) override { FJanela.SetMin(Valor); }
    void SetMax(int Valor) override { FJanela.SetMax(Valor); }
    int Max() const override { return FJanela.Max(); }
    void SetProcesso(int Valor) override { FJanela.SetProcesso(Valor); }
    int Processo() const override { return FJanela.Processo(); }
    int MsgBox(const QString &Texto, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes) override
    {
        return FJanela.MsgBox(Texto, Icone, Botoes);
    }
    void ProcessarMensagens() override { QApplication::processEvents(); }
    // The window ends with its work.
    void Fechar() override {}

private:
    TfrmProgresso &FJanela;
};

class TInterfaceBackupJanelas : public IInterfaceBackup
{
public:
    void Executar(int Processos, const TTrabalho &Trabalho, const TConfirmarCancelamento &Cancelar) override
    {
        TfrmProgresso janela(
            QApplication::activeWindow(),
            [&](TfrmProgresso *Janela) {
                TProgressoJanela progresso(*Janela);
                Trabalho(progresso);
            },
            Cancelar, Processos, 0, 100, QString());
        janela.exec();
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
