#pragma once
// The window where an administrator reads the office's registration again from the databases
// of one installed system (its backup entry), and chooses which users go on when the trade
// name changes.

#include "customer/reconfiguracao_cliente.h"
#include "shell/ui/form_padrao.h"

#include <functional>

class QLabel;
class QPushButton;
class TComboBoxPadrao;
class TdmCliente;
class TfrmSelecaoUsuarios;

class TfrmConfigurarDados : public TFormPadrao
{
    Q_OBJECT
public:
    // Fills the system list with the backup entries that cover an installed system. Dados:
    // the customer data module whose user dataset follows a change of the logged-in user.
    explicit TfrmConfigurarDados(TdmCliente *Dados, QWidget *Dono = nullptr);
    ~TfrmConfigurarDados() override;

    TComboBoxPadrao *cmbSistema() const { return FSistema; }
    TComboBoxPadrao *cmbBancoDados() const { return FBancoDados; }
    QLabel *lblServidor() const { return FServidor; }
    QLabel *lblPorta() const { return FPorta; }
    QLabel *lblCaminho() const { return FCaminho; }
    QPushButton *btnConfirmar() const { return FConfirmar; }
    QPushButton *btnRetornar() const { return FRetornar; }

    // The database of the entry each item of the database list names.
    IBancoDadosPtr BancoDoItem(int Indice) const;
    void SistemaSelecionado();
    void BancoSelecionado();
    void Confirmar();
    // What the last confirmation did (for the tests and the log).
    const TResultadoReconfiguracao &UltimoResultado() const { return FResultado; }

    // How the user selection is shown (modal by default; tests drive it).
    std::function<int(TfrmSelecaoUsuarios &)> ExecutarSelecao;

private:
    bool Selecionar(QList<TItemSelecaoUsuario> &Itens, const QString &NomeFantasia);

    TdmCliente *FDados = nullptr;
    IBackupSistemaPtr FBackup;
    QList<IBancoDadosPtr> FBancos;
    TResultadoReconfiguracao FResultado;
    TComboBoxPadrao *FSistema = nullptr;
    TComboBoxPadrao *FBancoDados = nullptr;
    QLabel *FServidor = nullptr;
    QLabel *FPorta = nullptr;
    QLabel *FCaminho = nullptr;
    QPushButton *FConfirmar = nullptr;
    QPushButton *FRetornar = nullptr;
};
