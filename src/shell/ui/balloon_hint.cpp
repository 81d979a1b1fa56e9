/*
 * Draws and manages balloon hints. TJanelaBalao is a frameless tool-tip window that sizes itself
 * from its wrapped title and text and paints a rounded box with a tail. TKVBalloonHint keeps at
 * most one such window open, points its tail at a control, closes it on a timer, and opens it on
 * hover for controls registered through Associar.
 */
#include "shell/ui/balloon_hint.h"

#include "shell/ui/recursos.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTimer>

namespace {
// Layout sizes in pixels: maximum balloon width, inner margin, tail height and icon size.
const int kLarguraMaxima = 300;
const int kMargem = 10;
const int kCauda = 12;
const int kIcone = 20;
const QColor kBorda(0x0A, 0x4A, 0x8F);
const QColor kFundoCima(0xFF, 0xFF, 0xFF);
const QColor kFundoBaixo(0xDD, 0xEB, 0xF8);
const QColor kTitulo(0x0B, 0x2D, 0x5C);
const QColor kTexto(0x16, 0x26, 0x3A);
} // namespace

TJanelaBalao::TJanelaBalao(const QString &titulo, const QString &texto, TBalloonIconKind icone, QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), FTitulo(titulo), FTexto(texto), FIcone(icone)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(FonteTahoma(11));
    // The window is the box plus the tail's height, so the tail can be drawn above or below the
    // box.
    const QSize caixa = TamanhoCaixa();
    resize(caixa.width(), caixa.height() + kCauda);
}

QSize TJanelaBalao::TamanhoCaixa() const
{
    const QFont negrito = FonteTahoma(11, true);
    // Wrap width for the text: 300 minus two 10-pixel margins, minus 26 more with an icon, giving
    // 254 with an icon and 280 without.
    const int texto = kLarguraMaxima - 2 * kMargem - (FIcone == ikNone ? 0 : kIcone + 6);
    const QRect rTitulo = QFontMetrics(negrito).boundingRect(QRect(0, 0, texto, 1000), Qt::TextWordWrap, FTitulo);
    const QRect rTexto = fontMetrics().boundingRect(QRect(0, 0, texto, 1000), Qt::TextWordWrap, FTexto);
    // Bold is synthesised from the regular face, a little wider than measured.
    const int largura = std::max(rTitulo.width() + rTitulo.width() / 10, rTexto.width()) + 2 * kMargem + 4 +
                        (FIcone == ikNone ? 0 : kIcone + 6);
    // Height is title plus a 4-pixel gap plus text, at least the icon's 20, plus both margins;
    // width is at least 160.
    const int altura = std::max(rTitulo.height() + 4 + rTexto.height(), kIcone) + 2 * kMargem;
    return {std::max(largura, 160), altura};
}

void TJanelaBalao::Apontar(const QPoint &ponta, bool acima)
{
    FAcima = acima;
    // The tip lands 24 pixels from the window's left edge, where paintEvent draws the tail's
    // point; above, the window's bottom sits on the tip.
    const int x = ponta.x() - 24;
    move(x, acima ? ponta.y() - height() : ponta.y());
    update();
}

void TJanelaBalao::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box fills the part of the window away from the tail; half-pixel offsets put the 1-pixel
    // border on pixel centres.
    const QRectF caixa = FAcima ? QRectF(0.5, 0.5, width() - 1, height() - kCauda - 1)
                                : QRectF(0.5, kCauda + 0.5, width() - 1, height() - kCauda - 1);
    QPainterPath forma;
    forma.addRoundedRect(caixa, 8, 8);
    QPainterPath cauda;
    if (FAcima) {
        cauda.moveTo(16, caixa.bottom() - 1);
        cauda.lineTo(24, height() - 0.5);
        cauda.lineTo(34, caixa.bottom() - 1);
    } else {
        cauda.moveTo(16, caixa.top() + 1);
        cauda.lineTo(24, 0.5);
        cauda.lineTo(34, caixa.top() + 1);
    }
    cauda.closeSubpath();
    forma = forma.united(cauda);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, kFundoCima);
    fundo.setColorAt(1, kFundoBaixo);
    p.setPen(QPen(kBorda, 1));
    p.setBrush(fundo);
    p.drawPath(forma);

    int esquerda = int(caixa.left()) + kMargem;
    const int topo = int(caixa.top()) + kMargem;
    QStyle::StandardPixmap padrao = QStyle::SP_MessageBoxInformation;
    switch (FIcone) {
    case ikWarning:
        padrao = QStyle::SP_MessageBoxWarning;
        break;
    case ikError:
        padrao = QStyle::SP_MessageBoxCritical;
        break;
    case ikQuestion:
        padrao = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        break;
    }
    if (FIcone != ikNone) {
        p.drawPixmap(esquerda, topo, style()->standardIcon(padrao).pixmap(kIcone, kIcone));
        esquerda += kIcone + 6;
    }
    // The text width runs from after the icon to the box's right margin.
    const int largura = int(caixa.right()) - kMargem - esquerda;
    const QFont negrito = FonteTahoma(11, true);
    p.setFont(negrito);
    p.setPen(kTitulo);
    const QRect rTitulo = p.boundingRect(QRect(esquerda, topo, largura, 1000), Qt::TextWordWrap, FTitulo);
    p.drawText(rTitulo, Qt::TextWordWrap, FTitulo);
    p.setFont(font());
    p.setPen(kTexto);
    p.drawText(QRect(esquerda, rTitulo.bottom() + 4, largura, 1000), Qt::TextWordWrap, FTexto);
}

