#include "shell/ui/janela_caixa_mensagem.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

// Zero-width break marks after path separators let a long path wrap between its folders.
// They exist on screen only: whatever is copied is the text as written.
const QChar kQuebraInvisivel(0x200B);

QString TextoQuebravel(const QString &Texto)
{
    QString quebravel;
    quebravel.reserve(Texto.size() + Texto.size() / 8);
    for (const QChar c : Texto) {
        quebravel.append(c);
        if (c == u'/' || c == u'\\')
            quebravel.append(kQuebraInvisivel);
    }
    return quebravel;
}

// The label hands a selection's line breaks over as paragraph separators.
QString SemQuebras(QString Texto)
{
    return Texto.remove(kQuebraInvisivel).replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

const char *const kEstilo = R"(
TJanelaCaixaMensagem { background: #F3F6FA; }
TJanelaCaixaMensagem QLabel { color: #16263A; }
TJanelaCaixaMensagem QScrollArea, TJanelaCaixaMensagem QScrollArea > QWidget > QWidget { background: transparent; }
TJanelaCaixaMensagem QPushButton { min-width: 80px; min-height: 24px; padding: 0 12px; border: 1px solid #0661B2;
                                   border-radius: 3px; background: white; color: #0661B2; }
TJanelaCaixaMensagem QPushButton:default { background: #0661B2; color: white; }
TJanelaCaixaMensagem QPushButton:hover { background: #E3EEF9; color: #0661B2; }
TJanelaCaixaMensagem QPushButton:default:hover { background: #0A72CC; color: white; }
TJanelaCaixaMensagem QPushButton:focus { border: 2px solid #F4A42B; }
)";

} // namespace

TJanelaCaixaMensagem::TJanelaCaixaMensagem(QWidget *Dono, const QString &Titulo, const QString &Texto,
                                           const QPixmap &Icone, const QList<Botao> &Botoes, int RespostaEscape)
    : QDialog(Dono), FTexto(Texto), FRespostaEscape(RespostaEscape)
{
    setWindowTitle(Titulo);
    setStyleSheet(QString::fromLatin1(kEstilo));
    setSizeGripEnabled(true);

    FRotulo = new QLabel;
    FRotulo->setObjectName(QStringLiteral("rotuloTexto"));
    FRotulo->setTextFormat(Qt::PlainText);
    FRotulo->setWordWrap(true);
    FRotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FRotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FRotulo->setText(TextoQuebravel(Texto));
    FRotulo->installEventFilter(this);

    // The label sits in a layout so that the scroll area follows its height for a width.
    auto *conteudo = new QWidget;
    auto *colunaTexto = new QVBoxLayout(conteudo);
    colunaTexto->setContentsMargins(0, 0, 0, 0);
    colunaTexto->addWidget(FRotulo);
    colunaTexto->addStretch();
    FRolagem = new QScrollArea;
    FRolagem->setFrameShape(QFrame::NoFrame);
    FRolagem->setWidgetResizable(true);
    FRolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FRolagem->setWidget(conteudo);

    auto *linhaTexto = new QHBoxLayout;
    linhaTexto->setSpacing(16);
    int larguraSinal = 0;
    if (!Icone.isNull()) {
        auto *sinal = new QLabel;
        sinal->setObjectName(QStringLiteral("rotuloIcone"));
        sinal->setPixmap(Icone);
        sinal->setAlignment(Qt::AlignTop);
        linhaTexto->addWidget(sinal, 0, Qt::AlignTop);
        larguraSinal = sinal->sizeHint().width() + linhaTexto->spacing();
    }
    linhaTexto->addWidget(FRolagem, 1);

    auto *linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch();
    QPushButton *primeiro = nullptr;
    for (const Botao &b : Botoes) {
        auto *botao = new QPushButton(b.Texto);
        const int resposta = b.Resposta;
        connect(botao, &QPushButton::clicked, this, [this, resposta] { done(resposta); });
        linhaBotoes->addWidget(botao);
        if (!primeiro)
            primeiro = botao;
    }
    linhaBotoes->addStretch();
    if (primeiro) {
        primeiro->setDefault(true);
        primeiro->setFocus();
    }

    auto *geral = new QVBoxLayout(this);
    geral->setContentsMargins(18, 18, 18, 14);
    geral->setSpacing(16);
    geral->addLayout(linhaTexto, 1);
    geral->addLayout(linhaBotoes);

    // The window manager cuts a title wider than the window ("KV... or"): the text is made
    // at least as wide as the title needs, with room for the title bar's buttons.
    ensurePolished(); // the style sheet's sizes count
    const QMargins margens = geral->contentsMargins();
    const QSize alemDoTexto(margens.left() + margens.right() + larguraSinal,
                            margens.top() + margens.bottom() + geral->spacing() + linhaBotoes->sizeHint().height());
    AjustarTamanho(fontMetrics().horizontalAdvance(Titulo) * 5 / 4 + 140, alemDoTexto);
}

void TJanelaCaixaMensagem::AjustarTamanho(int LarguraMinima, const QSize &AlemDoTexto)
{
    QScreen *tela = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    const int larguraMaxima = area.width() * 2 / 3;
    const int alturaMaxima = area.height() * 2 / 3;

    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;

    int larguraTexto = LarguraMinima;
    const QFontMetrics medidas(FRotulo->font());
    for (const QString &linha : FRotulo->text().split(u'\n'))
        larguraTexto = std::max(larguraTexto, medidas.horizontalAdvance(linha) + 4);
    larguraTexto = std::min(larguraTexto, larguraMaxima - AlemDoTexto.width() - barra);
    const int alturaTexto = FRotulo->heightForWidth(larguraTexto);
    const int alturaVisivel = std::min(alturaTexto, alturaMaxima - AlemDoTexto.height());
    if (alturaVisivel < alturaTexto)
        larguraTexto += barra; // the vertical scroll bar takes its width beside the text

    // The size found is where the window starts; the user may then make it larger or
    // smaller (down to a few lines, scrolling the rest).
    FRolagem->setMinimumSize(larguraTexto, alturaVisivel);
    layout()->activate();
    QSize inicial = layout()->minimumSize();
    // The parts around the text may take a few pixels more than estimated: the text gives them.
    const QSize excesso(std::max(0, inicial.width() - larguraMaxima), std::max(0, inicial.height() - alturaMaxima));
    if (!excesso.isNull()) {
        FRolagem->setMinimumSize(larguraTexto - excesso.width(), alturaVisivel - excesso.height());
        layout()->activate();
        inicial = layout()->minimumSize();
    }
    FRolagem->setMinimumSize(std::min(larguraTexto, 200), std::min(alturaVisivel, medidas.lineSpacing() * 3));
    resize(inicial);
}

void TJanelaCaixaMensagem::reject() { done(FRespostaEscape); }

void TJanelaCaixaMensagem::Copiar(const QString &Trecho) { QApplication::clipboard()->setText(SemQuebras(Trecho)); }

bool TJanelaCaixaMensagem::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Objeto != FRotulo)
        return QDialog::eventFilter(Objeto, Evento);
    if (Evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(Evento)->matches(QKeySequence::Copy)) {
        Copiar(FRotulo->hasSelectedText() ? FRotulo->selectedText() : FTexto);
        return true;
    }
    if (Evento->type() == QEvent::ContextMenu) {
        QMenu menu;
        QAction *copiar = menu.addAction(QStringLiteral("Copiar"));
        copiar->setEnabled(FRotulo->hasSelectedText());
        QAction *tudo = menu.addAction(QStringLiteral("Copiar todo o texto"));
        QAction *escolhida = menu.exec(static_cast<QContextMenuEvent *>(Evento)->globalPos());
        if (escolhida == copiar)
            Copiar(FRotulo->selectedText());
        else if (escolhida == tudo)
            Copiar(FTexto);
        return true;
    }
    return QDialog::eventFilter(Objeto, Evento);
}

void TJanelaCaixaMensagem::keyPressEvent(QKeyEvent *Evento)
{
    // Ctrl+C anywhere in the box copies its whole text, as the system's boxes do.
    if (Evento->matches(QKeySequence::Copy)) {
        Copiar(FTexto);
        return;
    }
    QDialog::keyPressEvent(Evento);
}
