#pragma once
// The database maintenance window: a system's databases with the number of other
// attachments and who they are, and the restart of the marked databases.

#include "maintenance/manutencao_bancos_dados.h"
#include "shell/ui/form_padrao.h"

class QComboBox;
class QPushButton;
class QTableWidget;

class TfrmManutencaoBaseDados : public TFormPadrao
{
    Q_OBJECT
public:
    TfrmManutencaoBaseDados(QWidget *AOwner, TManutencaoBancosDados &Manutencao);

    void cmbSistemaChange();
    void btnAtualizarClick();
    void btnConfirmarClick();
    // Toggles the mark of a row (double-click, space bar).
    void AlternarMarca(int Linha);

    QComboBox *cmbSistema = nullptr;
    QTableWidget *dbgBancosDados = nullptr;
    QTableWidget *dbgUsuarios = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnRetornar = nullptr;
    QPushButton *btnAtualizar = nullptr;

    // Closes as "Retornar" does, but never while the window works (a restart, a refresh).
    void reject() override;

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;
    // Escape leaves the window as "Retornar" does.
    bool TeclaPressionada(QKeyEvent *Evento) override;

private:
    void Mostrar();
    TManutencaoBancosDados &FManutencao;
    bool FTrabalhando = false;
};
