#pragma once
// Asking the user for the user name and password of a launch that has none stored: a
// small masked window in the hub, the terminal in the command-line tool. Nothing asked
// is stored.

#include <QString>
#include <functional>

// Usuario comes filled with what is known; false when the user cancelled.
using TPerguntaCredenciais = std::function<bool(const QString &Sistema, QString &Usuario, QString &Senha)>;

// The installed question, or an empty function (then nothing can be asked).
TPerguntaCredenciais PerguntaCredenciais();
void DefinirPerguntaCredenciais(TPerguntaCredenciais Pergunta);
