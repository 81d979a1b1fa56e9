/*
 * Fills the window's lower area. Carregar first tries the message valid at the reference date and
 * current time, and otherwise shows the user's theme picture of the day; any exception is recorded
 * in FRegistro rather than thrown. Each message line becomes a plain-text label placed by its own
 * positioning and tagged with its line position. A left click on a label that has a link goes
 * through eventFilter to AbrirLinkLinha. That method looks the message up again by FMomento,
 * checks the link again and passes it to AbrirLink. Labels are replaced on every MostrarMensagem.
 */
#include "app/ui/area_mensagem_tema.h"

#include "customer/usuarios.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/text/texto_externo.h"
#include "network/web/abrir_pagina.h"
#include "shell/ui/imagem.h"
#include "themes/leitura_pacote.h"
#include "themes/mensagens.h"
#include "themes/temas.h"

#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace {

// Property name under which each label keeps its line position; eventFilter reads it back.
const char *const kIndiceLinha = "indiceLinha";

// Before login there is no working date: today stands for it.
QDate DataReferencia()
{
    const QDate data = DataTrabalho();
    return data.isValid() ? data : QDate::currentDate();
}

} // namespace

TAreaMensagemTema::TAreaMensagemTema(QWidget *Janela, TImagem *Imagem)
    : QObject(Janela), FJanela(Janela), FImagem(Imagem)
{
    AbrirLink = [](const QString &link) { AbrirPaginaNoNavegador(link); };
    FImagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TAreaMensagemTema::Carregar()
{
    try {
        if (!MostrarMensagem())
            MostrarTema();
        // The failure record is cleared only after both steps finished without an exception.
        FRegistro.Limpar();
    } catch (...) {
        FRegistro.Registrar(QStringLiteral("Área de mensagens e temas"), std::current_exception());
    }
}

void TAreaMensagemTema::LimparRotulos()
{
    for (QLabel *rotulo : FRotulos) {
        rotulo->hide();
        // The label is hidden at once and deleted only when control returns to the event loop.
        rotulo->deleteLater();
    }
    FRotulos.clear();
}

bool TAreaMensagemTema::MostrarMensagem()
{
    LimparRotulos();
    const TMensagensPtr mensagens = Mensagens();
    if (!mensagens)
        return false;
    // A package that fails keeps the messages read before (logged once by the list).
    mensagens->Recarregar();
    // Kept so that a later click looks up the same message the labels came from.
    FMomento = DataHoraMensagem(DataReferencia(), QTime::currentTime());
    const IMensagemPtr mensagem = mensagens->PorDataHora(FMomento);
    if (!mensagem)
        return false;
    MostrarImagem(mensagem->Imagem());
    const TLinhasTextoMensagem linhas = mensagem->Texto();
    // A null line gets no label, but i still counts it, so a label's index matches its position in
    // Texto(), as AbrirLinkLinha expects.
    for (int i = 0; i < int(linhas.size()); ++i)
        if (linhas[i])
            FRotulos.push_back(CriarRotulo(*linhas[i], i));
    return true;
}

void TAreaMensagemTema::MostrarTema()
{
    IImagemTemaPtr imagem;
    if (const IUsuarioPtr usuario = UsuarioAtual()) {
        ProvedorTemas().Recarregar();
        if (const ITemaPtr tema = usuario->Tema())
            if (const IEventoTemaPtr hoje = tema->Hoje(DataReferencia()))
                imagem = hoje->Imagem();
    }
    // With no logged-in user, no theme or no event today, the picture is cleared.
    if (!imagem || imagem->Picture().isNull())
        FImagem->clear();
    else
        MostrarImagem(imagem);
}

void TAreaMensagemTema::MostrarImagem(const IImagemTemaPtr &Imagem)
{
    // A null image falls back to default-constructed positioning.
    const TPosicionamento p = Imagem ? Imagem->Posicionamento() : TPosicionamento{};
    FImagem->setGeometry(p.Esquerda, p.Topo, p.Largura, p.Altura);
    if (Imagem && !Imagem->Picture().isNull())
        FImagem->setPixmap(QPixmap::fromImage(Imagem->Picture()));
    else
        FImagem->clear();
}

QLabel *TAreaMensagemTema::CriarRotulo(const ILinhaTextoMensagem &Linha, int Indice)
{
    auto *rotulo = new QLabel(FJanela);
    // Published text is shown as it is written, never as markup.
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setText(LinhaExternaSegura(Linha.Conteudo()));
    rotulo->setProperty(kIndiceLinha, Indice);
    const TPosicionamento p = Linha.Posicionamento();
    rotulo->setGeometry(p.Esquerda, p.Topo, p.Largura, p.Altura);
    rotulo->setAttribute(Qt::WA_TranslucentBackground);
    rotulo->setAutoFillBackground(false);

    // A line without a font of its own takes the package's defaults: Tahoma 8, window text.
    const IFontePtr fonte = Linha.Fonte();
    QFont f(fonte ? fonte->Nome() : QStringLiteral("Tahoma"));
    const int tamanho = fonte ? fonte->Tamanho() : 8;
    // A size of 0 or below falls back to 8; for example, a font reporting 0 gives 8 points.
    f.setPointSize(tamanho > 0 ? tamanho : 8);
    const TEstilosFonte estilo = fonte ? fonte->Estilo() : 0;
    f.setBold(estilo & fsBold);
    f.setItalic(estilo & fsItalic);
    f.setUnderline(estilo & fsUnderline);
    f.setStrikeOut(estilo & fsStrikeOut);
    rotulo->setFont(f);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cores::CorQt(fonte ? fonte->Cor() : cores::clWindowText));
    rotulo->setPalette(paleta);

    // Any alignment other than right or centre is treated as left; likewise any layout other than
    // bottom or centre is treated as top.
    const Qt::Alignment horizontal = Linha.Alinhamento() == taRightJustify ? Qt::AlignRight
                                     : Linha.Alinhamento() == taCenter     ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
    const Qt::Alignment vertical = Linha.Leiaute() == tlBottom   ? Qt::AlignBottom
                                   : Linha.Leiaute() == tlCenter ? Qt::AlignVCenter
                                                                 : Qt::AlignTop;
    rotulo->setAlignment(horizontal | vertical);
    // The filter is installed even for a link that fails the check, so a click on it is refused
    // and logged in AbrirLinkLinha; only links that pass get the hand cursor.
    if (!Linha.Link().isEmpty()) {
        if (leitura_pacote::LinkSeguro(Linha.Link()))
            rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);
    }
    rotulo->show();
    rotulo->raise();
    return rotulo;
}

