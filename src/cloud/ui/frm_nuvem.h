#pragma once
// The office's cloud configurations: one per cloud system that is installed or contracted,
// "PADRÃO" (connection from the catalogue, only the user kept) or "MANUAL" (everything
// kept). A stored password never comes back into the window.

#include "shell/ui/form_padrao.h"
#include "systems/configuracao_nuvem.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class TCheckBoxPadrao;
class TComboBoxPadrao;

class TfrmNuvem : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TfrmNuvem(QWidget *Dono = nullptr);

    enum TEstado { esNavegacao = 0, esSelecionado = 1, esInclusao = 2, esAlteracao = 3 };

    // The handlers, public for the tests.
    void CarregarClienteClick();
    void SistemaSelecionado();
    void IncluirClick();
    void AlterarClick();
    void CancelarClick();
    void ExcluirClick();
    void ConfirmarClick();

    QLineEdit *edtCliente = nullptr;
    QPushButton *btnCarregarCliente = nullptr;
    QComboBox *cmbSistema = nullptr;
    TComboBoxPadrao *cmbConfiguracao = nullptr;
    QLineEdit *edtServidor = nullptr;
    QLineEdit *edtPorta = nullptr;
    QLineEdit *edtAplicacao = nullptr;
    QLineEdit *edtDominio = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;
    TCheckBoxPadrao *chkExibir = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnRetornar = nullptr;
    QTimer *tmrFechar = nullptr;

    bool Abriu() const { return FAbriu; }
    bool Fechar() const { return FFechar; }
    IConfiguracaoNuvemPtr ConfiguracaoSelecionada() const { return FConfiguracaoSelecionada; }

protected:
    void showEvent(QShowEvent *Evento) override;
    bool event(QEvent *Evento) override;

private:
    void PreencherSistemas();
    void AplicarEstado(int Estado);
    void PassoTipoConfiguracao();
    void PassoDominio();
    void PassoExibirSenha();
    void LimparCampos();
    void MostrarSenhaArmazenada(bool Armazenada);

    bool FAbriu = false;
    bool FFechar = false;
    bool FMostrado = false;
    IConfiguracaoNuvemPtr FConfiguracaoSelecionada;
    // The system object of each item of cmbSistema, in the same order.
    std::vector<std::shared_ptr<ISistemaNuvem>> FSistemasLista;
    std::shared_ptr<ISistemaNuvem> SistemaDoItem() const;
    // The password field was typed in since the selection: only then is it saved.
    bool FSenhaDigitada = false;
};
