/*
 * Models one Firebird database of a system. The constructor settles the label, folder, backup file
 * name, login and server, then builds a connection and a configuration service from the same
 * connection data. Conexao and ConfigConexao rebuild that data on every call through Sincronizar,
 * so changes to the server, folder or login reach both before use. UsuariosConectados attaches,
 * chooses the monitoring query or the plain name list from the catalogue and the engine version,
 * and always detaches afterwards. Encerrar and Iniciar run service actions through AcaoServico,
 * which logs failures instead of throwing, and the static helpers pick a descriptor from the
 * catalogue tables.
 */
#include "databases/model/banco_dados.h"

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/propriedades_banco_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/firebird/servico_firebird.h"
#include "databases/firebird/usuarios_anexados.h"
#include "databases/firebird/versao_motor_firebird.h"
#include "databases/model/consulta_conectados.h"
#include "databases/model/caminho_rede.h"
#include "foundation/errors.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"

#include <chrono>
#include <thread>

namespace {

// Slept by Encerrar right after the shutdown call, while the service is still attached.
constexpr auto PausaEncerramento = std::chrono::milliseconds(1000);

// Compares every connection field, including password, charset and time limit, so Sincronizar
// calls SetDados only when at least one of them differs.
bool MesmosDados(const TDadosConexaoFirebird &a, const TDadosConexaoFirebird &b)
{
    return a.Host == b.Host && a.Porta == b.Porta && a.Caminho == b.Caminho && a.Usuario == b.Usuario &&
           a.Senha == b.Senha && a.Charset == b.Charset && a.TempoLimite == b.TempoLimite;
}

// Closes the connection when the operation ends, whatever way it ends.
class TFecharAoSair
{
public:
    explicit TFecharAoSair(TConexaoFirebird &Conexao) : FConexao(Conexao) {}
    // The destructor runs on a normal return and on an exception alike, so UsuariosConectados
    // detaches even when a query throws. Copying is deleted so that no two guards detach the same
    // connection.
    ~TFecharAoSair() { FConexao.Desconectar(); }
    TFecharAoSair(const TFecharAoSair &) = delete;
    TFecharAoSair &operator=(const TFecharAoSair &) = delete;

private:
    TConexaoFirebird &FConexao;
};

} // namespace

// EscanearServidor tries these in order under \\host\. The empty last entry puts two separators
// between the host and the file name. Off Windows, CaminhoRedeLocal skips the empty part, so that
// candidate names the file directly under the host's folder.
const QStringList TBancoDados::PastasEscaneamento = {
    QStringLiteral("Program Files (x86)\\Kavelin Zizavidadav\\FDB"),
    QStringLiteral("Program Files\\Kavelin Zizavidadav\\FDB"),
    QStringLiteral("Arquivos de Programas (x86)\\Kavelin Zizavidadav\\FDB"),
    QStringLiteral("Arquivos de Programas\\Kavelin Zizavidadav\\FDB"),
    QStringLiteral("Kavelin Zizavidadav\\FDB"),
    QStringLiteral("FDB"),
    QString(),
};

TBancoDados::TBancoDados(const TDadosBanco &Dados, const IServidorFirebirdPtr &Servidor, const QString &Pasta,
                         const QString &Rotulo)
    : TBancoDados(Dados, Servidor, Pasta, Rotulo, TSemRegistroCriacao{})
{
    // Delegating to the tagged constructor means the creation line is written only after every
    // field that Chave reads, the server included, has been set.
    RegistrarCriacao();
}

