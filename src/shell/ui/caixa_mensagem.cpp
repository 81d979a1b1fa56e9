#include "shell/ui/caixa_mensagem.h"

#include "foundation/text/texto_externo.h"
#include "foundation/ui_hooks.h"

#include "shell/ui/recursos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

// The kit's colours: the hub's blue, its amber and a red for failures.
const QColor kAzul(0x06, 0x61, 0xB2);
const QColor kAmbar(0xF4, 0xA4, 0x2B);
const QColor kVermelho(0xC6, 0x28, 0x28);

const char *const kEstiloCaixa = R"(
QMessageBox { background: #F3F6FA; }
QMessageBox QLabel { color: #16263A; }
QMessageBox QPushButton { min-width: 80px; min-height: 24px; padding: 0 12px; border: 1px solid #0661B2;
                          border-radius: 3px; background: white; color: #0661B2; }
QMessageBox QPushButton:default { background: #0661B2; color: white; }
QMessageBox QPushButton:hover { background: #E3EEF9; color: #0661B2; }
QMessageBox QPushButton:default:hover { background: #0A72CC; color: white; }
QMessageBox QPushButton:focus { border: 2px solid #F4A42B; }
)";

// A flat round sign in the kit's colours instead of the style's old bitmaps.
QPixmap IconeKit(ui_hooks::Icone icone)
{
    QColor cor;
    QString sinal;
    switch (icone) {
    case ui_hooks::Icone::Erro:
        cor = kVermelho;
        sinal = QStringLiteral("×");
        break;
    case ui_hooks::Icone::Alerta:
        cor = kAmbar;
        sinal = QStringLiteral("!");
        break;
    case ui_hooks::Icone::Informacao:
        cor = kAzul;
        sinal = QStringLiteral("i");
        break;
    case ui_hooks::Icone::Pergunta:
        cor = kAzul;
        sinal = QStringLiteral("?");
        break;
    case ui_hooks::Icone::Nenhum:
        return {};
    }
    constexpr int lado = 40;
    QPixmap figura(lado, lado);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(cor);
    pintor.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    pintor.setPen(Qt::white);
    pintor.setFont(FonteTahoma(26, true));
    pintor.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, sinal);
    return figura;
}

QMessageBox::Icon IconeQt(ui_hooks::Icone icone)
{
    switch (icone) {
    case ui_hooks::Icone::Erro:
        return QMessageBox::Critical;
    case ui_hooks::Icone::Alerta:
        return QMessageBox::Warning;
    case ui_hooks::Icone::Informacao:
        return QMessageBox::Information;
    case ui_hooks::Icone::Pergunta:
        return QMessageBox::Question;
    case ui_hooks::Icone::Nenhum:
        break;
    }
    return QMessageBox::NoIcon;
}

int Mostrar(const QString &texto, const QString &titulo, ui_hooks::Icone icone, ui_hooks::Botoes botoes)
{
    return MostrarCaixaMensagemQt(QApplication::activeModalWidget(), texto, titulo, icone, botoes);
}

} // namespace

int MostrarCaixaMensagemQt(QWidget *dono, const QString &texto, const QString &titulo, ui_hooks::Icone icone,
                           ui_hooks::Botoes botoes)
{
    const QString tituloCaixa = titulo.trimmed().isEmpty() ? QApplication::applicationDisplayName() : titulo;
    QMessageBox caixa(IconeQt(icone), tituloCaixa, TextoExternoSeguro(texto),
                      QMessageBox::NoButton, dono);
    caixa.setStyleSheet(QString::fromLatin1(kEstiloCaixa));
    if (icone != ui_hooks::Icone::Nenhum)
        caixa.setIconPixmap(IconeKit(icone));
    // The window manager cuts a title wider than the window ("KV... or"): the text is made
    // at least as wide as the title needs, with room for the title bar's buttons.
    const QFontMetrics medidas(caixa.font());
    const int larguraTitulo = medidas.horizontalAdvance(tituloCaixa) * 5 / 4 + 140;
    caixa.setStyleSheet(caixa.styleSheet() +
                        QStringLiteral("QMessageBox QLabel#qt_msgbox_label { min-width: %1px; }").arg(larguraTitulo));
    switch (botoes) {
    case ui_hooks::Botoes::Ok:
        caixa.setStandardButtons(QMessageBox::Ok);
        break;
    case ui_hooks::Botoes::OkCancelar:
        caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        break;
    case ui_hooks::Botoes::SimNao:
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
        caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
        break;
    }
    switch (caixa.exec()) {
    case QMessageBox::Ok:
        return ui_hooks::RespostaOk;
    case QMessageBox::Yes:
        return ui_hooks::RespostaSim;
    case QMessageBox::No:
        return ui_hooks::RespostaNao;
    default:
        return ui_hooks::RespostaCancelar;
    }
}

void InstalarCaixaMensagemAplicacao() { ui_hooks::DefinirCaixaMensagem(&Mostrar); }
