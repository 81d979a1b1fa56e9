/*
 * Turns a cloud configuration into remote-desktop values, writes them to a file and starts the
 * client with that file. LancarConfiguracaoNuvem first settles the password from the
 * configuration, the credential store or the installed question. It checks the values before the
 * question and again after it, writes the file to the temporary folder, and deletes the file
 * whether the client starts or throws.
 */
#include "cloud/lancamento_nuvem.h"

#include "cloud/arquivo_rdp.h"
#include "cloud/cliente_desktop_remoto.h"
#include "cloud/configuracao_nuvem_padrao.h"
#include "cloud/configuracoes_nuvem.h"
#include "cloud/credenciais.h"
#include "cloud/pergunta_credenciais.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"

TValoresDesktopRemoto ValoresDesktopRemoto(const IConfiguracaoNuvem &Configuracao)
{
    TValoresDesktopRemoto v;
    v.Aplicacao = Configuracao.Aplicacao();
    v.Servidor = Configuracao.Servidor();
    v.Porta = Configuracao.Porta();
    v.Dominio = Configuracao.Dominio();
    v.Usuario = Configuracao.Usuario();
    // Only TConfiguracaoNuvem and types derived from it carry Parametro; any other configuration
    // leaves it at its default.
    if (const auto *c = dynamic_cast<const TConfiguracaoNuvem *>(&Configuracao))
        v.Parametro = c->Parametro();
    return v;
}

namespace {

QString Gravar(const TValoresDesktopRemoto &Valores, const QString &Pasta)
{
    return GravarArquivoDesktopRemoto(Pasta.isEmpty() ? DiretorioTemporario()->Caminho() : Pasta,
                                      NomeArquivoDesktopRemoto(Valores.Aplicacao), LinhasArquivoDesktopRemoto(Valores));
}

} // namespace

QString GravarArquivoConfiguracao(const IConfiguracaoNuvem &Configuracao, const QString &Pasta)
{
    return Gravar(ValoresDesktopRemoto(Configuracao), Pasta);
}

void LancarConfiguracaoNuvem(const IConfiguracaoNuvem &Configuracao)
{
    TValoresDesktopRemoto valores = ValoresDesktopRemoto(Configuracao);
    // Checked before anything is stored or asked.
    LinhasArquivoDesktopRemoto(valores);
    const QString alvo = AlvoCredenciais(Configuracao);
    QString senha = Configuracao.Senha();
    try {
        // Three cases, by password and target. A given password with a target is stored and
        // replaces any old one. No password with a target reads the stored one and takes its user
        // only when the configuration has none: user "ana" with stored ("bia", "x") gives password
        // "x" and keeps "ana". Without a target the store is not touched.
        if (!senha.isEmpty() && !alvo.isEmpty()) {
            TCredenciais(alvo, valores.Usuario, senha).Gravar();
        } else if (senha.isEmpty() && !alvo.isEmpty()) {
            if (const auto guardada = TCredenciais::Ler(alvo)) {
                senha = guardada->Senha;
                if (valores.Usuario.isEmpty())
                    valores.Usuario = guardada->Usuario;
            }
        }
    } catch (const Exception &e) {
        ArquivoLog()->Erro(e.Message());
        throw;
    }
    if (senha.isEmpty() || valores.Usuario.isEmpty()) {
        const TPerguntaCredenciais pergunta = PerguntaCredenciais();
        // The question shows the system's label, or the application name when the configuration
        // has no system.
        const QString sistema = Configuracao.Sistema() ? Configuracao.Sistema()->Rotulo() : valores.Aplicacao;
        // A missing question, a cancel or an empty password ends the launch after a log line; an
        // empty user alone does not stop it here.
        if (!pergunta || !pergunta(sistema, valores.Usuario, senha) || senha.isEmpty()) {
            ArquivoLog()->Informacao(QStringLiteral("Conexão em Nuvem de %1 cancelada: sem senha.").arg(sistema));
            return;
        }
        // The user may have typed a new user name in the question, so the values are checked again
        // before the file is written.
        LinhasArquivoDesktopRemoto(valores);
    }
    const QString arquivo = Gravar(valores, QString());
    // The client receives kEsperaLeituraArquivoMs along with the file, and the file is deleted on
    // both the throwing path and the normal path.
    try {
        IniciarClienteDesktopRemoto(arquivo, valores.Dominio, senha, kEsperaLeituraArquivoMs);
    } catch (...) {
        ApagarArquivoDesktopRemoto(arquivo);
        throw;
    }
    ApagarArquivoDesktopRemoto(arquivo);
}