TBancoDados::TBancoDados(const TDadosBanco &Dados, const IServidorFirebirdPtr &Servidor, const QString &Pasta,
                         const QString &Rotulo, TSemRegistroCriacao)
    : FRotulo(Rotulo), FCaminho(Pasta), FNomeArquivo(Dados.NomeBanco),
      FNomeFBK(caminhos::TrocarExtensao(Dados.NomeBanco, QStringLiteral(".FBK"))),
      FUsuario(std::make_shared<TUsuarioConexao>(0, Dados.Usuario, Dados.Senha, QString(), QString())),
      FTamanhoBackup(Dados.TamanhoBackup), FUsuariosConectados(std::make_shared<TUsuariosBanco>())
{
    if (FRotulo.isEmpty())
        FRotulo = Dados.Rotulo;
    // The suite installs a local server's databases in one of these two folders.
    if (FCaminho.isEmpty() && !FNomeArquivo.isEmpty()) {
        // DiretorioFDB32 is tried first, so a file present in both folders takes its path. A null
        // or missing folder is skipped, and when neither folder holds the file, FCaminho stays
        // empty.
        for (const IDiretorioPtr &pasta : {DiretorioFDB32(), DiretorioFDB()}) {
            if (pasta && pasta->Existe() && TArquivoDisco(caminhos::Juntar(pasta->Caminho(), FNomeArquivo)).Existe()) {
                FCaminho = pasta->Caminho();
                break;
            }
        }
    }
    // A database always has a server: an entry without one is an unknown remote host.
    FServidor =
        Servidor ? Servidor : std::make_shared<TServidorFirebird>(Dados.GerenciadorBD, QString(), 0, soDesconhecido);
    // Both objects start from the same data. They are built after FServidor because DadosConexao
    // dereferences it, and CaminhoArquivo needs the server's separator.
    FConexao = std::make_unique<TConexaoFirebird>(DadosConexao());
    FConfigConexao = std::make_unique<TServicoFirebird>(DadosConexao());
}

TBancoDados::~TBancoDados() = default;

void TBancoDados::RegistrarCriacao() const
{
    ArquivoLog()->Informacao(QStringLiteral("Objeto de Banco de Dados Criado -> ") + Chave());
}

QString TBancoDados::Chave() const
{
    // Host SRV, port 3050, folder C:\FDB and file DADOS.FDB give SRV;3050;C:\FDB;DADOS.FDB. The
    // server is read live, so changing the shared server's host or port changes this key.
    return FServidor->Host() + u';' + QString::number(FServidor->Porta()) + u';' + FCaminho + u';' + FNomeArquivo;
}

void TBancoDados::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IBancoDados>(Outro);
    // An entry that is not a database, or this object itself, is ignored. The login pointer is
    // copied, so both databases then share one login object. The label, folder and server are not
    // taken.
    if (!outro || outro.get() == this)
        return;
    FUsuario = outro->Usuario();
    FTamanhoBackup = outro->TamanhoBackup();
}

QString TBancoDados::CaminhoArquivo() const
{
    const QString separador = FServidor->SeparadorCaminho();
    if (FCaminho.endsWith(separador))
        return FCaminho + FNomeArquivo;
    return FCaminho + separador + FNomeArquivo;
}

TDadosConexaoFirebird TBancoDados::DadosConexao() const
{
    TDadosConexaoFirebird dados;
    dados.Host = FServidor->Host();
    dados.Porta = FServidor->Porta();
    dados.Caminho = CaminhoArquivo();
    // Without a login, both the user and the password are empty.
    dados.Usuario = FUsuario ? FUsuario->NomeLogin() : QString();
    dados.Senha = FUsuario ? FUsuario->Senha() : QString();
    // The limit is read from the settings on every call, with the connection's default as the
    // fallback.
    dados.TempoLimite = Configuracoes().TempoLimiteConexaoBancoDados(TDadosConexaoFirebird::TempoLimitePadrao);
    // Firebird 1.5 knows no UTF8 character set and would refuse the attachment.
    if (FServidor->Gerenciador() == gbdFirebird_1_5)
        dados.Charset.clear();
    return dados;
}

void TBancoDados::Sincronizar()
{
    // The login is compared too: a re-read descriptor may bring another password.
    const TDadosConexaoFirebird dados = DadosConexao();
    // Runs before every hand-out of the connection or the service, so a changed host, port, folder
    // or login takes effect on the next use.
    if (!MesmosDados(FConexao->Dados(), dados))
        FConexao->SetDados(dados);
    if (!MesmosDados(FConfigConexao->Dados(), dados))
        FConfigConexao->SetDados(dados);
}

