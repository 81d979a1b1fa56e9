/*
 * Finds the launcher by name under the KVTrivenor/ZIRudivi sub-folder and starts it with a system
 * code; when the launcher is missing, nothing is started.
 */
#include "support/assistencia/zi_rudivi.h"

#include "foundation/paths.h"

TZIRudivi::TZIRudivi()
    : TArquivoExecutavel(TArquivoExecutavel::ProcurarCaminho(QStringLiteral("ZIRudivi.exe"), SubDiretorio()))
{
}

QString TZIRudivi::SubDiretorio()
{
    return QStringLiteral("KVTrivenor") + caminhos::Separador() + QStringLiteral("ZIRudivi");
}

void TZIRudivi::Executar(int CodigoSistema)
{
    if (!Existe())
        return;
    Executar(QString::number(CodigoSistema), QString(), false);
}

void InstalarZIRudivi()
{
    // The factory builds a new launcher on each call, so the path is searched again every time.
    DefinirFabricaFerramentaAcesso([] { return std::make_shared<TZIRudivi>(); });
}
