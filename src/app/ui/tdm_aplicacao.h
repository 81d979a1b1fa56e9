#pragma once
// The application data module: what the hub's windows share. The shared archive component
// and its error mapping, the balloon hint, the focus timer, the popup menus and the
// registry of the named actions, in which every subsystem registers its own.

#include "foundation/archive/backup_file.h"
#include "shell/ui/balloon_hint.h"
#include "shell/ui/registro_acoes.h"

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


    // The control the focus timer focuses.
    QPointer<QWidget> ActiveControl;
    // The supplier's name the remote assistance tool is given.
    static inline const QString kFornecedor = QStringLiteral("Kavelin Dizazuda Rezorodarido");
    QString FFornecedor = kFornecedor;

    TBackupFile *BackupFile() const { return FBackupFile.get(); }
    TKVBalloonHint *BalloonHint() const { return FBalloonHint; }
    QTimer *tmrFoco() const { return FTmrFoco; }
    // Online service and information (those of them that are registered).
    QMenu *ppmPrincipal() const { return FAcoes->Menu(QStringLiteral("ppmPrincipal")); }
    // The registered actions, by name ("actPrincipalInformacao"), or nothing.
    QAction *Acao(const QString &nome) const { return FAcoes->Acao(nome); }
    // The registry of the actions; also the parent of every action.
    TRegistroAcoes *aclPrincipal() const { return FAcoes; }

    // Error event of BackupFile: code 5 with "tipo de arquivo inválido" is an invalid
    // archive, everything else a general failure; both carry the component's text.
    static void BackupFileError(TBackupFile *Sender, qint32 Error, const QString &ErrString);
    // Progress event of BackupFile: moves the open progress window, when there is one.
    static void BackupFileProgress(TBackupFile *Sender, const QString &Filename, TPercentage Percent, bool &Continue);

    // Focuses ActiveControl 100 ms later.
    void FocarEmSeguida(QWidget *controle);
    void tmrFocoTimer();

    // The window the actions open their windows over (the main window; start-up sets it).
    void DefinirJanelaPrincipal(QWidget *Janela) { FAcoes->JanelaPrincipal = Janela; }
    QWidget *JanelaPrincipal() const { return FAcoes->JanelaPrincipal; }

private:
    void RegistrarAcoes();

    std::unique_ptr<TBackupFile> FBackupFile;
    TKVBalloonHint *FBalloonHint = nullptr;
    QTimer *FTmrFoco = nullptr;
    TRegistroAcoes *FAcoes = nullptr;
};
