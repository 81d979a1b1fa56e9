/*
 * Builds the application's modal message box and installs it as the model code's message-box hook.
 * The installed hook passes whichever widget is modal at call time as owner to
 * MostrarCaixaMensagemQt. That function turns the button set into labelled choices with their
 * answer codes, draws a round sign for the icon and runs TJanelaCaixaMensagem modally, returning
 * its exec result.
 */
#include "shell/ui/caixa_mensagem.h"

#include "foundation/text/texto_externo.h"
#include "foundation/ui_hooks.h"

#include "shell/ui/janela_caixa_mensagem.h"
#include "shell/ui/recursos.h"
#include "shell/ui/titulo_aplicacao.h"

#include <QApplication>
#include <QPainter>

namespace {

// The kit's colours: the hub's blue, its amber and a red for failures.
const QColor kAzul(0x06, 0x61, 0xB2);
const QColor kAmbar(0xF4, 0xA4, 0x2B);
const QColor kVermelho(0xC6, 0x28, 0x28);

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
    // No sign at all: a null pixmap is returned before anything is painted, so the box shows no
    // picture.
    case ui_hooks::Icone::Nenhum:
        return {};
    }
    // The 40x40 pixmap starts transparent, so only the circle and the glyph show. The circle is
    // inset one pixel (38x38 at 1,1) so its antialiased edge stays inside the pixmap. The white
    // glyph is centred over the whole square.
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

int Mostrar(const QString &texto, const QString &titulo, ui_hooks::Icone icone, ui_hooks::Botoes botoes)
{
    // When no modal widget is active, activeModalWidget returns null and null is passed as the
    // owner.
    return MostrarCaixaMensagemQt(QApplication::activeModalWidget(), texto, titulo, icone, botoes);
}

} // namespace

int MostrarCaixaMensagemQt(QWidget *dono, const QString &texto, const QString &titulo, ui_hooks::Icone icone,
                           ui_hooks::Botoes botoes)
{
    // A title of only spaces counts as blank because the test trims it; a non-blank title is
    // passed untrimmed.
    const QString tituloCaixa = titulo.trimmed().isEmpty() ? TituloAplicacao() : titulo;
    QList<TJanelaCaixaMensagem::Botao> escolhas;
    // Each button set becomes buttons in display order, each paired with the code exec returns
    // when it is chosen; e.g. SimNao gives "Sim" (RespostaSim) then "Não" (RespostaNao).
    switch (botoes) {
    case ui_hooks::Botoes::Ok:
        escolhas = {{QStringLiteral("OK"), ui_hooks::RespostaOk}};
        break;
    case ui_hooks::Botoes::OkCancelar:
        escolhas = {{QStringLiteral("OK"), ui_hooks::RespostaOk}, {QStringLiteral("Cancelar"), ui_hooks::RespostaCancelar}};
        break;
    case ui_hooks::Botoes::SimNao:
        escolhas = {{QStringLiteral("Sim"), ui_hooks::RespostaSim}, {QStringLiteral("Não"), ui_hooks::RespostaNao}};
        break;
    }
    // The text is passed through TextoExternoSeguro before it is displayed. The last argument is
    // derived from the same button set by ui_hooks::RespostaRecusada.
    TJanelaCaixaMensagem caixa(dono, tituloCaixa, TextoExternoSeguro(texto), IconeKit(icone), escolhas,
                               ui_hooks::RespostaRecusada(botoes));
    // Blocks in a nested event loop until the box closes; its code goes back unchanged to the
    // hook's caller.
    return caixa.exec();
}

// The installed function picks its owner on each call, not once at installation.
void InstalarCaixaMensagemAplicacao() { ui_hooks::DefinirCaixaMensagem(&Mostrar); }
