/*
 * Finds where a database-backed system's databases are. Carregar empties the system's lists and
 * then tries the sources in a fixed order for the main database. The first source that returns
 * true is reused for every other database with the same system code. Each source creates or reuses
 * entries in the shared lists of databases, servers and location readers, and then adds the result
 * to the system's own list, so one object is held in both. InstalarDescobertaBancosDados empties
 * those shared lists before installing the provider.
 */
#include "discovery/descoberta_bancos_dados.h"

#include "databases/locations/arquivo_inicializacao_sistema.h"
#include "databases/locations/conversoes.h"
#include "databases/locations/configuracao_kvdpessoal.h"
#include "databases/locations/pontos_adicionais.h"
#include "databases/locations/registro_sistema.h"
#include "databases/model/listas_compartilhadas.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "systems/sistema_banco_dados.h"
#include "systems/sistemas_especiais.h"
#include "common/tabelas_catalogo.h"

namespace {

// True only for the personnel system type. That system keeps its points file in its own data
// folder and is the only one the configuration-file source serves.
bool EKVDPessoal(const TSistemaBancoDados &Sistema) { return dynamic_cast<const TKVDPessoal *>(&Sistema); }

// Takes the first description with that system code and exactly that database name, compared with
// letter case. The returned pointer points into the catalogue's vector.
const TDadosChaveRegistro *DescricaoRegistro(const TTabelasCatalogo &Tabelas, int32_t CodigoSistema, const QString &NomeBanco)
{
    for (const TDadosChaveRegistro &d : Tabelas.ChavesRegistro)
        if (d.CodigoSistema == CodigoSistema && d.NomeBanco == NomeBanco)
            return &d;
    return nullptr;
}

// Same search over the initialization-file descriptions; null means this source cannot answer.
const TDadosArquivoInicializacao *DescricaoArquivo(const TTabelasCatalogo &Tabelas, int32_t CodigoSistema,
                                                  const QString &NomeBanco)
{
    for (const TDadosArquivoInicializacao &d : Tabelas.ArquivosInicializacao)
        if (d.CodigoSistema == CodigoSistema && d.NomeBanco == NomeBanco)
            return &d;
    return nullptr;
}

// A null folder gives an empty base, so the joined path is then just the file name.
QString CaminhoPasta(const IDiretorioPtr &Pasta) { return Pasta ? Pasta->Caminho() : QString(); }

// The local server runs on this machine, so its paths are this machine's.
#ifdef _WIN32
constexpr TSistemaOperacional kSistemaOperacionalLocal = soWindows;
#else
constexpr TSistemaOperacional kSistemaOperacionalLocal = soLinux;
#endif

using TFonte = bool (*)(TSistemaBancoDados &, const TDadosBanco &);

} // namespace

EBancoDadosNaoEncontrado::EBancoDadosNaoEncontrado(const ISistemaBancoDados &Sistema)
    : Exception(QStringLiteral("Banco de dados do sistema %1 não foi encontrado").arg(Sistema.Rotulo())),
      FSistema(&Sistema)
{
}

void TDescobertaBancosDados::Carregar(ISistemaBancoDados &Sistema)
{
    // The lists are emptied before the installed check, so a system that is not installed ends
    // with empty lists instead of those from an earlier load.
    Sistema.BancosDados()->Limpar();
    Sistema.PontosAdicionais()->Limpar();
    if (!Sistema.Instalado())
        return;
    // The sources need the concrete type for its catalogue tables and executable. An installed
    // system of any other type is reported as not found.
    auto *sistema = dynamic_cast<TSistemaBancoDados *>(&Sistema);
    if (!sistema)
        throw EBancoDadosNaoEncontrado(Sistema);

    // The order gives precedence: a points file overrides every other source, and the local
    // default server comes last. The local server also declines on its own when a registry or
    // initialization description exists.
    static constexpr TFonte kFontes[] = {&CarregarPontosAdicionais, &CarregarConfiguracaoBanco,
                                         &CarregarArquivoInicializacao, &CarregarRegistro,
                                         &CarregarServidorPadrao};
    const TDadosBanco &principal = sistema->DadosBanco();
    TFonte vencedora = nullptr;
    for (TFonte fonte : kFontes)
        if (fonte(*sistema, principal)) {
            vencedora = fonte;
            break;
        }
    if (!vencedora)
        throw EBancoDadosNaoEncontrado(Sistema);

    // Copies: a source may read the catalogue while we walk it.
    const std::vector<TDadosBanco> bancos = sistema->Tabelas().Bancos;
    // Each other database of the same system code is passed to the winning source only. Its result
    // is ignored, so a database that this source cannot place is silently left out.
    for (const TDadosBanco &dados : bancos)
        if (dados.CodigoSistema == principal.CodigoSistema && dados.NomeBanco != principal.NomeBanco)
            vencedora(*sistema, dados);
}

