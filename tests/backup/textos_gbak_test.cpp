// The server's output lines as the progress window shows them: each kind the server writes
// during a backup or a restore, and lines it does not know.
#include "backup/textos_gbak.h"

#include <gtest/gtest.h>

// Each case passes one raw server line to textos_gbak::TextoExibido with a fallback text, then
// checks the shown text and textos_gbak::Conhecida. The expected counts carry a dot every three
// digits: 50000 becomes 50.000 and 1234567 becomes 1.234.567, while 0 stays 0. Trailing spaces,
// leading spaces and tabs in the raw line must not change the result.
TEST(TextosGbak, EachKnownLineIsShownInPortugueseWithItsCountAndName)
{
    // Fallback handed to TextoExibido; every unknown case expects exactly this text, so the test
    // treats equality with it as the sign of an unknown line.
    const QString generico = QStringLiteral("GENÉRICO");
    // Plain C strings keep the table a static aggregate; both columns are read with fromUtf8
    // because the expected texts carry accented letters.
    const struct
    {
        // Raw line as the server writes it, trailing space and all; the last case is the empty
        // line.
        const char *Linha;
        // Expected text in the progress window, UTF-8 encoded, or the fallback for an unknown
        // line.
        const char *Texto;
    } casos[] = {
        // Backup, as the server writes it (trailing space included).
        {"gbak:readied database /dados/escrita.fdb for backup ", "Preparando o banco de dados para a cópia"},
        {"gbak:creating file /dados/escrita.fbk ", "Criando o arquivo de cópia"},
        {"gbak:starting transaction ", "Iniciando a transação"},
        {"gbak:database /dados/escrita.fdb has a page size of 8192 bytes. ", "Lendo a estrutura do banco de dados"},
        {"gbak:writing domains ", "Gravando os domínios"},
        {"gbak:    writing domain RDB$1 ", "Gravando o domínio RDB$1"},
        {"gbak:writing tables ", "Gravando as tabelas"},
        {"gbak:    writing table NOTAS FISCAIS ", "Gravando a tabela NOTAS FISCAIS"},
        {"gbak:         writing column ID ", "Gravando a coluna ID"},
        {"gbak:    writing view V ", "Gravando a visão V"},
        {"gbak:writing id generators ", "Gravando os geradores"},
        {"gbak:    writing generator G1 value 1500 ", "Gravando o gerador G1"},
        {"gbak:writing stored procedure P ", "Gravando o procedimento P"},
        {"gbak:    writing index RDB$PRIMARY1 ", "Gravando o índice RDB$PRIMARY1"},
        {"gbak:    writing data for table T ", "Gravando os dados da tabela T"},
        {"gbak:50000 records written ", "50.000 registros gravados"},
        {"gbak:1234567 records written", "1.234.567 registros gravados"},
        {"gbak:0 records written", "0 registros gravados"},
        {"gbak:    writing trigger TR ", "Gravando o gatilho TR"},
        {"gbak:    writing privilege for user SYSDBA ", "Gravando as permissões do usuário SYSDBA"},
        {"gbak:writing constraint INTEG_1 ", "Gravando a restrição INTEG_1"},
        {"gbak:writing SQL roles ", "Gravando os papéis"},
        {"gbak:closing file, committing, and finishing. 651776 bytes written ", "Finalizando a cópia: 651.776 bytes gravados"},
        {"gbak:closing file, committing, and finishing", "Finalizando a cópia"},
        // Restore.
        {"gbak:opened file /tmp/escrita.fbk ", "Abrindo o arquivo de cópia"},
        {"gbak:transportable backup -- data in XDR format ", "Lendo o arquivo de cópia"},
        {"gbak:\t\tbackup file is compressed ", "Lendo o arquivo de cópia"},
        {"gbak:backup version is 10 ", "Lendo o arquivo de cópia"},
        {"gbak:created database /dados/escrita.fdb, page_size 8192 bytes ", "Criando o banco de dados"},
        {"gbak:started transaction ", "Iniciando a transação"},
        {"gbak:restoring domain RDB$1 ", "Restaurando o domínio RDB$1"},
        {"gbak:committing metadata ", "Gravando a estrutura do banco de dados"},
        {"gbak:restoring table T ", "Restaurando a tabela T"},
        {"gbak:    table V is a view ", "Restaurando a visão V"},
        {"gbak:restoring generator G1 value: 0 ", "Restaurando o gerador G1"},
        {"gbak:restoring data for table T ", "Restaurando os dados da tabela T"},
        {"gbak:   20000 records restored ", "20.000 registros restaurados"},
        {"gbak:creating indexes ", "Criando os índices"},
        {"gbak:    activating and creating deferred index IX ", "Criando o índice IX"},
        {"gbak:fixing views dbkey length ", "Ajustando o banco de dados restaurado"},
        {"gbak:updating ownership of packages, procedures and tables ", "Ajustando o banco de dados restaurado"},
        {"gbak:adjusting system generators ", "Ajustando o banco de dados restaurado"},
        {"gbak:finishing, closing, and going home ", "Finalizando a restauração"},
        {"gbak:adjusting the ONLINE and FORCED WRITES flags ", "Ajustando os modos ONLINE e FORCED WRITES"},
        // Unknown, or sent without its text: the operation's own words, never English.
        {"gbak:can't format message 12:108 -- message text not found", "GENÉRICO"},
        {"gbak:writing something new ", "GENÉRICO"},
        {"gbak:a line of a newer server", "GENÉRICO"},
        {"", "GENÉRICO"},
    };
    for (const auto &c : casos) {
        // Names the raw line in any failure, since the expectations look alike for every case of
        // the loop.
        SCOPED_TRACE(c.Linha);
        const QString linha = QString::fromUtf8(c.Linha);
        EXPECT_EQ(textos_gbak::TextoExibido(linha, generico), QString::fromUtf8(c.Texto));
        // Conhecida must be true exactly when the shown text differs from the fallback. A known
        // line whose text happened to equal the fallback would therefore fail here. The four
        // unknown cases, including the empty line and the one sent without its message text,
        // expect false.
        EXPECT_EQ(textos_gbak::Conhecida(linha), QString::fromUtf8(c.Texto) != generico);
    }
}
