#pragma once
// The application data module: what the hub's windows share. The shared archive component
// and its error mapping, the balloon hint, the focus timer, the popup menus and the
// action lists.

#include "foundation/archive/backup_file.h"
#include "shell/ui/balloon_hint.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class TdmAplicacao : public QObject
{
    Q_OBJECT
public:
    explicit TdmAplicacao(QObject *AOwner = nullptr);
    ~TdmAplicacao() override;

    // The module created by start-up, or nothing.
    static TdmAplicacao *Instancia();

    // The control the focus timer focuses.
    QPointer<QWidget> ActiveControl;
    QString FFornecedor;

    TBackupFile *BackupFile() const { return FBackupFile.get(); }
    TKVBalloonHint *BalloonHint() const { return FBalloonHint; }
    QTimer *tmrFoco() const { return FTmrFoco; }
    QMenu *ppmPrincipal() const { return FPpmPrincipal.get(); }
    // The main actions that exist so far, by name ("actPrincipalInformacao"), or nothing.
    QAction *Acao(const QString &nome) const;
    QObject *aclPrincipal() const { return FAclPrincipal; }
    // The login window's commands ("actLoginConfirmar", "actLoginCancelar", "actLoginExibir",
    // "actLoginOcultar") with their captions and shortcuts; the login window connects what
    // they do while it is open.
    QAction *AcaoLogin(const QString &nome) const;
    QObject *aclLogin() const { return FAclLogin; }
    // Confirm, cancel, show, hide and information.
    QMenu *ppmLogin() const { return FPpmLogin.get(); }

    // Error event of BackupFile: code 5 with "tipo de arquivo inválido" is an invalid
    // archive, everything else a general failure; both carry the component's text.
    static void BackupFileError(TBackupFile *Sender, qint32 Error, const QString &ErrString);
    // Progress event of BackupFile: moves the open progress window, when there is one.
    static void BackupFileProgress(TBackupFile *Sender, const QString &Filename, TPercentage Percent, bool &Continue);

    // Focuses ActiveControl 100 ms later.
    void FocarEmSeguida(QWidget *controle);
    void tmrFocoTimer();

    // The window the actions open their windows over (the main window, once it exists).
    QPointer<QWidget> JanelaPrincipal;

private:
    void CriarAcoes();

    std::unique_ptr<TBackupFile> FBackupFile;
    TKVBalloonHint *FBalloonHint = nullptr;
    QTimer *FTmrFoco = nullptr;
    QObject *FAclPrincipal = nullptr;
    std::unique_ptr<QMenu> FPpmPrincipal;
    QObject *FAclLogin = nullptr;
    std::unique_ptr<QMenu> FPpmLogin;
};
