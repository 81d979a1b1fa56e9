// kvtrivenor-cli users ...: what scripts need to write the users file.
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "customer/senha_usuario.h"

#include <QTextStream>

namespace {

// The password comes on standard input, never on the command line (where other users of
// the machine could read it).
int GerarHashSenha()
{
    QTextStream entrada(stdin);
    const QString senha = entrada.readLine();
    if (senha.isEmpty())
        throw FalhaComando(QStringLiteral("informe a senha na entrada padrão"));
    Escrever(senha_usuario::Gerar(senha));
    return 0;
}

} // namespace

int ComandoUsuarios(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe hash-password"));
    if (args[0] == QLatin1String("hash-password") && args.size() == 1)
        return GerarHashSenha();
    throw UsoIncorreto(QStringLiteral("ação desconhecida: ") + args[0]);
}