bool TAreaMensagemTema::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(Evento)->button() == Qt::LeftButton) {
        // Objects without the property fall through to the default handling.
        const QVariant indice = Objeto->property(kIndiceLinha);
        if (indice.isValid()) {
            AbrirLinkLinha(indice.toInt());
            // Returning true consumes the release so the label does not handle it further.
            return true;
        }
    }
    return QObject::eventFilter(Objeto, Evento);
}

void TAreaMensagemTema::AbrirLinkLinha(int Indice)
{
    try {
        const TMensagensPtr mensagens = Mensagens();
        const IMensagemPtr mensagem = mensagens ? mensagens->PorDataHora(FMomento) : nullptr;
        if (!mensagem)
            return;
        const TLinhasTextoMensagem linhas = mensagem->Texto();
        // The message may have changed since the labels were made; a position it no longer has, or
        // a null line, is ignored.
        if (Indice < 0 || Indice >= int(linhas.size()) || !linhas[Indice])
            return;
        const QString link = linhas[Indice]->Link();
        if (link.isEmpty())
            return;
        if (!leitura_pacote::LinkSeguro(link)) {
            ArquivoLog()->Alerta(QStringLiteral("Link da mensagem recusado (só http e https): ") + link);
            return;
        }
        if (AbrirLink)
            AbrirLink(link.trimmed());
    } catch (...) {
        FRegistro.Registrar(QStringLiteral("Link da mensagem"), std::current_exception());
    }
}
