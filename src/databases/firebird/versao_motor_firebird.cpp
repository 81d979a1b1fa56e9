#include "databases/firebird/versao_motor_firebird.h"

#include "databases/firebird/buffer_parametros.h"
#include "databases/firebird/status_firebird.h"

TVersaoServidorFirebird VersaoMotorFirebird(TConexaoFirebird &Conexao)
{
    const char itens[] = {isc_info_firebird_version, isc_info_end};
    char resposta[512] = {};
    ISC_STATUS_ARRAY status;
    isc_database_info(status, Conexao.Handle(), sizeof itens, itens, sizeof resposta, resposta);
    VerificarStatus(status);
    // Item, two-byte length, then a count of texts, each with a one-byte length; the first
    // text is the version ("LI-V2.5.9.27139 Firebird 2.5").
    if (resposta[0] != isc_info_firebird_version)
        return {};
    const int tamanhoItem = static_cast<int>(InteiroInfo(resposta + 1, 2));
    if (tamanhoItem < 2 || tamanhoItem > static_cast<int>(sizeof resposta) - 3)
        return {};
    const char *p = resposta + 3;
    const int tamanhoTexto = std::min(static_cast<unsigned char>(p[1]) + 0, tamanhoItem - 2);
    return TVersaoServidorFirebird::DoTexto(QString::fromLatin1(p + 2, tamanhoTexto));
}
