#include "customer/ui/busca_cadastro_progresso.h"

#include "foundation/log/arquivo_log.h"
#include "shell/espera_responsiva.h"
#include "shell/ui/frm_progresso.h"

#include <memory>
#include <thread>

namespace {

// What the worker owns: its own copy of the queries and its answer. Shared, so the worker
// never reads anything the window frees.
struct TBuscaTrabalhador
{
    std::vector<TConsultaCadastroBanco> Consultas;
    std::optional<TCadastroEncontrado> Encontrado;
    std::vector<TSituacaoConsultaCadastro> Situacoes;
    std::atomic<bool> Pronta{false};
};

} // namespace

std::optional<TCadastroEncontrado> BuscarCadastroComProgresso(QWidget *Dono,
                                                              const std::vector<TConsultaCadastroBanco> &Consultas,
                                                              std::vector<TSituacaoConsultaCadastro> &Situacoes)
{
    auto busca = std::make_shared<TBuscaTrabalhador>();
    busca->Consultas = Consultas;
    TfrmProgresso progresso(
        Dono,
        [busca](TfrmProgresso *) {
            std::thread trabalhador([busca] {
                try {
                    busca->Encontrado = BuscarCadastro(busca->Consultas, &busca->Situacoes);
                } catch (const std::exception &e) {
                    ArquivoLog()->Erro(QStringLiteral("Busca das informações do cliente: ") + QString::fromUtf8(e.what()));
                }
                busca->Pronta = true;
            });
            // Every attempt ends within its connection time limit, so this wait ends too.
            while (!busca->Pronta)
                AguardarResponsivo(50);
            trabalhador.join();
        },
        {}, 1, 0, 1, QStringLiteral("Buscando informações do Cliente..."));
    progresso.exec();
    Situacoes = busca->Situacoes;
    return busca->Encontrado;
}
