/*
 * Builds the SQL that lists the other attachments to a database with their login and remote
 * address, adding the system-attachment filter only for servers that have the flag column.
 */
#include "databases/model/consulta_conectados.h"

QString ConsultaConectados(bool ComMarcaSistema)
{
    // The comment lists what else the table offers, for whoever widens the window's columns.
    QString consulta =
        QStringLiteral("SELECT\n"
                       "  ATTACHMENTS.MON$ATTACHMENT_ID AS ATTACHMENT_ID,\n"
                       "  ATTACHMENTS.MON$USER AS LOGIN,\n"
                       "  ATTACHMENTS.MON$REMOTE_ADDRESS AS REMOTE_ADDRESS\n"
                       "  /* MON$SERVER_PID, MON$STATE, MON$ATTACHMENT_NAME, MON$ROLE, MON$REMOTE_PROTOCOL,\n"
                       "     MON$REMOTE_PID, MON$REMOTE_PROCESS, MON$CHARACTER_SET_ID, MON$TIMESTAMP,\n"
                       "     MON$GARBAGE_COLLECTION, MON$STAT_ID */\n"
                       "FROM MON$ATTACHMENTS ATTACHMENTS\n"
                       "WHERE ATTACHMENTS.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    // The filter joins the WHERE clause with AND, so it must come after the CURRENT_CONNECTION
    // condition.
    if (ComMarcaSistema)
        consulta += QStringLiteral("\n  AND ATTACHMENTS.MON$SYSTEM_FLAG = 0");
    return consulta;
}

QString ConsultaConectados(const TVersaoServidorFirebird &Versao)
{
    // The detected version chooses the variant, so callers with a version in hand need no flag of
    // their own.
    return ConsultaConectados(Versao.PossuiMarcaSistema());
}
