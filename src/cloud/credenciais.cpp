/*
 * Sends every credential read, write and delete through one store registered as a run-wide
 * service, and supplies a default store that picks its backend lazily. TArmazemCredenciaisSistema
 * passes each call to the keyring store, or to the encrypted file when no keyring store could be
 * created, and makes that choice on the first read, write or delete. It migrates the old
 * credentials at that same moment. TCredenciais adds the TERMSRV/ prefix to the host or domain and
 * uses whichever store ArmazemCredenciais returns at the time of the call.
 */
#include "cloud/credenciais.h"

#include "cloud/armazem_arquivo_cifrado.h"
#include "cloud/armazem_secret_service.h"
#include "cloud/migracao_credenciais.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/servicos/servicos.h"

namespace {

// Chooses the store on its first use: asking the keyring may wait on the desktop's bus,
// which start-up and the catalogue loads must never do.
class TArmazemCredenciaisSistema : public IArmazemCredenciais
{
public:
    // Nome never forces the choice, so asking for the name before any read or write gives "(não
    // escolhido)" and leaves the keyring alone.
    QString Nome() const override { return FEscolhido ? FEscolhido->Nome() : QStringLiteral("(não escolhido)"); }
    void Gravar(const QString &Alvo, const QString &Usuario, const QString &Senha) override
    {
        Escolhido().Gravar(Alvo, Usuario, Senha);
    }
    std::optional<TCredencialArmazenada> Ler(const QString &Alvo) override { return Escolhido().Ler(Alvo); }
    void Apagar(const QString &Alvo) override { Escolhido().Apagar(Alvo); }

private:
    // Makes the choice once: a null result from CriarArmazemSecretService falls back to the
    // encrypted file. Migration runs only in the call that set FEscolhido. A migration failure is
    // logged and the choice is kept, so later calls in the same run do not migrate again.
    IArmazemCredenciais &Escolhido()
    {
        if (!FEscolhido) {
            FEscolhido = CriarArmazemSecretService();
            if (!FEscolhido) {
                ArquivoLog()->Alerta(QStringLiteral(
                    "Nenhum chaveiro do sistema respondeu; as senhas da nuvem ficam no arquivo cifrado."));
                FEscolhido = std::make_shared<TArmazemArquivoCifrado>();
            }
            try {
                MigrarCredenciaisAntigas(*FEscolhido);
            } catch (const std::exception &e) {
                // The old files stay: the next run tries again.
                ArquivoLog()->Erro(QStringLiteral("As senhas antigas da nuvem não foram migradas: %1")
                                       .arg(QString::fromUtf8(e.what())));
            }
        }
        return *FEscolhido;
    }

    IArmazemCredenciaisPtr FEscolhido;
};

} // namespace

IArmazemCredenciaisPtr ArmazemCredenciais() { return Servico<IArmazemCredenciais>(); }

// A null store removes the registration, and only when a service set exists; ArmazemCredenciais
// then returns null, and TCredenciais::Ler yields nothing.
void DefinirArmazemCredenciais(IArmazemCredenciaisPtr Armazem)
{
    if (Armazem)
        RegistrarServico<IArmazemCredenciais>(std::move(Armazem));
    else if (TServicos *servicos = ServicosAtuais())
        servicos->Remover<IArmazemCredenciais>();
}

IArmazemCredenciaisPtr CriarArmazemCredenciaisSistema() { return std::make_shared<TArmazemCredenciaisSistema>(); }

TCredenciais::TCredenciais(const QString &Alvo, const QString &Usuario, const QString &Senha)
    : FAlvo(Alvo), FUsuario(Usuario), FSenha(Senha)
{
}

QString TCredenciais::NomeAlvo(const QString &Alvo) { return QStringLiteral("TERMSRV/") + Alvo; }

void TCredenciais::Apagar()
{
    const IArmazemCredenciaisPtr armazem = ArmazemCredenciais();
    if (!armazem)
        throw ECredenciais(QStringLiteral("Não há onde guardar as credenciais."));
    armazem->Apagar(NomeAlvo(FAlvo));
}

void TCredenciais::Gravar()
{
    // Apagar throws ECredenciais when no store is registered, so the unchecked
    // ArmazemCredenciais() on the next line runs only after a store was found.
    Apagar();
    ArmazemCredenciais()->Gravar(NomeAlvo(FAlvo), FUsuario, FSenha);
}

std::optional<TCredencialArmazenada> TCredenciais::Ler(const QString &Alvo)
{
    const IArmazemCredenciaisPtr armazem = ArmazemCredenciais();
    // An empty host or domain counts as nothing stored, so the bare "TERMSRV/" target is never
    // looked up.
    if (!armazem || Alvo.isEmpty())
        return std::nullopt;
    return armazem->Ler(NomeAlvo(Alvo));
}