TKVBalloonHint::TKVBalloonHint(QObject *parent) : QObject(parent)
{
    FTempo = new QTimer(this);
    FTempo->setSingleShot(true);
    connect(FTempo, &QTimer::timeout, this, &TKVBalloonHint::CancelHint);
}

TKVBalloonHint::~TKVBalloonHint() { CancelHint(); }

void TKVBalloonHint::ActivateHint(QWidget *controle, const QString &titulo, const QString &texto, int tempoVisivel,
                                  TBalloonIconKind icone, TBalloonPosition posicao)
{
    // Any balloon already shown is closed first, so this component keeps at most one open.
    CancelHint();
    if (!controle)
        return;
    FBalao = new TJanelaBalao(titulo, texto, icone);
    // Upper right: the tail comes down onto the control's top edge; lower right: it rises
    // from under the control's bottom edge.
    const int x = controle->width() - std::min(controle->width() / 2, 24);
    // x is 24 pixels left of the control's right edge, or its middle when narrower than 48: a
    // 30-pixel control gives 30 - 15 = 15.
    if (posicao == bpUpperRight)
        FBalao->Apontar(controle->mapToGlobal(QPoint(x, 2)), true);
    else
        FBalao->Apontar(controle->mapToGlobal(QPoint(x, controle->height() - 2)), false);
    FBalao->show();
    // A zero or negative time leaves the balloon up until it is cancelled or clicked.
    if (tempoVisivel > 0)
        FTempo->start(tempoVisivel);
}

void TKVBalloonHint::CancelHint()
{
    FTempo->stop();
    // The window deletes itself on close; the QPointer is null if it is already gone, for example
    // after a click closed it.
    if (FBalao)
        FBalao->close();
    FBalao = nullptr;
}

void TKVBalloonHint::Associar(QWidget *controle, const QString &texto)
{
    // The text is kept as a dynamic property, which eventFilter uses both to recognise registered
    // controls and to fetch the text.
    controle->setProperty("kvTextoBalao", texto);
    controle->installEventFilter(this);
}

bool TKVBalloonHint::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *controle = qobject_cast<QWidget *>(objeto);
    if (controle && controle->property("kvTextoBalao").isValid()) {
        // Entering shows the balloon below the control for 60 seconds; leaving, hiding or clicking
        // the control closes it.
        if (evento->type() == QEvent::Enter)
            ActivateHint(controle, Titulo, controle->property("kvTextoBalao").toString(), 60000, ikInformation,
                         bpLowerRight);
        else if (evento->type() == QEvent::Leave || evento->type() == QEvent::Hide ||
                 evento->type() == QEvent::MouseButtonPress)
            CancelHint();
    }
    return QObject::eventFilter(objeto, evento);
}

void TBalloonHint::SetDefaultMsgBalloonHint(const QStringList &linhas)
{
    if (linhas.join(QLatin1Char('\n')) != FDefaultMsgBalloonHint.join(QLatin1Char('\n')))
        FDefaultMsgBalloonHint = linhas;
}

QString TBalloonHint::Texto() const { return FDefaultMsgBalloonHint.join(QLatin1Char('\n')).trimmed(); }
