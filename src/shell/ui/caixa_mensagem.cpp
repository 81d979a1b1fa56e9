#include "shell/ui/caixa_mensagem.h"

#include "foundation/ui_hooks.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace {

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
    QMessageBox caixa(IconeQt(icone),
                      titulo.trimmed().isEmpty() ? QApplication::applicationDisplayName() : titulo,
                      QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')), QMessageBox::NoButton, dono);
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
