#pragma once
// The user administration window: the passwords switch, and adding, changing and removing
// the hub's users with their password, administrator flag, validity, hours, theme, rights
// per system and bill printing. Stored passwords are never shown: the password boxes show
// a placeholder until something is typed.

#include "customer/edicao_usuario.h"
#include "shell/ui/form_padrao.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class TComboBoxPadrao;
class TdmCliente;

class TfrmCadastroUsuarios : public TFormPadrao
{
    Q_OBJECT
public:
    // `Cliente` gives the switch's pictures and the user dataset (may be nothing in tests).
    explicit TfrmCadastroUsuarios(TdmCliente *Cliente = nullptr, QWidget *parent = nullptr);
    ~TfrmCadastroUsuarios() override;

    // What the placeholder shows in place of a stored password.
    static QString MarcadorSenha() { return QStringLiteral("********"); }

    TOperacaoCadastro OperacaoCadastro() const { return FOperacao; }
    void SetOperacaoCadastro(TOperacaoCadastro Operacao);
    bool HabilitaSenha() const;
    void SetHabilitaSenha(bool Habilita);

    // The buttons' and lists' steps.
    void Incluir();
    void Alterar();
    void Excluir();
    void Confirmar();
    void Cancelar();
    void MarcarTodos(bool Marcar);
    void UsuarioSelecionado();
    void AbrirTemas();

    // Run after a change of the logged-in user (the main window's systems) and after each
    // confirmation (its message and theme area).
    std::function<void()> AoAlterarUsuarioAtual;
    std::function<void()> AoConfirmar;
    // The clock the date check uses (tests fix it).
    std::function<QDateTime()> Relogio = [] { return QDateTime::currentDateTime(); };
    // Opens the themes window at a position of the themes (tests replace it).
    std::function<void(QWidget *, int)> ExibirTemas;

    // The parts, for tests and screenshots.
    QToolButton *spbHabilitarSenhas() const { return FSpbHabilitarSenhas; }
    QLabel *sttHabilitarSenha() const { return FSttHabilitarSenha; }
    QLineEdit *edtUsuario() const { return FEdtUsuario; }
    TComboBoxPadrao *cmbUsuarios() const { return FCmbUsuarios; }
    QLineEdit *edtSenha() const { return FEdtSenha; }
    QLineEdit *edtConfirmacaoSenha() const { return FEdtConfirmacao; }
    QRadioButton *rdbAdministradorSim() const { return FRdbSim; }
    QRadioButton *rdbAdministradorNao() const { return FRdbNao; }
    QLineEdit *mskDataVencimento() const { return FMskData; }
    QLineEdit *mskHoraInicial() const { return FMskHoraInicial; }
    QLineEdit *mskHoraFinal() const { return FMskHoraFinal; }
    QScrollArea *scbPermissoes() const { return FScbPermissoes; }
    TComboBoxPadrao *cmbTema() const { return FCmbTema; }
    QPushButton *Botao(const QString &Nome) const;
    // Each system box with the system it was made for.
    struct TCaixaSistema
    {
        QCheckBox *Caixa;
        ISistemaPtr Sistema;
    };
    const std::vector<TCaixaSistema> &chkPermissoesSistemas() const { return FCaixas; }
    QCheckBox *chkImpressaoBoleto() const { return FChkBoleto; }

protected:
    bool TeclaPressionada(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriarControles();
    void CriarCaixasPermissoes();
    void PreencherUsuarios();
    void DisporPermissoes();
    void Recusar(const QString &Mensagem, QWidget *Foco);
    void MostrarSenhaGuardada(bool Guardada);
    QWidget *Controle(TCampoEdicao Campo) const;

    QPointer<TdmCliente> FCliente;
    TOperacaoCadastro FOperacao = opNavegacao;
    bool FSenhaAlterada = false;
    bool FPreenchendo = false;

    QToolButton *FSpbHabilitarSenhas = nullptr;
    QLabel *FSttHabilitarSenha = nullptr;
    QLineEdit *FEdtUsuario = nullptr;
    TComboBoxPadrao *FCmbUsuarios = nullptr;
    QLineEdit *FEdtSenha = nullptr;
    QLineEdit *FEdtConfirmacao = nullptr;
    QRadioButton *FRdbSim = nullptr;
    QRadioButton *FRdbNao = nullptr;
    QLineEdit *FMskData = nullptr;
    QLineEdit *FMskHoraInicial = nullptr;
    QLineEdit *FMskHoraFinal = nullptr;
    QScrollArea *FScbPermissoes = nullptr;
    QWidget *FPermissoes = nullptr;
    TComboBoxPadrao *FCmbTema = nullptr;
    std::vector<TCaixaSistema> FCaixas;
    QCheckBox *FChkBoleto = nullptr;
    std::vector<ITemaPtr> FTemas;
};
