/*
 * Reads a system's database location from one section of an initialization file. Each value is
 * read from the file at every call, using the entry name that the reader stores for it. Readers
 * are kept in a typed list that a run-wide service holder owns: Adicionar builds a reader and
 * passes it to the list's own Adicionar. RecriarArquivosInicializacaoSistema registers a fresh
 * holder, so later lookups see an empty list.
 */
#include "databases/locations/arquivo_inicializacao_sistema.h"
#include "foundation/servicos/servicos.h"

#include "databases/locations/conversoes.h"
#include "foundation/files/erros_arquivo.h"

namespace {

const IArquivoDiscoPtr &Existente(const IArquivoDiscoPtr &Arquivo)
{
    // With a null pointer, the message shows an empty path.
    if (!Arquivo || !Arquivo->Existe())
        throw EArquivoNaoEncontrado(
            Arquivo, QStringLiteral("Arquivo \"%1\" não encontrado!").arg(Arquivo ? Arquivo->Caminho() : QString()));
    return Arquivo;
}

} // namespace

// FArquivo is declared before FIni, so Existente raises before FIni dereferences Arquivo. A null
// or missing file never reaches Caminho() in FIni.
TArquivoInicializacaoSistema::TArquivoInicializacaoSistema(
    const IArquivoDiscoPtr &Arquivo, const QString &SecaoParametros, const QString &ParametroCaminhoBanco,
    const QString &ParametroPorta, const QString &ParametroServidor, const QString &ParametroSistemaOperacional,
    const QString &ParametroTamanhoBackup)
    : FArquivo(Existente(Arquivo)), FIni(Arquivo->Caminho()), FSecaoParametros(SecaoParametros),
      FParametroCaminhoBanco(ParametroCaminhoBanco), FParametroPorta(ParametroPorta),
      FParametroServidor(ParametroServidor), FParametroSistemaOperacional(ParametroSistemaOperacional),
      FParametroTamanhoBackup(ParametroTamanhoBackup)
{
}

QString TArquivoInicializacaoSistema::Chave() const
{
    // For example, a file "/dados/sis.ini" with section "Banco" gives "/dados/sis.ini;Banco".
    return FArquivo->Caminho() + u';' + FSecaoParametros;
}

void TArquivoInicializacaoSistema::Atualizar(const IObjetoListavelPtr &Outro)
{
    // A reader of another type, or this same reader, is ignored.
    const auto outro = std::dynamic_pointer_cast<IArquivoInicializacaoSistema>(Outro);
    if (!outro || outro.get() == this)
        return;
    // The file is kept, but the section is copied, so Chave can differ after this call.
    FSecaoParametros = outro->SecaoParametros();
    FParametroCaminhoBanco = outro->ParametroCaminhoBanco();
    FParametroPorta = outro->ParametroPorta();
    FParametroServidor = outro->ParametroServidor();
    FParametroSistemaOperacional = outro->ParametroSistemaOperacional();
    FParametroTamanhoBackup = outro->ParametroTamanhoBackup();
}

QString TArquivoInicializacaoSistema::CaminhoBanco()
{
    return FIni.LerTexto(FSecaoParametros, FParametroCaminhoBanco);
}
int32_t TArquivoInicializacaoSistema::Porta()
{
    return FIni.LerInteiro(FSecaoParametros, FParametroPorta);
}
QString TArquivoInicializacaoSistema::Servidor()
{
    return FIni.LerTexto(FSecaoParametros, FParametroServidor);
}

TSistemaOperacional TArquivoInicializacaoSistema::SistemaOperacional()
{
    // Text that is not a known system name gives soDesconhecido.
    return StrToSistemaOperacional(FIni.LerTexto(FSecaoParametros, FParametroSistemaOperacional));
}

int32_t TArquivoInicializacaoSistema::TamanhoBackup()
{
    return FIni.LerInteiro(FSecaoParametros, FParametroTamanhoBackup);
}

IArquivoInicializacaoSistemaPtr
TArquivosInicializacaoSistema::Adicionar(const IArquivoDiscoPtr &Arquivo, const QString &SecaoParametros,
                                         const QString &ParametroCaminhoBanco, const QString &ParametroPorta,
                                         const QString &ParametroServidor, const QString &ParametroSistemaOperacional,
                                         const QString &ParametroTamanhoBackup, bool Atualizar)
{
    // The constructor runs before the list sees the reader, so a missing file raises even when a
    // reader with the same key is already listed.
    return Adicionar(std::make_shared<TArquivoInicializacaoSistema>(
                         Arquivo, SecaoParametros, ParametroCaminhoBanco, ParametroPorta, ParametroServidor,
                         ParametroSistemaOperacional, ParametroTamanhoBackup),
                     Atualizar);
}

namespace {
// The list is wrapped in its own type so that the service registry can find it by that type.
struct TArquivosDaExecucao
{
    TArquivosInicializacaoSistemaPtr Lista = std::make_shared<TArquivosInicializacaoSistema>();
};
} // namespace

TArquivosInicializacaoSistemaPtr ArquivosInicializacaoSistema()
{ return ServicoExigido<TArquivosDaExecucao>()->Lista; }

// Callers still holding the old list keep it through their shared pointers. Only later lookups get
// the new empty one.
void RecriarArquivosInicializacaoSistema() { RegistrarServico(std::make_shared<TArquivosDaExecucao>()); }
