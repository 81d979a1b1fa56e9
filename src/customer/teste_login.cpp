/*
 * Runs the login checks in order (user chosen, user known, password, expiry, hour window) and
 * returns the first failure's message; the message stays empty when all of them pass.
 */
#include "customer/teste_login.h"

namespace {

QString Prezado(const QString &Texto) { return QStringLiteral("\"Prezado Cliente\"\r\r") + Texto; }

// Later than midnight at the start of the last valid date, compared on the wall clock.
bool Vencida(const IUsuario &Usuario, const QDateTime &Agora)
{
    const QDate data = Agora.date();
    // Example: expiry on the 10th. At 00:00:00.000 on the 10th the user is still valid, at
    // 00:00:00.001 it has expired, and every time on the 11th is expired too.
    return data > Usuario.DataVencimento() || (data == Usuario.DataVencimento() && Agora.time() > QTime(0, 0));
}

} // namespace

TResultadoLogin TestarLogin(TUsuarios &Usuarios, const QString &NomeUsuario, const QString &Senha,
                            const QDateTime &Agora)
{
    TResultadoLogin resultado;
    if (NomeUsuario.isEmpty()) {
        resultado.Mensagem = Prezado(QStringLiteral("Selecione um Usuário!"));
        resultado.FocarUsuario = true;
        return resultado;
    }
    // The list is reloaded on every attempt, so changes to the users file since the last attempt
    // are seen.
    Usuarios.Carregar();
    resultado.Usuario = Usuarios.PorNome(NomeUsuario);
    const IUsuarioPtr &u = resultado.Usuario;
    if (!u) {
        resultado.Mensagem = Prezado(QStringLiteral("Usuário não cadastrado!"));
    } else if (Usuarios.UtilizaSenhas() && !u->ChecarSenha(Senha)) {
        resultado.Mensagem = Prezado(QStringLiteral("Senha incorreta!"));
        resultado.SenhaIncorreta = true;
    } else if (Usuarios.UtilizaSenhas() && Vencida(*u, Agora)) {
        resultado.Mensagem = Prezado(QStringLiteral("A senha para este Usuário está vencida!"));
    } else if (Agora.time() < u->HoraInicial() || Agora.time() > u->HoraFinal()) {
        resultado.Mensagem = Prezado(QStringLiteral("Horário não Autorizado!"));
    }
    return resultado;
}
