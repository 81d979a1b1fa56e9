#pragma once
// The confirmation of a login once the window has its texts: the checks of TestarLogin,
// then the working date and the logged-in user.

#include "customer/teste_login.h"

// Runs TestarLogin. When it passes, TextoData is converted as a day/month/year date (a text
// that does not convert raises EConvertError and nothing is set), then DataTrabalho and
// UsuarioAtual are set; a password kept with fewer iterations than new ones is then kept
// again from the typed text and the users file saved. A refused login sets nothing.
TResultadoLogin ConfirmarLogin(TUsuarios &Usuarios, const QString &NomeUsuario, const QString &Senha,
                               const QString &TextoData, const QDateTime &Agora);
