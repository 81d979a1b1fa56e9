/*
 * Builds databases whose server and folder come from a location reader, either a registry entry or
 * an initialization file. Each public constructor reads the location once through LerLocal inside
 * a lambda, then passes the result to a private constructor, since the base class needs the server
 * and folder before its own body runs. Carregar later rereads the same reader with Reler, changing
 * the shared server in place and the folder through SetCaminho.
 */
#include "databases/model/bancos_dados_descritos.h"

#include "databases/model/listas_compartilhadas.h"
#include "foundation/log/arquivo_log.h"

namespace {

// Where a description places the database, read in the order the creation needs it.
template <class Leitor>
void LerLocal(const TDadosBanco &Dados, const std::shared_ptr<Leitor> &leitor, const QString &Mensagem,
              IServidorFirebirdPtr &Servidor, QString &Pasta)
{
    ArquivoLog()->Informacao(Mensagem + (leitor ? leitor->Chave() : QString()));
    // Without a reader, the server is an unnamed host at port 0 with an unknown system. Pasta
    // stays empty, so the base constructor searches the default folders for the file.
    if (!leitor) {
        Servidor =
            ServidoresFirebirdCompartilhados()->Adicionar(QString(), 0, soDesconhecido, Dados.GerenciadorBD, true);
        return;
    }
    const QString host = leitor->Servidor();
    const int32_t porta = leitor->Porta();
    const TSistemaOperacional sistema = leitor->SistemaOperacional();
    Servidor = ServidoresFirebirdCompartilhados()->Adicionar(host, porta, sistema, Dados.GerenciadorBD, true);
    Pasta = leitor->CaminhoBanco();
}

template <class Leitor> void Reler(TBancoDados &Banco, const std::shared_ptr<Leitor> &leitor)
{
    if (!leitor)
        return;
    const IServidorFirebirdPtr servidor = Banco.Servidor();
    // These setters change the server object itself, which other databases may also hold. The next
    // Sincronizar carries the change into the connection and the service.
    servidor->SetHost(leitor->Servidor());
    servidor->SetPorta(leitor->Porta());
    servidor->SetSistemaOperacional(leitor->SistemaOperacional());
    Banco.SetCaminho(leitor->CaminhoBanco());
    const int32_t tamanho = leitor->TamanhoBackup();
    // The size only grows: a reader reporting 0, or less than the current size, leaves the current
    // one.
    if (tamanho > Banco.TamanhoBackup())
        Banco.SetTamanhoBackup(tamanho);
}

} // namespace

struct TBancoDadosRegistrado::TLocal
{
    IServidorFirebirdPtr Servidor;
    QString Pasta;
};

TBancoDadosRegistrado::TBancoDadosRegistrado(const TDadosBanco &Dados, const IRegistroSistemaPtr &Registro)
    : TBancoDadosRegistrado(Dados, Registro, [&] {
          TLocal local;
          LerLocal(Dados, Registro, QStringLiteral("Criando Objeto Banco de Dados Registrado -> "), local.Servidor,
                   local.Pasta);
          return local;
      }())
{
}

TBancoDadosRegistrado::TBancoDadosRegistrado(const TDadosBanco &Dados, const IRegistroSistemaPtr &Registro,
                                             const TLocal &Local)
    : TBancoDados(Dados, Local.Servidor, Local.Pasta, QString()), FRegistro(Registro)
{
}

void TBancoDadosRegistrado::Carregar()
{
    Reler(*this, FRegistro);
}

struct TBancoDadosInicializado::TLocal
{
    IServidorFirebirdPtr Servidor;
    QString Pasta;
};

TBancoDadosInicializado::TBancoDadosInicializado(const TDadosBanco &Dados,
                                                 const IArquivoInicializacaoSistemaPtr &Arquivo)
    : TBancoDadosInicializado(Dados, Arquivo, [&] {
          TLocal local;
          LerLocal(Dados, Arquivo, QStringLiteral("Criando Objeto Banco de Dados Inicializado -> "), local.Servidor,
                   local.Pasta);
          return local;
      }())
{
}

TBancoDadosInicializado::TBancoDadosInicializado(const TDadosBanco &Dados,
                                                 const IArquivoInicializacaoSistemaPtr &Arquivo, const TLocal &Local)
    : TBancoDados(Dados, Local.Servidor, Local.Pasta, QString()), FArquivo(Arquivo)
{
}

void TBancoDadosInicializado::Carregar()
{
    Reler(*this, FArquivo);
}
