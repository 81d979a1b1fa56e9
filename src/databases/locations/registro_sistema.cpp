/*
 * Reads a system's database location from values under a registry key of the local machine. The
 * key path is a fixed vendor prefix followed by the reader's main key. The key is opened for
 * reading on first use and then kept open, while each value is read again at every call. Readers
 * live in a typed list owned by a run-wide service holder, which RecriarRegistrosSistemas replaces
 * with an empty one.
 */
#include "databases/locations/registro_sistema.h"
#include "foundation/servicos/servicos.h"

#include "databases/locations/conversoes.h"

namespace {
// The prefix ends with a backslash, so the main key is appended directly.
const QString kChaveFabricante = QStringLiteral("Software\\Kavelin Zizavidadav\\");
}

// Every reader uses the 32-bit view of the local machine's root, whatever view the process itself
// has.
TRegistroSistema::TRegistroSistema(const QString &ChavePrincipal, const QString &ChaveCaminhoBanco,
                                   const QString &ChavePorta, const QString &ChaveServidor,
                                   const QString &ChaveSistemaOperacional, const QString &ChaveTamanhoBackup)
    : FChavePrincipal(ChavePrincipal), FChaveCaminhoBanco(ChaveCaminhoBanco), FChavePorta(ChavePorta),
      FChaveServidor(ChaveServidor), FChaveSistemaOperacional(ChaveSistemaOperacional),
      FChaveTamanhoBackup(ChaveTamanhoBackup),
      FRegistro(platform::RegistryRoot::LocalMachine, platform::RegistryView::Bits32)
{
}

void TRegistroSistema::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IRegistroSistema>(Outro);
    // A reader of another type, or this same reader, is ignored.
    if (!outro || outro.get() == this)
        return;
    // The main key is not copied, so the reader keeps reading under its own key and only takes the
    // value names.
    FChaveCaminhoBanco = outro->ChaveCaminhoBanco();
    FChavePorta = outro->ChavePorta();
    FChaveServidor = outro->ChaveServidor();
    FChaveSistemaOperacional = outro->ChaveSistemaOperacional();
    FChaveTamanhoBackup = outro->ChaveTamanhoBackup();
}

QString TRegistroSistema::CaminhoChave() const
{
    return kChaveFabricante + FChavePrincipal;
}

bool TRegistroSistema::Abrir()
{
    // The key is opened only once it exists. A missing key is checked again at the next call, so a
    // key created later is picked up.
    if (!FChaveAberta && FRegistro.ChaveExiste(CaminhoChave()))
        FChaveAberta = FRegistro.AbrirChaveLeitura(CaminhoChave());
    return FChaveAberta;
}

QString TRegistroSistema::LerValor(const QString &Nome)
{
    // With no key, every value reads as empty, which Porta and TamanhoBackup turn into 0.
    return Abrir() ? FRegistro.LerTexto(Nome) : QString();
}

QString TRegistroSistema::CaminhoBanco()
{
    return LerValor(FChaveCaminhoBanco);
}
int32_t TRegistroSistema::Porta()
{
    return InteiroOuZero(LerValor(FChavePorta));
}
QString TRegistroSistema::Servidor()
{
    return LerValor(FChaveServidor);
}
int32_t TRegistroSistema::TamanhoBackup()
{
    return InteiroOuZero(LerValor(FChaveTamanhoBackup));
}

TSistemaOperacional TRegistroSistema::SistemaOperacional()
{
    // A missing key gives soDesconhecido, the same result as unrecognised text.
    return Abrir() ? StrToSistemaOperacional(LerValor(FChaveSistemaOperacional)) : soDesconhecido;
}

IRegistroSistemaPtr TRegistrosSistemas::Adicionar(const QString &ChavePrincipal, const QString &ChaveCaminhoBanco,
                                                  const QString &ChavePorta, const QString &ChaveServidor,
                                                  const QString &ChaveSistemaOperacional,
                                                  const QString &ChaveTamanhoBackup, bool Atualizar)
{
    return Adicionar(std::make_shared<TRegistroSistema>(ChavePrincipal, ChaveCaminhoBanco, ChavePorta, ChaveServidor,
                                                        ChaveSistemaOperacional, ChaveTamanhoBackup),
                     Atualizar);
}

namespace {
struct TRegistrosDaExecucao
{
    TRegistrosSistemasPtr Lista = std::make_shared<TRegistrosSistemas>();
};
} // namespace

TRegistrosSistemasPtr RegistrosSistemas()
{ return ServicoExigido<TRegistrosDaExecucao>()->Lista; }

// Callers still holding the old list keep it. Later calls of RegistrosSistemas get the new empty
// list.
void RecriarRegistrosSistemas() { RegistrarServico(std::make_shared<TRegistrosDaExecucao>()); }
