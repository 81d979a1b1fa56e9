#pragma once
// Seams between model code and the windows: message boxes and letting the user
// interface process pending events during long work. The window library installs the
// real message box; tests install one that answers.

#include <QString>
#include <functional>

namespace ui_hooks {

enum class Icone { Nenhum, Erro, Alerta, Informacao, Pergunta };
enum class Botoes { Ok, OkCancelar, SimNao };
enum Resposta { RespostaOk = 1, RespostaCancelar = 2, RespostaSim = 6, RespostaNao = 7 };

using CaixaMensagem = std::function<int(const QString &texto, const QString &titulo, Icone, Botoes)>;

// Installs the message box; an empty function restores the default, which writes the
// text to standard error and answers OK (Yes for questions).
void DefinirCaixaMensagem(CaixaMensagem caixa);
// The message box installed now (empty when the default is in use), so a window can put
// its own in front for a while and restore it afterwards.
CaixaMensagem CaixaMensagemAtual();
int MostrarCaixaMensagem(const QString &texto, const QString &titulo, Icone icone, Botoes botoes);

// Lets the user interface process its pending events (nothing without an application object).
void ProcessarMensagens();

} // namespace ui_hooks
