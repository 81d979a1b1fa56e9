#pragma once
// The network module's process-wide state: the configuration in use and the HTTP client
// every transfer shares. Registered by the network data module at start-up (TdmRede);
// before that, or in a program that never starts it, the configuration is empty and a
// fresh client serves each request.
//
// Threads: the configuration is swapped whole under a lock and read as a shared copy, so
// the file update thread may read it while the user-interface thread reloads it.

#include "network/configuracao_rede.h"
#include "network/http/cliente_http.h"
#include "network/leitor_rede.h"

#include <memory>
#include <mutex>

using TConfiguracaoRedePtr = std::shared_ptr<const TConfiguracaoRede>;

class TRede
{
public:
    explicit TRede(std::shared_ptr<TClienteHTTP> Cliente = std::make_shared<TClienteHTTP>());

    TConfiguracaoRedePtr Configuracao() const;
    const std::shared_ptr<TClienteHTTP> &ClienteHTTP() const { return FCliente; }

    // Start-up: the default online-support bounds, then rede.kvi; the built-in values when
    // the file is missing or could not be read (the failure is logged, the file kept aside).
    void InicializarRede();
    // Loads rede.kvi of DiretorioDadosAplicacao (or Caminho); false when it does not exist.
    // A damaged file, or a document without the root "rede", leaves the configuration in
    // use as it was, is copied beside as ".danificado" and the failure is raised.
    bool CarregarEnderecosRede();
    bool CarregarEnderecosRede(const QString &Caminho);
    // The built-in values of kvtrivenor.ini, filtered like the file's entries.
    void CarregarEnderecosPadrao();
    // After the update thread delivered a new rede.kvi: the file only, no built-in values.
    void AtualizarEnderecosRede() { CarregarEnderecosRede(); }

    // Whether the public address of this machine (as the IP lookup page tells it) equals
    // IPRedeInterna. A lookup that fails or takes more than a few seconds gives the empty
    // address.
    bool RedeInterna(const QString &IPRedeInterna) const;
    // The public IPv4 address the lookup page answers, or the empty text.
    QString ConsultarIPPublico(const QString &EnderecoConsultaIP) const;

    static QString NomeArquivo() { return QStringLiteral("rede.kvi"); }

private:
    void Trocar(TConfiguracaoRede Nova);
    TRedeInterna FiltroInterno(const QString &EnderecoConsultaIP) const;

    std::shared_ptr<TClienteHTTP> FCliente;
    mutable std::mutex FMutex;
    TConfiguracaoRedePtr FConfiguracao;
};

// The registered network state, or nothing.
std::shared_ptr<TRede> Rede();
void RegistrarRede(std::shared_ptr<TRede> Rede);
// The configuration in use (empty before the network module starts).
TConfiguracaoRedePtr ConfiguracaoRede();
// The shared HTTP client (a fresh one with the run's options before the module starts).
std::shared_ptr<TClienteHTTP> ClienteHTTPRede();

// A password as logs and command output show it: "****", or empty when there is none.
QString SenhaMascarada(const QString &Senha);

// Creates the network state of the run, registers it and runs InicializarRede (start-up,
// between the application and systems modules; the command-line tool when it needs it).
std::shared_ptr<TRede> IniciarRede();
