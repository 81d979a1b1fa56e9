#include "shell/ui/caixa_mensagem.h"

#include "foundation/ui_hooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    QMessageBox caixa(IconeQt(icone), titulo.isEmpty() ? QApplication::applicationDisplayName() : titulo,
                      QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Portuguese captions whatever the system's language.
    auto botao = [&caixa](const char *texto, QMessageBox::ButtonRole papel, int resposta) {
        caixa.addButton(QString::fromUtf8(texto), papel)->setProperty("resposta", resposta);
    };
    switch (botoes) {
    case ui_hooks::Botoes::Ok:
        botao("OK", QMessageBox::AcceptRole, ui_hooks::RespostaOk);
        break;
    case ui_hooks::Botoes::OkCancelar:
        botao("OK", QMessageBox::AcceptRole, ui_hooks::RespostaOk);
        botao("Cancelar", QMessageBox::RejectRole, ui_hooks::RespostaCancelar);
        break;
    case ui_hooks::Botoes::SimNao:
        botao("Sim", QMessageBox::YesRole, ui_hooks::RespostaSim);
        botao("Não", QMessageBox::NoRole, ui_hooks::RespostaNao);
        break;
    }
    caixa.exec();
    const QAbstractButton *clicado = caixa.clickedButton();
    if (!clicado)
        return botoes == ui_hooks::Botoes::Ok ? ui_hooks::RespostaOk : ui_hooks::RespostaCancelar;
    return clicado->property("resposta").toInt();
}

} // namespace

void InstalarCaixaMensagemAplicacao() { ui_hooks::DefinirCaixaMensagem(&Mostrar); }
