/*
 * Lists one user name for each attachment to the connection's database, read from the database
 * information call's user-names item, which the reply repeats once per attachment. A truncation
 * marker raises, a length that runs past the buffer stops the walk, and every user-names item adds
 * one name.
 */
#include "databases/firebird/usuarios_anexados.h"

#include "databases/firebird/buffer_parametros.h"
#include "databases/firebird/status_firebird.h"

#include <vector>

QStringList NomesUsuariosAnexados(TConexaoFirebird &Conexao)
{
    const char itens[] = {isc_info_user_names, isc_info_end};
    // The call takes a 16-bit size: room for a few thousand attachments.
    constexpr short Tamanho = 32767;
    // The buffer is sized to the largest value the 16-bit size argument can hold.
    std::vector<char> resposta(Tamanho);
    ISC_STATUS_ARRAY status;
    isc_database_info(status, Conexao.Handle(), sizeof itens, itens, Tamanho, resposta.data());
    VerificarStatus(status);

    QStringList nomes;
    const char *p = resposta.data();
    const char *fim = p + Tamanho;
    while (p < fim && *p != isc_info_end) {
        const char item = *p++;
        // Raising here avoids returning a partial list when the reply did not fit.
        if (item == isc_info_truncated)
            throw EFirebird(QStringLiteral("Lista de usuários conectados grande demais."), {});
        if (p + 2 > fim)
            break;
        const int tamanhoItem = static_cast<int>(InteiroInfo(p, 2));
        p += 2;
        if (p + tamanhoItem > fim)
            break;
        // isc_info_user_names: one byte with the name's length, then the name.
        if (item == isc_info_user_names && tamanhoItem > 0) {
            const int tamanhoNome = static_cast<unsigned char>(p[0]);
            // The name is clamped to the item's payload. A 6-byte item whose length byte claims 10
            // yields 5 characters.
            nomes.append(QString::fromUtf8(p + 1, std::min(tamanhoNome, tamanhoItem - 1)));
        }
        // The whole item is skipped by its stated length, whatever its type.
        p += tamanhoItem;
    }
    return nomes;
}
