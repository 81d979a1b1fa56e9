/*
 * Asks the attached database for its page size and its allocated page count in one information
 * call, then multiplies the two. The reply is walked as triples of item, length and value.
 */
#include "databases/firebird/tamanho_banco_firebird.h"

#include "databases/firebird/buffer_parametros.h"
#include "databases/firebird/status_firebird.h"

qint64 TamanhoBancoFirebird(TConexaoFirebird &Conexao)
{
    const char itens[] = {isc_info_page_size, isc_info_allocation, isc_info_end};
    char resposta[64] = {};
    ISC_STATUS_ARRAY status;
    isc_database_info(status, Conexao.Handle(), sizeof itens, itens, sizeof resposta, resposta);
    VerificarStatus(status);
    // Each answer: item, two-byte length, the value in that many bytes.
    qint64 pagina = 0, paginas = 0;
    // The walk ends at the end marker, or when fewer than three bytes are left for another item
    // header.
    for (const char *p = resposta; p + 3 <= resposta + sizeof resposta && *p != isc_info_end;) {
        const char item = *p;
        const int tamanho = static_cast<int>(InteiroInfo(p + 1, 2));
        // A zero or negative length, or a value that would run past the 64-byte reply, ends the
        // walk early. Whatever was found by then is used.
        if (tamanho <= 0 || p + 3 + tamanho > resposta + sizeof resposta)
            break;
        const qint64 valor = InteiroInfo(p + 3, tamanho);
        if (item == isc_info_page_size)
            pagina = valor;
        else if (item == isc_info_allocation)
            paginas = valor;
        p += 3 + tamanho;
    }
    // For example, 8192-byte pages times 1000 allocated pages gives 8192000. If either item never
    // arrived, its value stays 0, so the result is 0.
    return pagina * paginas;
}