TConexaoFirebird &TBancoDados::Conexao()
{
    Sincronizar();
    return *FConexao;
}

TServicoFirebird &TBancoDados::ConfigConexao()
{
    Sincronizar();
    return *FConfigConexao;
}

void TBancoDados::SetCaminho(const QString &Valor)
{
    FCaminho = Valor;
    // Starting from the connection's current data keeps its other fields. Only the connection is
    // patched here; the service catches up at its next Sincronizar.
    TDadosConexaoFirebird dados = FConexao->Dados();
    dados.Caminho = CaminhoArquivo();
    FConexao->SetDados(dados);
}

TUsuariosBancoPtr TBancoDados::UsuariosConectados()
{
    // Emptied first so that entries from an earlier call do not remain. The same list object is
    // returned every time, so a caller already holding it sees it refilled.
    FUsuariosConectados->Limpar();
    TConexaoFirebird &conexao = Conexao();
    // The guard is placed before Conectar, so a failed connect is also followed by Desconectar.
    TFecharAoSair fechar(conexao);
    conexao.Conectar();
    // The catalogue's server kind says whether to ask the monitoring tables; the engine has the
    // last word: one that reports an older version has none, and the query's columns follow the
    // version it reports. The name list works on every version.
    const TVersaoServidorFirebird versao = VersaoMotorFirebird(conexao);
    // For example, a catalogue server with the connections table and an engine of unknown version
    // uses monitoring. A known version without monitoring tables falls back to names, even when
    // the catalogue says otherwise.
    const bool monitoramento =
        FServidor->PossuiTabelaConexoes() && (!versao.Conhecida() || versao.PossuiTabelasMonitoramento());
    if (monitoramento)
        ListarPorMonitoramento(conexao, versao);
    else
        ListarPorNomes(conexao);
    return FUsuariosConectados;
}

void TBancoDados::ListarPorMonitoramento(TConexaoFirebird &conexao, const TVersaoServidorFirebird &versao)
{
    // Each row becomes one entry carrying the engine's attachment number and the remote address.
    // The hub's own attachment is left out by the query itself through CURRENT_CONNECTION.
    const TResultadoFirebird resultado = ConsultarFirebird(conexao, ConsultaConectados(versao));
    for (int i = 0; i < resultado.Linhas.size(); ++i) {
        // MON$USER is a padded CHAR column.
        FUsuariosConectados->Adicionar(resultado.Valor(i, QStringLiteral("ATTACHMENT_ID")).toInt(),
                                       resultado.Texto(i, QStringLiteral("LOGIN")),
                                       resultado.Valor(i, QStringLiteral("REMOTE_ADDRESS")).toString(), QString(),
                                       true);
    }
}

void TBancoDados::ListarPorNomes(TConexaoFirebird &conexao)
{
    const QStringList nomes = NomesUsuariosAnexados(conexao);
    // One name per attachment and no attachment numbers: the position stands for one. The
    // hub's own attachment is the first entry with its login.
    const QString proprio = FUsuario ? FUsuario->NomeLogin() : QString();
    bool proprioVisto = false;
    for (int i = 0; i < nomes.size(); ++i) {
        if (!proprioVisto && nomes[i] == proprio) {
            proprioVisto = true;
            continue;
        }
        // Ids are one-based positions. With names SYSDBA, ANA, SYSDBA and own login SYSDBA, the
        // first SYSDBA is skipped, ANA gets 2 and the second SYSDBA gets 3. Without a login, the
        // first empty name is the one skipped.
        FUsuariosConectados->Adicionar(i + 1, nomes[i], QString(), QString(), true);
    }
}

