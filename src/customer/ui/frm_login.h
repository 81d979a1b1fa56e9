#pragma once
// The login window: a borderless artwork window where the hub user picks the working date,
// the user name and types the password. Its commands are the application module's login
// actions, so they work from the pictures, the popup menu and their shortcuts alike.

#include "shell/ui/form_padrao.h"
#include "shell/ui/imagem.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

class QComboBox;
class QLineEdit;
class TRegistroAcoes;
class TdmCliente;

class TfrmLogin : public TFormPadrao
{
    Q_OBJECT
public:
    // `Acoes` gives the login actions and the popup menu, `Cliente` the working date and
    // the user dataset; `JanelaPrincipal` (the owner) follows this window when it is dragged.
    TfrmLogin(TRegistroAcoes *Acoes, TdmCliente *Cliente, QWidget *JanelaPrincipal = nullptr);
    ~TfrmLogin() override;

    // The hint of the information pictures (the main window copies it).
    static QString DicaInformacao();

    // The commands behind the login actions.
    void Confirmar();
    void Cancelar();
    void ExibirSenha();
    void OcultarSenha();

    bool FocoInicial() const { return FFocoInicial; }
    // The clock the login checks use (tests fix it).
    std::function<QDateTime()> Relogio = [] { return QDateTime::currentDateTime(); };

    // The parts, for tests and screenshots.
    TImagem *imgLogin() const { return FImgLogin; }
    TImagem *imgAcesso() const { return FImgAcesso; }
    const TParBotao &BotaoConfirmar() const { return FConfirmar; }
    const TParBotao &BotaoCancelar() const { return FCancelar; }
    const TParBotao &BotaoInformacao() const { return FInformacao; }
    const TParBotao &BotaoMinimizar() const { return FMinimizar; }
    const TParBotao &BotaoFechar() const { return FFechar; }
    TImagem *imgSenhaExibir() const { return FImgSenhaExibir; }
    TImagem *imgSenhaOcultar() const { return FImgSenhaOcultar; }
    QLineEdit *dbeData() const { return FDbeData; }
    QComboBox *cmbUsuario() const { return FCmbUsuario; }
    QLineEdit *edtSenha() const { return FEdtSenha; }

protected:
    bool TeclaPressionada(QKeyEvent *evento) override;
    // Sees the date field lose the focus (the form filters every control of the window).
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool event(QEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;
    // The pointer left the window: no button stays lit.
    void leaveEvent(QEvent *evento) override;

private:
    void CriarControles();
    void LigarAcoes();
    void ExecutarAcao(const QString &nome, const std::function<void()> &semAcao);
    void EsconderOn();
    void MostrarData();
    void GravarData();
    QString TextoData() const;
    int ExibirMensagem(const QString &texto);

    QPointer<TRegistroAcoes> FAcoes;
    QPointer<TdmCliente> FCliente;
    QPointer<QWidget> FJanelaPrincipal;
    bool FFocoInicial = true;
    bool FDataAlterada = false;
    bool FGravandoData = false;

    TImagem *FImgLogin = nullptr;
    TImagem *FImgAcesso = nullptr;
    TParBotao FConfirmar, FCancelar, FInformacao, FMinimizar, FFechar;
    TImagem *FImgSenhaExibir = nullptr;
    TImagem *FImgSenhaOcultar = nullptr;
    QLineEdit *FDbeData = nullptr;
    QComboBox *FCmbUsuario = nullptr;
    QLineEdit *FEdtSenha = nullptr;
};
