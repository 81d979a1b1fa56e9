// kvtrivenor-cli users ...: what scripts need to write the users file.
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "app/aplicacao.h"
#include "common/plataforma.h"
#include "customer/senha_usuario.h"
#include "customer/usuarios.h"
#include "foundation/datas.h"
#include "foundation/log/arquivo_log.h"
#include "systems/lista_imagens.h"
#include "themes/temas.h"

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

// The users file of this machine, read with the catalogue (for the permissions) and the
// themes (for the names) as the hub reads it; nothing else of the start-up runs, so
// reading never writes the file.
TUsuariosPtr CarregarUsuarios()
{
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarBancosDados();
    try {
        aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    } catch (const std::exception &e) {
        EscreverErro(QStringLiteral("aviso: catálogo de sistemas ilegível: ") + QString::fromUtf8(e.what()));
    }
    auto temas = std::make_shared<TTemas>();
    DefinirTemas(temas);
    try {
        temas->Carregar();
    } catch (const std::exception &e) {
        EscreverErro(QStringLiteral("aviso: temas ilegíveis: ") + QString::fromUtf8(e.what()));
    }
    auto usuarios = std::make_shared<TUsuarios>(TUsuarios::CaminhoPadrao(), false);
    usuarios->Carregar();
    return usuarios;
}

QString SimNao(bool valor) { return valor ? QStringLiteral("sim") : QStringLiteral("não"); }

// Everything support needs to see of each user, never a password or its stored form.
int ListarUsuarios()
{
    const TUsuariosPtr usuarios = CarregarUsuarios();
    Escrever(QStringLiteral("Uso de senhas: %1").arg(usuarios->UtilizaSenhas() ? QStringLiteral("habilitado")
                                                                              : QStringLiteral("desabilitado")));
    for (const IUsuarioPtr &u : *usuarios) {
        if (!u)
            continue;
        Escrever(QStringLiteral("%1\tadministrador: %2\tvalidade: %3\thorário: %4 a %5\ttema: %6\tboletos: %7\tsenha: %8")
                     .arg(u->Nome(), SimNao(u->Administrador()), u->DataVencimento().toString(QStringLiteral("dd/MM/yyyy")),
                          u->HoraInicial().toString(QStringLiteral("HH:mm:ss")),
                          u->HoraFinal().toString(QStringLiteral("HH:mm:ss")),
                          u->Tema() ? u->Tema()->Nome() : QStringLiteral("-"), SimNao(u->ImprimeBoleto()),
                          u->Senha().isEmpty() ? QStringLiteral("nenhuma") : QStringLiteral("definida")));
        for (const IPermissaoSistemaPtr &p : *u->PermissoesSistemas())
            if (p && p->Sistema())
                Escrever(QStringLiteral("  %1 (%2, %3): %4")
                             .arg(p->Sistema()->Rotulo())
                             .arg(p->Sistema()->Codigo())
                             .arg(PlataformaToStr(p->Sistema()->Plataforma()))
                             .arg(TPermissaoSistema::PermissaoAcessoSistemaToStr(p->Permissao())));
    }
    return 0;
}

// The new password comes on standard input, never on the command line.
int DefinirSenha(const QString &Nome)
{
    const TUsuariosPtr usuarios = CarregarUsuarios();
    const IUsuarioPtr usuario = usuarios->PorNome(Nome);
    if (!usuario)
        throw FalhaComando(QStringLiteral("usuário não cadastrado: ") + Nome);
    QTextStream entrada(stdin);
    const QString senha = entrada.readLine();
    if (senha.isEmpty())
        throw FalhaComando(QStringLiteral("informe a nova senha na entrada padrão"));
    if (usuarios->UtilizaSenhas() && senha.size() < 6)
        throw FalhaComando(QStringLiteral("a senha digitada possui menos de 6 caracteres"));
    usuario->SetSenha(senha);
    usuarios->Salvar();
    ArquivoLog()->Informacao(QStringLiteral("kvtrivenor-cli: senha do usuário %1 alterada").arg(usuario->Nome()));
    Escrever(QStringLiteral("Senha do usuário %1 alterada.").arg(usuario->Nome()));
    return 0;
}

// The way back from a lock-out: the user may log in at any hour and never expires.
int Desbloquear(const QString &Nome)
{
    const TUsuariosPtr usuarios = CarregarUsuarios();
    const IUsuarioPtr usuario = usuarios->PorNome(Nome);
    if (!usuario)
        throw FalhaComando(QStringLiteral("usuário não cadastrado: ") + Nome);
    usuario->SetHoraInicial(QTime(0, 0));
    usuario->SetHoraFinal(QTime(23, 59, 59));
    usuario->SetDataVencimento(DataMaxima());
    usuarios->Salvar();
    ArquivoLog()->Informacao(
        QStringLiteral("kvtrivenor-cli: horário e vencimento do usuário %1 liberados").arg(usuario->Nome()));
    Escrever(QStringLiteral("Usuário %1 liberado: entra a qualquer hora, sem vencimento.").arg(usuario->Nome()));
    return 0;
}

} // namespace

int ComandoUsuarios(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe list, set-password, unlock ou hash-password"));
    if (args[0] == QLatin1String("hash-password") && args.size() == 1)
        return GerarHashSenha();
    if (args[0] == QLatin1String("list") && args.size() == 1)
        return ListarUsuarios();
    if (args[0] == QLatin1String("set-password") && args.size() == 2)
        return DefinirSenha(args[1]);
    if (args[0] == QLatin1String("unlock") && args.size() == 2)
        return Desbloquear(args[1]);
    throw UsoIncorreto(QStringLiteral("ação desconhecida: ") + args[0]);
}
