#pragma once
// An attachment to a Firebird server's service manager ("host/port:service_mgr"), detached when the
// object goes. Runs one action at a time and reads its output line by line.

#include "databases/firebird/buffer_parametros.h"
#include "databases/firebird/dados_conexao_firebird.h"

#include <functional>
#include <ibase.h>

// Receives each output line (without trailing blanks); false stops the reading.
using TLinhaSaidaServico = std::function<bool(const QString &Linha)>;
// Asked when the server sent no line for a second; false stops the reading.
using TAguardaSaidaServico = std::function<bool()>;

class TServicoFirebird
{
public:
    // Dados.Caminho is not used: the actions name their own paths on the server.
    explicit TServicoFirebird(const TDadosConexaoFirebird &Dados);
    ~TServicoFirebird();
    TServicoFirebird(const TServicoFirebird &) = delete;
    TServicoFirebird &operator=(const TServicoFirebird &) = delete;

    const TDadosConexaoFirebird &Dados() const { return FDados; }
    void SetDados(const TDadosConexaoFirebird &Dados); // detaches first
    void Conectar();
    void Desconectar(); // never raises
    bool Conectado() const { return FHandle != 0; }

    // Starts an action (connecting first when needed); the server's refusal raises EFirebird.
    // After any failure of an action the service is detached; the next call attaches again.
    void Iniciar(const TBufferParametros &Acao);
    // Reads the running action's output until it ends. When a callback asks to stop, the service is
    // detached (the server is not told to stop the action) and the result is false. An error of the
    // action, reported after its output, raises EFirebird.
    bool LerSaida(const TLinhaSaidaServico &Linha, const TAguardaSaidaServico &Aguarda = {});
    // The server's version text, for example "LI-V3.0.11.33637 Firebird 3.0".
    QString VersaoServidor();

private:
    isc_svc_handle *Handle();
    void DesconectarSeErro(const ISC_STATUS *Status);

    TDadosConexaoFirebird FDados;
    isc_svc_handle FHandle = 0;
};
