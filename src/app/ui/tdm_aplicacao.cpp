/*
 * Builds the module the hub's windows share. It configures one archive component for the whole
 * run, the balloon hint and a focus timer. It then installs the ZIRudivi factory, creates the
 * action registry, makes it the current one and fills it. The registry is parented to this module,
 * so its actions and menus live as long as the module.
 */
#include "app/ui/tdm_aplicacao.h"

#include "network/rede.h"
#include "foundation/files/erros_arquivo.h"
#include "shell/ui/frm_info.h"
#include "shell/ui/frm_progresso.h"
#include "app/ui/registro_subsistemas.h"
#include "support/assistencia/zi_rudivi.h"

#include <QApplication>
#include <QWidget>

TdmAplicacao::TdmAplicacao(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("dmAplicacao"));

    // This single component serves every copy and restore of the run, so these settings apply to
    // all of them; its errors and progress go to the static handlers below.
    FBackupFile = std::make_unique<TBackupFile>();
    FBackupFile->SetBackupMode(bmAll);
    FBackupFile->RestoreMode = rmAll;
    FBackupFile->CompressionLevel = clFastest;
    FBackupFile->MaxSize = 0;
    FBackupFile->SetArchiveFlag = false;
    FBackupFile->RestoreFullPath = false;
    FBackupFile->SaveFileID = true;
    FBackupFile->OnError = &TdmAplicacao::BackupFileError;
    FBackupFile->OnProgress = &TdmAplicacao::BackupFileProgress;

    FBalloonHint = new TKVBalloonHint(this);
    FBalloonHint->Titulo = QStringLiteral("\"Prezado Cliente\"");

    // The timer repeats, but its handler stops it at once, so it fires once per FocarEmSeguida.
    // Calling FocarEmSeguida again within 100 ms restarts the wait.
    FTmrFoco = new QTimer(this);
    FTmrFoco->setInterval(100);
    FTmrFoco->setSingleShot(false);
    connect(FTmrFoco, &QTimer::timeout, this, &TdmAplicacao::tmrFocoTimer);

    // The catalogue, made after this module, asks for the launcher through this factory.
    InstalarZIRudivi();

    FAcoes = new TRegistroAcoes(this);
    DefinirRegistroAcoes(FAcoes);
    RegistrarAcoes();
}

TdmAplicacao::~TdmAplicacao() = default;

void TdmAplicacao::RegistrarAcoes()
{
    FAcoes->Registrar({QStringLiteral("actPrincipalMinimizar"), QStringLiteral("Principal"),
                       QStringLiteral("Minimizar"), {}, TPermissaoAcao::Nenhuma, {}, [](QWidget *dono) {
                           // An action run without an owner window does nothing.
                           if (dono)
                               dono->showMinimized();
                       }});
    FAcoes->Registrar({QStringLiteral("actPrincipalInformacao"), QStringLiteral("Principal"),
                       QStringLiteral("Informação"), QKeySequence(Qt::ALT | Qt::Key_I), TPermissaoAcao::Nenhuma, {},
                       [](QWidget *dono) {
                           TfrmInfo info(dono);
                           const TConfiguracaoRedePtr rede = ConfiguracaoRede();
                           info.EnderecoSite = rede->DadosInfo.KavelinComBr;
                           info.EnderecoSaibaMais = rede->DadosInfo.SaibaMais;
                           info.exec();
                       }});
    // Every subsystem's own actions, then the menus made of them.
    RegistrarAcoesSubsistemas(*FAcoes);
    // The menu is built after every subsystem has registered, so actions registered by subsystems,
    // such as the online service one, can be listed in it.
    FAcoes->RegistrarMenu(QStringLiteral("ppmPrincipal"),
                          {QStringLiteral("actPrincipalAtendimentoOnline"), QStringLiteral("actPrincipalInformacao")});
}

void TdmAplicacao::BackupFileError(TBackupFile *, qint32 Error, const QString &ErrString)
{
    // Both conditions must hold. Lower-casing the text lets a difference in letter case still
    // match. Any other code, or code 5 with other text, becomes a general exception.
    if (Error == 5 && ErrString.toLower().contains(QStringLiteral("tipo de arquivo inválido")))
        throw EArquivoBCKInvalido(ErrString);
    throw Exception(ErrString);
}

void TdmAplicacao::BackupFileProgress(TBackupFile *, const QString &, TPercentage Percent, bool &)
{
    // Progress with no open progress window is ignored. Continue is never changed here.
    if (TfrmProgresso *progresso = TfrmProgresso::Aberta())
        progresso->SetPosicao(Percent);
}

void TdmAplicacao::FocarEmSeguida(QWidget *controle)
{
    // The latest control wins: a second call before the timer fires replaces the first one.
    ActiveControl = controle;
    FTmrFoco->start();
}

void TdmAplicacao::tmrFocoTimer()
{
    FTmrFoco->stop();
    // By the time the timer fires, the control may be gone (the QPointer is null), disabled or
    // hidden; in those cases the focus is left alone.
    if (ActiveControl && ActiveControl->isEnabled() && ActiveControl->isVisible())
        ActiveControl->setFocus(Qt::OtherFocusReason);
}
