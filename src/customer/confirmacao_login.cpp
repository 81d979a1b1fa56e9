#include "customer/confirmacao_login.h"

#include "customer/senha_usuario.h"
#include "customer/usuarios_datas.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

namespace {

// A password kept with fewer iterations than new ones is made again now that it was typed
// right; the login goes on even when the file cannot be saved (the old form still works).
void ReforcarSenha(TUsuarios &Usuarios, IUsuario &Usuario, const QString &Senha)
{
    if (!Usuarios.UtilizaSenhas() || !senha_usuario::Refazer(Usuario.Senha()))
        return;
    Usuario.SetSenha(Senha);
    try {
        Usuarios.Salvar();
    } catch (const std::exception &e) {
        ArquivoLog()->Alerta(QStringLiteral("A senha de %1 não foi regravada com mais iterações: %2")
                                 .arg(Usuario.Nome(), QString::fromUtf8(e.what())));
    }
}

} // namespace

TResultadoLogin ConfirmarLogin(TUsuarios &Usuarios, const QString &NomeUsuario, const QString &Senha,
                               const QString &TextoData, const QDateTime &Agora)
{
    TResultadoLogin resultado = TestarLogin(Usuarios, NomeUsuario, Senha, Agora);
    if (!resultado.Aceito())
        return resultado;
    // The date first: a bad text must leave the user and the date as they were.
    const QDate data = LerDataDiaMesAno(TextoData);
    if (!data.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida.").arg(TextoData));
    DefinirDataTrabalho(data);
    DefinirUsuarioAtual(resultado.Usuario);
    ReforcarSenha(Usuarios, *resultado.Usuario, Senha);
    return resultado;
}
