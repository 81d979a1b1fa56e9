#pragma once
// The window that writes to the software house's support: reply address, a contact chosen
// by sector, subject, the standard text that identifies the customer, observations and
// attachments. The first AnexosFixos attachments (the backup engine's archive) cannot be
// removed.

#include "shell/ui/form_padrao.h"
#include "support/email/email.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// Who sends: the customer's code and company name and the logged-in user's name (the
// customer subsystem sits above support and hands them in).
struct TIdentificacaoEMail {
    QString CodigoCliente;
    QString Escritorio;
    QString Usuario;
};

class TfrmEMail : public TFormPadrao
{
    Q_OBJECT
public:
    // Opcoes.Configuracao: the network configuration (none: the running one); Opcoes.Executor
    // is replaced by the modal progress window.
    TfrmEMail(QWidget *AOwner, int AnexosFixos, const TIdentificacaoEMail &Identificacao,
              TOpcoesEnvioEMail Opcoes = {});
    ~TfrmEMail() override;

    void InserirAnexo(const QString &Caminho);
    void InserirAnexos(const QStringList &Caminhos);
    void SetAssunto(const QString &Assunto);

    IEMail &EMail() const { return *FEMail; }
    int AnexosFixos() const { return FAnexosFixos; }

    // The buttons' work, also for tests.
    void EnviarClick();
    void InserirAnexoClick();
    void ExcluirAnexoClick();

    QLineEdit *EditRetorno() const { return FRetorno; }
    QComboBox *ComboPara() const { return FPara; }
    QLineEdit *EditAssunto() const { return FAssunto; }
    QPlainTextEdit *MemoTextoPadrao() const { return FTextoPadrao; }
    QPlainTextEdit *MemoObservacoes() const { return FObservacoes; }
    QListWidget *ListaAnexos() const { return FAnexos; }
    QPushButton *BotaoEnviar() const { return FEnviar; }

protected:
    void showEvent(QShowEvent *Evento) override;

private:
    void ReconstruirAnexos();
    void DesmarcarFixos();
    void Avisar(const QString &Texto);
    void ExecutarNaJanelaProgresso(int Processos, const std::function<void(IProgressoEnvio &)> &Transferencia);

    std::shared_ptr<TEMail> FEMail;
    int FAnexosFixos = 0;
    TIdentificacaoEMail FIdentificacao;
    std::shared_ptr<const TConfiguracaoRede> FConfiguracao;

    QLineEdit *FRetorno = nullptr;
    QComboBox *FPara = nullptr;
    QLineEdit *FAssunto = nullptr;
    QPlainTextEdit *FTextoPadrao = nullptr;
    QPlainTextEdit *FObservacoes = nullptr;
    QListWidget *FAnexos = nullptr;
    QPushButton *FInserir = nullptr;
    QPushButton *FExcluir = nullptr;
    QPushButton *FEnviar = nullptr;
    QPushButton *FCancelar = nullptr;
};
