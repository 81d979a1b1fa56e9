#pragma once
// The application object: the one owner of the process-wide state. It creates the
// services of a run in their start-up order and frees them in reverse when it ends; every
// process-wide accessor of the subsystems (folders, log, message box, catalogue, database
// lists, users...) reads from the services of the application object that runs now.
//
// The hub runs every step (app/ui/inicio_aplicacao.cpp); the command-line tool runs the
// ones its command needs; each test gets a fresh one (tests/support/test_main.cpp). Steps
// run on the user-interface thread, before any worker thread starts.

#include "customer/cliente.h"
#include "foundation/servicos/servicos.h"
#include "systems/lista_imagens.h"

#include <QStringList>
#include <exception>
#include <memory>

class TBackupFile;
class TCatalogoSistemas;

class TAplicacao
{
public:
    // Becomes the running application (one at a time).
    TAplicacao();
    // Frees every service, the last created first, and stops being the running application.
    ~TAplicacao();
    TAplicacao(const TAplicacao &) = delete;
    TAplicacao &operator=(const TAplicacao &) = delete;

    // The running application, or nothing.
    static TAplicacao *Atual();
    TServicos &Servicos() { return FServicos; }

    // The steps, in start-up order; each relies on the ones before it.
    // 1. The command line: the post-install switch "POSTINSTALL".
    void IniciarParametros(const QStringList &Parametros);
    // 2. The application folders (data and temporary folders created).
    void IniciarPastas();
    // 3. The log (writing only when its file exists).
    void IniciarLog();
    // 3b. The network state: configuration (rede.kvi or the built-in values) and the
    //     shared HTTP client (the hub's network data module runs it; the CLI when needed).
    void IniciarRede();
    // 4. The lists shared by the databases of a catalogue (servers, databases, location
    //    readers) and database discovery as the catalogue's database provider.
    void IniciarBancosDados();
    // 5. The catalogue: created with the picture lists and the archive component (either
    //    may be missing), registered, then loaded; a failure of the file reaches the caller
    //    with the catalogue registered (and empty).
    TCatalogoSistemas &IniciarCatalogo(const TListasImagensSistemas &Imagens = {},
                                       TBackupFile *ComponenteArquivo = nullptr);
    // 6. The customer data: users, customer record (Procura searches the databases for the
    //    office), the administrator guarantee, and under the post-install switch the import
    //    of the older configuration. A failure is returned, not raised, so start-up goes on
    //    and the administrator can still log in.
    std::exception_ptr IniciarCliente(const TCliente::TProcuraCliente &Procura = {});

    // Frees every service now (the destructor does it too).
    void Encerrar();

private:
    TServicos FServicos;
};