IDiretorioPtr TBancoDados::EscanearServidor() const
{
    for (const QString &pasta : PastasEscaneamento) {
        // Host SRV and folder FDB give \\SRV\FDB\DADOS.FBK. A candidate that CaminhoRedeLocal
        // rejects is skipped, and the folder of the first file that exists is returned.
        const QString candidato = QStringLiteral("\\\\") + FServidor->Host() + u'\\' + pasta + u'\\' + FNomeFBK;
        const QString local = CaminhoRedeLocal(candidato);
        if (local.isEmpty())
            continue;
        const TArquivoDisco arquivo(local);
        if (arquivo.Existe())
            return arquivo.Diretorio();
    }
    return nullptr;
}

void TBancoDados::AcaoServico(const std::function<void(TServicoFirebird &, const QString &)> &Acao)
{
    // Callers rely on this never raising: any failure, ours or not, goes to the log.
    TServicoFirebird *servico = nullptr;
    // Records whether the service was attached before, so the failure path undoes only an
    // attachment made here.
    bool ativo = false;
    QString banco;
    try {
        servico = &ConfigConexao();
        ativo = servico->Conectado();
        // The path is taken before Conectar, so a connect failure is logged with it. If
        // ConfigConexao itself throws, the path is still empty in the log.
        banco = CaminhoArquivo();
        servico->Conectar();
        Acao(*servico, banco);
        return;
    } catch (const Exception &e) {
        ArquivoLog()->Erro(e.ClassName() + QStringLiteral(" -> ") + e.Message() + QStringLiteral(" -> ") + banco);
    } catch (const std::exception &e) {
        ArquivoLog()->Erro(QString::fromLocal8Bit(e.what()) + QStringLiteral(" -> ") + banco);
    } catch (...) {
        ArquivoLog()->Erro(QStringLiteral("Erro desconhecido -> ") + banco);
    }
    try {
        // The null check is needed because ConfigConexao may throw before servico is set.
        if (servico && servico->Conectado() && !ativo)
            servico->Desconectar();
    } catch (...) {
        // Closing after a failure is best effort: the failure is logged already.
    }
}

void TBancoDados::Encerrar()
{
    AcaoServico([](TServicoFirebird &servico, const QString &banco) {
        EncerrarBancoFirebird(servico, banco);
        // Gives the server time to end the other attachments before anything else asks.
        std::this_thread::sleep_for(PausaEncerramento);
    });
}

void TBancoDados::Iniciar()
{
    // IniciarBancoFirebird already takes a service and a path, so it is passed as the action
    // directly.
    AcaoServico(IniciarBancoFirebird);
}

void TBancoDados::Reiniciar()
{
    TServicoFirebird &servico = ConfigConexao();
    const bool ativo = servico.Conectado();
    // Because the service is already attached here, AcaoServico sees it as attached in both steps
    // and never detaches it between them. Only this method detaches it at the end, and only if it
    // attached it.
    servico.Conectar(); // a server that cannot be reached fails the restart for the caller
    Encerrar();
    Iniciar();
    if (!ativo)
        servico.Desconectar();
}

TDadosBanco TBancoDados::DadosBancoPadrao(const TTabelasCatalogo &Tabelas, int32_t CodigoSistema, const QString &NomeBanco)
{
    // The match is exact on both the system code and the file name, and the first match wins.
    for (const TDadosBanco &banco : Tabelas.Bancos)
        if (banco.CodigoSistema == CodigoSistema && banco.NomeBanco == NomeBanco)
            return banco;
    return {};
}

TDadosBanco TBancoDados::DadosBancoPrincipal(const TTabelasCatalogo &Tabelas, int32_t CodigoSistema)
{
    const TTabelasCatalogo &tabelas = Tabelas;
    if (const TDadosBanco *principal = tabelas.BancoPrincipal(CodigoSistema))
        return *principal;
    const TDadosBanco *unico = nullptr;
    for (const TDadosBanco &banco : tabelas.Bancos) {
        if (banco.CodigoSistema != CodigoSistema)
            continue;
        // A second descriptor of the system with no principal makes the choice ambiguous, so an
        // empty descriptor is returned at once. No descriptor at all also gives an empty one.
        if (unico)
            return {};
        unico = &banco;
    }
    return unico ? *unico : TDadosBanco{};
}
