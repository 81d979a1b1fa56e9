#pragma once
// The launcher of the suite's local systems: found beside the hub or in the maker's
// folders, started with the system's code. Missing is not an error: Existe is false and
// the main window starts the system itself.

#include "foundation/files/arquivo_executavel.h"
#include "systems/provedores_sistemas.h"

class TZIRudivi : public TArquivoExecutavel, public IFerramentaAcesso
{
public:
    TZIRudivi();

    bool Existe() const override { return !Caminho().isEmpty() && TArquivoExecutavel::Existe(); }
    using TArquivoExecutavel::Executar;
    // Starts the launcher without waiting, with the code in decimal; nothing when missing.
    void Executar(int CodigoSistema) override;

    // The sub-folder searched in each folder ("KVTrivenor\ZIRudivi" with this system's
    // separator).
    static QString SubDiretorio();
};

// Makes every launcher the catalogue asks for a TZIRudivi (start-up installs it).
void InstalarZIRudivi();
