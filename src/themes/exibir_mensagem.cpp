/*
 * Translates message-box flags into the ui_hooks icon and buttons, shows the box and returns its
 * answer.
 */
#include "themes/exibir_mensagem.h"

int ExibirMensagem(const QString &Texto, unsigned Flags, const QString &Titulo)
{
    using namespace ui_hooks;
    Icone icone = Icone::Nenhum;
    // MB_YESNO | MB_ICONQUESTION (0x24) gives a question icon with Yes and No; values not listed
    // fall back to no icon and OK.
    switch (Flags & 0xF0u) {
    case MB_ICONERROR: icone = Icone::Erro; break;
    case MB_ICONQUESTION: icone = Icone::Pergunta; break;
    case MB_ICONWARNING: icone = Icone::Alerta; break;
    case MB_ICONINFORMATION: icone = Icone::Informacao; break;
    default: break;
    }
    Botoes botoes = Botoes::Ok;
    switch (Flags & 0x0Fu) {
    case MB_OKCANCEL: botoes = Botoes::OkCancelar; break;
    case MB_YESNO: botoes = Botoes::SimNao; break;
    default: break;
    }
    // A blank caption becomes the application title in the installed box.
    return MostrarCaixaMensagem(Texto, Titulo, icone, botoes);
}