IArquivoDiscoPtr TDescobertaBancosDados::ArquivoPontosAdicionais(const TSistemaBancoDados &Sistema)
{
    // For the personnel system, the file in its data folder is used whether or not an executable
    // is known.
    if (EKVDPessoal(Sistema))
        return std::make_shared<TArquivoDisco>(
            caminhos::Juntar(CaminhoPasta(DiretorioDadosKVDPessoal()), NomeArquivoPontosAdicionais()));
    const IArquivoExecutavelPtr executavel = Sistema.Executavel();
    // Without an executable or its folder there is no file to try, and CarregarPontosAdicionais
    // declines.
    if (!executavel || !executavel->Diretorio())
        return nullptr;
    return std::make_shared<TArquivoDisco>(
        caminhos::Juntar(executavel->Diretorio()->Caminho(), NomeArquivoPontosAdicionais()));
}

bool TDescobertaBancosDados::CarregarPontosAdicionais(TSistemaBancoDados &Sistema, const TDadosBanco &Dados)
{
    const IArquivoDiscoPtr arquivo = ArquivoPontosAdicionais(Sistema);
    // A missing file makes this source decline, and the next source is tried.
    if (!arquivo || !arquivo->Existe())
        return false;
    ArquivoLog()->Informacao(QStringLiteral("Carregando Arquivos de Pontos Adicionais -> ") + arquivo->Caminho());
    for (const TDadosPontoAdicional &registro : LerPontosAdicionais(arquivo->Caminho())) {
        // Records without a client are logged and skipped. The source still answers true, even
        // when the file holds no usable record, and the system then ends with no databases and no
        // exception.
        if (!registro.ClienteInformado()) {
            ArquivoLog()->Alerta(AlertaClienteNaoInformado(registro));
            continue;
        }
        // Every point is built on the database data passed in. The operating-system text is
        // parsed, and with Atualizar true a point already held under the same key is refreshed.
        const IBancoDadosPontoAdicionalPtr ponto = Sistema.PontosAdicionais()->Adicionar(
            Dados, registro.Cliente, registro.PontoAdicional, registro.Descricao, registro.Caminho,
            registro.Servidor, registro.Porta, StrToSistemaOperacional(registro.SistemaOperacional), true);
        ArquivoLog()->Informacao(QStringLiteral("Ponto Adicional Configurado -> ") + ponto->Chave());
        // The same point object also enters the system's database list, so it is listed there
        // beside ordinary databases.
        Sistema.BancosDados()->Adicionar(ponto, true);
    }
    return true;
}

bool TDescobertaBancosDados::CarregarConfiguracaoBanco(TSistemaBancoDados &Sistema, const TDadosBanco &Dados)
{
    if (!EKVDPessoal(Sistema))
        return false;
    const QString caminho = caminhos::Juntar(CaminhoPasta(DiretorioDadosKVDPessoal()), NomeArquivoConfiguracaoKVDP());
    if (!TArquivoDisco(caminho).Existe())
        return false;
    ArquivoLog()->Informacao(QStringLiteral("Criando Arquivo de Configuração de Banco de Dados -> ") + caminho);
    const std::optional<TConfiguracaoBancoKVDP> config = LerConfiguracaoBancoKVDP(caminho);
    // An existing but unreadable configuration still makes this source decline, and the
    // initialization file is tried next.
    if (!config)
        return false;
    TDadosBanco dados = Dados;
    // The backup size is only raised, never lowered. A catalogue value of 100 with a configured
    // 250 becomes 250, while a configured 50, or no configured size, keeps 100.
    if (config->TamanhoBanco && *config->TamanhoBanco > dados.TamanhoBackup)
        dados.TamanhoBackup = *config->TamanhoBanco;
    // The personnel system's own file names one server: it is not shared with others.
    const auto servidor = std::make_shared<TServidorFirebird>(gbdFirebird_1_5, config->Servidor, config->Porta,
                                                              config->SistemaOperacional);
    // Its version is fixed at 1.5, so PossuiTabelaConexoes is false for this server. The folder
    // comes from the configuration, and the label is left empty.
    const IBancoDadosPtr banco = BancosDadosCompartilhados()->Adicionar(dados, servidor, config->Caminho, QString(), true);
    Sistema.BancosDados()->Adicionar(banco, true);
    return true;
}

