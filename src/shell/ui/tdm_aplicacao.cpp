/*
 * Builds the shared application module: the archive component with its error and progress
 * handlers, the balloon hint, the focus timer, and the main and login actions and menus. Actions
 * are plain children of two holder QObjects and are found again by name among direct children. The
 * latest constructed module is the one Instancia returns.
 */
#include "shell/ui/tdm_aplicacao.h"

#include "foundation/files/erros_arquivo.h"
#include "shell/ui/frm_info.h"
#include "shell/ui/frm_progresso.h"

#include <QApplication>
#include <QWidget>

namespace {
// Set by each constructor; the destructor clears it only while it still points to that instance.
TdmAplicacao *g_dmAplicacao = nullptr;
}

TdmAplicacao *TdmAplicacao::Instancia() { return g_dmAplicacao; }

TdmAplicacao::TdmAplicacao(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("dmAplicacao"));
    g_dmAplicacao = this;

    FBackupFile = std::make_unique<TBackupFile>();
    FBackupFile->SetBackupMode(bmAll);
    FBackupFile->RestoreMode = rmAll;
    FBackupFile->CompressionLevel = clFastest;
    FBackupFile->MaxSize = 0;
    FBackupFile->SetArchiveFlag = false;
    FBackupFile->RestoreFullPath = false;
    FBackupFile->SaveFileID = true;
    // Static functions, so the handlers use the module through globals such as the open progress
    // window, not through this.
    FBackupFile->OnError = &TdmAplicacao::BackupFileError;
    FBackupFile->OnProgress = &TdmAplicacao::BackupFileProgress;

    FBalloonHint = new TKVBalloonHint(this);
    FBalloonHint->Titulo = QStringLiteral("\"Prezado Cliente\"");
    FFornecedor = QStringLiteral("Kavelin Dizazuda Rezorodarido");

    FTmrFoco = new QTimer(this);
    // The timer repeats, but tmrFocoTimer stops it on its first timeout, so it fires once per
    // start.
    FTmrFoco->setInterval(100);
    FTmrFoco->setSingleShot(false);
    connect(FTmrFoco, &QTimer::timeout, this, &TdmAplicacao::tmrFocoTimer);

    CriarAcoes();
}

TdmAplicacao::~TdmAplicacao()
{
    if (g_dmAplicacao == this)
        g_dmAplicacao = nullptr;
}

void TdmAplicacao::CriarAcoes()
{
    FAclPrincipal = new QObject(this);
    FAclPrincipal->setObjectName(QStringLiteral("aclPrincipal"));

    // Actions are parented to FAclPrincipal, so Acao finds them with a direct-children search.
    auto *minimizar = new QAction(QStringLiteral("Minimizar"), FAclPrincipal);
    minimizar->setObjectName(QStringLiteral("actPrincipalMinimizar"));
    minimizar->setProperty("Categoria", QStringLiteral("Principal"));
    connect(minimizar, &QAction::triggered, this, [this] {
        // The main window may not exist yet; without it, minimizing does nothing.
        if (JanelaPrincipal)
            JanelaPrincipal->showMinimized();
    });

    auto *informacao = new QAction(QStringLiteral("Informação"), FAclPrincipal);
    informacao->setObjectName(QStringLiteral("actPrincipalInformacao"));
    informacao->setProperty("Categoria", QStringLiteral("Principal"));
    informacao->setShortcut(QKeySequence(Qt::ALT | Qt::Key_I));
    connect(informacao, &QAction::triggered, this, [this] {
        // Built on the stack and run modally, so the info window is destroyed when it closes.
        TfrmInfo info(JanelaPrincipal);
        info.exec();
    });

    // The online service joins this menu with the customer record.
    FPpmPrincipal = std::make_unique<QMenu>();
    FPpmPrincipal->setObjectName(QStringLiteral("ppmPrincipal"));
    FPpmPrincipal->addAction(informacao);

    FAclLogin = new QObject(this);
    FAclLogin->setObjectName(QStringLiteral("aclLogin"));
    FPpmLogin = std::make_unique<QMenu>();
    FPpmLogin->setObjectName(QStringLiteral("ppmLogin"));
    const struct
    {
        const char *nome;
        QString legenda;
        Qt::Key tecla;
    } login[] = {
        {"actLoginConfirmar", QStringLiteral("&Confirmar"), Qt::Key_C},
        {"actLoginCancelar", QStringLiteral("C&ancelar"), Qt::Key_A},
        {"actLoginExibir", QStringLiteral("&Exibir"), Qt::Key_E},
        {"actLoginOcultar", QStringLiteral("&Ocultar"), Qt::Key_O},
    };
    // Each login action gets Alt plus its letter, and no triggered handler is connected here.
    for (const auto &a : login) {
        auto *acao = new QAction(a.legenda, FAclLogin);
        acao->setObjectName(QString::fromLatin1(a.nome));
        acao->setProperty("Categoria", QStringLiteral("Login"));
        acao->setShortcut(QKeySequence(Qt::ALT | a.tecla));
        FPpmLogin->addAction(acao);
    }
    // The same information action appears in both the main and the login menu.
    FPpmLogin->addAction(informacao);
}

QAction *TdmAplicacao::AcaoLogin(const QString &nome) const
{
    return FAclLogin->findChild<QAction *>(nome, Qt::FindDirectChildrenOnly);
}

QAction *TdmAplicacao::Acao(const QString &nome) const
{
    return FAclPrincipal->findChild<QAction *>(nome, Qt::FindDirectChildrenOnly);
}

void TdmAplicacao::BackupFileError(TBackupFile *, qint32 Error, const QString &ErrString)
{
    // The text is lowercased before the match, so the phrase is found in any case. Both paths
    // throw out of the component's error event with its text.
    if (Error == 5 && ErrString.toLower().contains(QStringLiteral("tipo de arquivo inválido")))
        throw EArquivoBCKInvalido(ErrString);
    throw Exception(ErrString);
}

void TdmAplicacao::BackupFileProgress(TBackupFile *, const QString &, TPercentage Percent, bool &)
{
    // Without an open progress window the percentage is ignored.
    if (TfrmProgresso *progresso = TfrmProgresso::Aberta())
        progresso->SetPosicao(Percent);
}

void TdmAplicacao::FocarEmSeguida(QWidget *controle)
{
    ActiveControl = controle;
    // start() restarts a running timer, so calls within 100 ms push the focus later and only the
    // last control gets it.
    FTmrFoco->start();
}

void TdmAplicacao::tmrFocoTimer()
{
    FTmrFoco->stop();
    // The QPointer turns null if the control was deleted, and a disabled or hidden control is
    // skipped.
    if (ActiveControl && ActiveControl->isEnabled() && ActiveControl->isVisible())
        ActiveControl->setFocus(Qt::OtherFocusReason);
}
