#pragma once
// Seams between model code and the windows: message boxes and letting the user
// interface process pending events during long work. The window library installs the
// real message box; tests install one that answers. The installed box lives in the
// running application's services.
//
// Threads: a box is only ever created on the user-interface thread. Asked from another
// thread, the request is handed to the user-interface thread and the worker waits for the
// answer, but only while the hub's message loop runs (DefinirInterfaceAtiva); otherwise
// the request is refused: nothing is shown, the text goes to the log and the answer is
// the safe one (OK for a notice, Cancel or No for a question).

#include <QString>
#include <functional>

namespace ui_hooks {

enum class Icone { Nenhum, Erro, Alerta, Informacao, Pergunta };
enum class Botoes { Ok, OkCancelar, SimNao };
enum Resposta { RespostaOk = 1, RespostaCancelar = 2, RespostaSim = 6, RespostaNao = 7 };

using CaixaMensagem = std::function<int(const QString &texto, const QString &titulo, Icone, Botoes)>;

// Installs the message box; an empty function restores the default, which writes the
// text to standard error and gives the safe answer (OK for a notice, Cancel or No for a
// question).
void DefinirCaixaMensagem(CaixaMensagem caixa);
// The message box installed now (empty when the default is in use), so a window can put
// its own in front for a while and restore it afterwards.
CaixaMensagem CaixaMensagemAtual();
int MostrarCaixaMensagem(const QString &texto, const QString &titulo, Icone icone, Botoes botoes);

// Whether the user-interface thread runs its message loop and can take requests from other
// threads (the hub sets it around the loop; off by default).
void DefinirInterfaceAtiva(bool ativa);
// The answer a box that nobody saw gives.
int RespostaRecusada(Botoes botoes);

// Lets the user interface process its pending events (nothing without an application
// object, and nothing off the user-interface thread).
void ProcessarMensagens();

} // namespace ui_hooks