bool TDescobertaBancosDados::CarregarArquivoInicializacao(TSistemaBancoDados &Sistema, const TDadosBanco &Dados)
{
    // The description is found by the code and name carried in Dados, so each other database gets
    // its own description.
    const TDadosArquivoInicializacao *descricao = DescricaoArquivo(Sistema.Tabelas(), Dados.CodigoSistema, Dados.NomeBanco);
    if (!descricao)
        return false;
    // The folder is relative to the manufacturer's data directory, and the full file path goes
    // through caminhos::ResolverSemCaixa before its existence is checked.
    const QString pasta = caminhos::Juntar(CaminhoPasta(DiretorioDadosFabricante()), descricao->Diretorio);
    const auto arquivo =
        std::make_shared<TArquivoDisco>(caminhos::ResolverSemCaixa(caminhos::Juntar(pasta, descricao->NomeArquivo)));
    if (!arquivo->Existe())
        return false;
    // The reader is kept in the shared list of initialization readers and is told which section
    // and keys hold the path, port, server, operating system and backup size. Atualizar true
    // refreshes a reader already held.
    const IArquivoInicializacaoSistemaPtr leitor = ArquivosInicializacaoSistema()->Adicionar(
        arquivo, descricao->SecaoParametros, descricao->ParametroCaminhoBanco, descricao->ParametroPorta,
        descricao->ParametroServidor, descricao->ParametroSistemaOperacional, descricao->ParametroTamanhoBackup,
        true);
    const IBancoDadosPtr banco = BancosDadosCompartilhados()->Adicionar(Dados, leitor, QString(), true);
    Sistema.BancosDados()->Adicionar(banco, true);
    return true;
}

bool TDescobertaBancosDados::CarregarRegistro(TSistemaBancoDados &Sistema, const TDadosBanco &Dados)
{
    const TDadosChaveRegistro *descricao = DescricaoRegistro(Sistema.Tabelas(), Dados.CodigoSistema, Dados.NomeBanco);
    if (!descricao)
        return false;
    // The reader goes into the shared registry list, built from the description's key names. With
    // Atualizar true, a reader already held is refreshed from them.
    const IRegistroSistemaPtr registro =
        RegistrosSistemas()->Adicionar(descricao->Principal, descricao->CaminhoBanco, descricao->Porta,
                                       descricao->Servidor, descricao->SistemaOperacional,
                                       descricao->TamanhoBackup, true);
    const IBancoDadosPtr banco = BancosDadosCompartilhados()->Adicionar(Dados, registro, QString(), true);
    Sistema.BancosDados()->Adicionar(banco, true);
    return true;
}

bool TDescobertaBancosDados::CarregarServidorPadrao(TSistemaBancoDados &Sistema, const TDadosBanco &Dados)
{
    // A database whose location is described elsewhere is never assumed to be local.
    if (DescricaoRegistro(Sistema.Tabelas(), Sistema.Codigo(), Dados.NomeBanco) ||
        DescricaoArquivo(Sistema.Tabelas(), Sistema.Codigo(), Dados.NomeBanco))
        return false;
    const IServidorFirebirdPtr servidor = ServidoresFirebirdCompartilhados()->Adicionar(
        QStringLiteral("127.0.0.1"), Dados.PortaPadrao, kSistemaOperacionalLocal, Dados.GerenciadorBD, true);
    // Folder and label are left empty for a database on the local default server.
    const IBancoDadosPtr banco = BancosDadosCompartilhados()->Adicionar(Dados, servidor, QString(), QString(), true);
    Sistema.BancosDados()->Adicionar(banco, true);
    return true;
}

void InstalarDescobertaBancosDados()
{
    // Each run of this replaces the shared lists, so objects found earlier are no longer reused by
    // later discovery.
    RecriarListasCompartilhadas();
    RecriarRegistrosSistemas();
    RecriarArquivosInicializacaoSistema();
    DefinirProvedorBancosDados(std::make_shared<TDescobertaBancosDados>());
}
