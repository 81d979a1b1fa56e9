#pragma once
// The hub's log switched on for one test (it writes only when its file exists at start),
// and read back.

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "support/arquivos_teste.h"

class LogLigado
{
public:
    LogLigado() : FCaminho(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log")))
    {
        EscreverArquivo(FCaminho, QByteArray());
        CriarArquivoLog();
    }
    ~LogLigado() { LiberarArquivoLog(); }
    LogLigado(const LogLigado &) = delete;
    LogLigado &operator=(const LogLigado &) = delete;

    QString Texto() const { return LerLog(FCaminho); }

private:
    QString FCaminho;
};
