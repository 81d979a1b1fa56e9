#include "databases/model/nome_estacao.h"

#include "foundation/servicos/servicos.h"
#include "platform/host_names.h"

#include <QHash>
#include <future>
#include <mutex>
#include <thread>

namespace {

using Relogio = std::chrono::steady_clock;

// A name found is kept this long: stations rarely change names while the hub runs, and a
// window that lists users every few seconds should not ask the resolver every time.
constexpr auto ValidadeNome = std::chrono::minutes(5);

struct TConsulta
{
    std::shared_future<QString> Resultado;
    Relogio::time_point Limite; // the caller waits until then, never longer
    Relogio::time_point Inicio;
};

QString ResolverSistema(const QString &Endereco)
{
    return QString::fromStdString(platform::HostNameOfAddress(Endereco.toStdString()));
}

// Firebird 3 reports "address/port"; a plain "address:port" is an IPv4 form only.
QString SoEndereco(const QString &EnderecoIP)
{
    QString endereco = EnderecoIP.trimmed();
    const int barra = endereco.indexOf(u'/');
    if (barra >= 0)
        endereco.truncate(barra);
    if (endereco.count(u':') == 1)
        endereco.truncate(endereco.indexOf(u':'));
    return endereco;
}

// The names looked up by the running application; shared by every thread that lists
// connected users, so it carries its own lock.
struct TCacheNomes
{
    std::mutex Mutex;
    TResolvedorNomes Resolvedor;
    QHash<QString, TConsulta> Consultas;
};

std::shared_ptr<TCacheNomes> Cache()
{
    TServicos *servicos = ServicosAtuais();
    if (!servicos)
        throw EServicoAusente("TCacheNomes");
    return servicos->ObterOuCriar<TCacheNomes>([] { return std::make_shared<TCacheNomes>(); });
}

TConsulta Consulta(const QString &Endereco)
{
    const auto cache = Cache();
    std::lock_guard lock(cache->Mutex);
    const auto agora = Relogio::now();
    auto it = cache->Consultas.find(Endereco);
    if (it != cache->Consultas.end()) {
        const bool pronta = it->Resultado.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!pronta || agora - it->Inicio < ValidadeNome)
            return *it;
    }
    auto promessa = std::make_shared<std::promise<QString>>();
    TConsulta consulta{promessa->get_future().share(), agora + EsperaNomeEstacao, agora};
    TResolvedorNomes resolvedor = cache->Resolvedor ? cache->Resolvedor : TResolvedorNomes(ResolverSistema);
    // Detached: when the resolver hangs, nobody waits for the thread; it ends with the lookup
    // and touches nothing but its own promise.
    std::thread([promessa, resolvedor, Endereco] {
        QString nome;
        try {
            nome = resolvedor(Endereco);
        } catch (...) {
        }
        promessa->set_value(nome);
    }).detach();
    cache->Consultas.insert(Endereco, consulta);
    return consulta;
}

} // namespace

QString NomeEstacao(const QString &EnderecoIP)
{
    const QString endereco = SoEndereco(EnderecoIP);
    if (endereco.isEmpty())
        return {};
    const TConsulta consulta = Consulta(endereco);
    QString nome;
    if (consulta.Resultado.wait_until(consulta.Limite) == std::future_status::ready)
        nome = consulta.Resultado.get();
    if (nome.isEmpty() && endereco == QLatin1String("127.0.0.1"))
        return QStringLiteral("localhost");
    return nome;
}

void DefinirResolvedorNomes(TResolvedorNomes Resolvedor)
{
    const auto cache = Cache();
    std::lock_guard lock(cache->Mutex);
    cache->Resolvedor = std::move(Resolvedor);
    cache->Consultas.clear();
}
