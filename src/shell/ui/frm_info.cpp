/*
 * A fixed-size frameless dialog made of a background picture with the version and edition labels,
 * a clickable site area and two on/off picture-button pairs on top. Links go through
 * AbrirEndereco, which prefers an opener installed with DefinirAbridorPaginaInfo and otherwise
 * gives a trimmed, non-empty address to the desktop's handler. Moving over the background hides
 * the "on" pictures, pressing on it drags the window, and Escape closes it.
 */
#include "shell/ui/frm_info.h"

#include "shell/ui/recursos.h"
#include "shell/versao_hub.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

namespace {

TAbridorPaginaInfo &Abridor()
{
    // A function-local static, so the opener exists on first use and is shared by every
    // information window.
    static TAbridorPaginaInfo abridor;
    return abridor;
}

void AbrirEndereco(const QString &endereco)
{
    // An installed opener receives the address as is, even when empty. Only the fallback trims it
    // and skips blank ones, and fromUserInput also accepts an address without a scheme.
    if (Abridor())
        Abridor()(endereco);
    else if (!endereco.trimmed().isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(endereco.trimmed()));
}

} // namespace

void DefinirAbridorPaginaInfo(TAbridorPaginaInfo Abridor_) { Abridor() = std::move(Abridor_); }

// Delegates with the hub's own version and file version.
TfrmInfo::TfrmInfo(QWidget *AOwner) : TfrmInfo(AOwner, VersaoHub(), VersaoArquivoHub()) {}

TfrmInfo::TfrmInfo(QWidget *AOwner, const TVersaoExecutavel &Versao, const QString &Edicao)
    : TFormPadrao(AOwner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("KVTrivenor"));
    setFixedSize(601, 379);
    setFont(FonteTahoma(11));

    FFundo = new TImagem(ImagemRecurso(QStringLiteral("dialogs/fundo_informacao.png")), this);
    // The background covers the whole 601x379 window and is created first, so the children made
    // later stack above it.
    FFundo->setGeometry(rect());
    connect(FFundo, &TImagem::MouseMovido, this, &TfrmInfo::EsconderOn);
    connect(FFundo, &TImagem::Pressionado, this, [this](QMouseEvent *e) { ArrastarJanela(this, e); });

    QPalette branco;
    branco.setColor(QPalette::WindowText, Qt::white);
    FVersao = new QLabel(QStringLiteral("%1.%2").arg(Versao.Major).arg(Versao.Minor), this);
    FVersao->move(115, 113);
    FEdicao = new QLabel(Edicao, this);
    FEdicao->move(259, 113);
    for (QLabel *rotulo : {FVersao, FEdicao}) {
        rotulo->setFont(FonteTahoma(15, true));
        rotulo->setPalette(branco);
        rotulo->adjustSize();
        // The labels let mouse events through, so a press on them still reaches the background and
        // drags the window.
        rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    FSite = new TImagem(this);
    FSite->setGeometry(448, 104, 121, 33);
    FSite->setCursor(Qt::PointingHandCursor);
    connect(FSite, &TImagem::Clicado, this, [this] { AbrirEndereco(EnderecoSite); });

    FFechar = CriarParBotao(this, QRect(557, 13, 31, 28), QStringLiteral("dialogs/info_fechar_off.png"),
                            QStringLiteral("dialogs/info_fechar_on.png"));
    connect(FFechar.On, &TImagem::Clicado, this, &QDialog::reject);

    FSaibaMais = CriarParBotao(this, QRect(48, 311, 134, 48), QStringLiteral("dialogs/saiba_mais_off.png"),
                               QStringLiteral("dialogs/saiba_mais_on.png"));
    // Both pictures of the pair open the page, so a click works whichever of them is showing.
    for (TImagem *imagem : {FSaibaMais.Off, FSaibaMais.On}) {
        imagem->setCursor(Qt::PointingHandCursor);
        connect(imagem, &TImagem::Clicado, this, [this] { AbrirEndereco(EnderecoSaibaMais); });
    }

    // Centres on the owner's top-level frame. E.g. a frame centred at (500,400) with this window's
    // rect centre at (300,189) puts the top-left at (200,211).
    if (AOwner) {
        const QRect dono = AOwner->window()->frameGeometry();
        move(dono.center() - rect().center());
    }
}

void TfrmInfo::EsconderOn()
{
    FFechar.On->hide();
    FSaibaMais.On->hide();
}

bool TfrmInfo::TeclaPressionada(QKeyEvent *evento)
{
    // Escape closes the window here, where TratarTeclaPadrao would move focus back; every other
    // key gets the shared handling.
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TratarTeclaPadrao(evento);
}
