#include "customer/confirmacao_login.h"

#include "customer/usuarios_datas.h"
#include "foundation/errors.h"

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
    return resultado;
}
