#pragma once
// The checks of a login attempt, in their fixed order; the login window shows the message
// of the first that fails.

#include "customer/usuarios.h"

#include <QDateTime>

struct TResultadoLogin {
    // Empty when the login may go on.
    QString Mensagem;
    // The user found (also when a later check failed).
    IUsuarioPtr Usuario;
    // The user list should get the focus back (no user chosen).
    bool FocarUsuario = false;
    // The password was refused: the window clears it for the next attempt.
    bool SenhaIncorreta = false;
    bool Aceito() const { return Mensagem.isEmpty(); }
};

// Reloads Usuarios (a damaged file raises as its loading does), looks the name up and
// checks password, expiry and the hour window against Agora (milliseconds count).
TResultadoLogin TestarLogin(TUsuarios &Usuarios, const QString &NomeUsuario, const QString &Senha,
                            const QDateTime &Agora);
