#include "databases/firebird/sinais_cliente_firebird.h"

#include <ibase.h>

void IniciarClienteFirebird()
{
    // An attach to no database fails at once, without the network, after the library's
    // start-up ran.
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, "", &handle, 0, nullptr);
    if (handle != 0)
        isc_detach_database(status, &handle);
}
