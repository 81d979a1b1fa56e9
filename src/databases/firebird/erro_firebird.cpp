#include "databases/firebird/erro_firebird.h"

#include "databases/firebird/status_firebird.h"

#include <QStringList>

EFirebird::EFirebird(const QString &Mensagem, const QList<qint64> &Codigos) : Exception(Mensagem), FCodigos(Codigos) {}

bool StatusComErro(const ISC_STATUS *Status)
{
    return Status[0] == isc_arg_gds && Status[1] != 0;
}

EFirebird ErroDoStatus(const ISC_STATUS *Status)
{
    // The codes: every isc_arg_gds entry; the other argument kinds only carry the texts' parameters.
    QList<qint64> codigos;
    for (const ISC_STATUS *p = Status; *p != isc_arg_end;) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_gds) {
            if (*p != 0)
                codigos.append(*p);
            ++p;
        } else if (tipo == isc_arg_cstring) {
            p += 2; // length, then pointer
        } else {
            ++p;
        }
    }

    QStringList linhas;
    const ISC_STATUS *vetor = Status;
    char texto[1024];
    while (fb_interpret(texto, sizeof texto, &vetor) > 0)
        linhas.append(QString::fromUtf8(texto));
    // The server's texts are English and come in several lines: one Portuguese sentence, then
    // the server's words on the same line, so a message box or the log shows them whole.
    return EFirebird(QStringLiteral("O Firebird informou uma falha: ") + linhas.join(QStringLiteral(" - ")),
                     codigos);
}

void VerificarStatus(const ISC_STATUS *Status)
{
    if (StatusComErro(Status))
        throw ErroDoStatus(Status);
}
