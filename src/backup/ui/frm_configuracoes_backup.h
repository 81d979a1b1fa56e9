#pragma once
// The server window: where a remote Firebird server writes its ".FBK" files, as this
// machine reaches the folder (a share or a network drive) and as the server names it.
// Changes only the configuration in memory; the engine saves it.

#include "backup/arquivo_configuracao_backup.h"
#include "shell/ui/form_padrao.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmConfiguracoesBackup : public TFormPadrao
{
    Q_OBJECT
public:
    TfrmConfiguracoesBackup(QWidget *AOwner, TArquivoConfiguracaoBackup &Configuracao);

    // Adds the server to the list when missing and selects it (the engine's server check).
    void SelecionarServidor(const QString &Nome);
    // Fills the two paths from the selected server's entry.
    void cmbServidorChange();
    void btnProcurarClick();
    void btnConfirmarClick();

    QComboBox *cmbServidor = nullptr;
    QLineEdit *edtCaminhoLogico = nullptr;
    QLineEdit *edtCaminhoFisico = nullptr;
    QPushButton *btnProcurar = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnRetornar = nullptr;

protected:
    // Escape leaves the window as "Retornar" does.
    bool TeclaPressionada(QKeyEvent *Evento) override;

private:
    QString NomeServidor() const;

    TArquivoConfiguracaoBackup &FConfiguracao;
};

// Whether the logical path fits the server: a path on a network drive, or "\\" and the
// server's name exactly, then a separator.
bool CaminhoLogicoAceito(const QString &Servidor, const QString &CaminhoLogico);
