/*
 * Keeps the two one-row models the windows show, the customer and the logged-in user's name. Each
 * setter stores the new values and emits Alterado so the windows can redraw.
 */
#include "customer/conjuntos_cliente.h"

#include "customer/cliente.h"
#include "customer/usuarios.h"
#include "customer/usuarios_datas.h"

QString TConjuntoCliente::DS_CLIENTECOMPLETA() const
{
    return QStringLiteral("%1 - %2").arg(FCodigo, 4, 10, QLatin1Char('0')).arg(FRazaoSocial);
}

void TConjuntoCliente::AtualizarDadosCliente(int32_t Codigo, const QString &RazaoSocial, const QDate &Hoje)
{
    // Only the first fill stamps the date; later updates of code and name leave a typed or cleared
    // date alone.
    if (!FPossuiRegistro) {
        FPossuiRegistro = true;
        FData = Hoje;
    }
    FCodigo = Codigo;
    FRazaoSocial = RazaoSocial.left(128);
    Q_EMIT Alterado();
}

void TConjuntoCliente::AtualizarDadosCliente(const TCliente &Cliente)
{
    AtualizarDadosCliente(Cliente.Codigo(), Cliente.RazaoSocial());
}

QString TConjuntoCliente::DefinirDataTexto(const QString &Texto)
{
    // The mask with no digits typed means the date was erased, so it is cleared and no conversion
    // is tried.
    if (Texto == QStringLiteral("  /  /    ")) {
        FData = QDate();
        Q_EMIT Alterado();
        return {};
    }
    const QDate data = LerDataDiaMesAno(Texto);
    if (!data.isValid())
        return MensagemDataInvalida();
    FData = data;
    Q_EMIT Alterado();
    return {};
}

void TConjuntoUsuario::AtualizarUsuario()
{
    const IUsuarioPtr usuario = UsuarioAtual();
    FNome = usuario ? usuario->Nome().left(255) : QString();
    Q_EMIT Alterado();
}
