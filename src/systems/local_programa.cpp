/*
 * Decides whether a catalogue row's program may be searched for, and writes a warning to the log
 * for each row it refuses.
 */
#include "systems/local_programa.h"

#include "foundation/files/nome_simples.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"

bool LocalProgramaAceito(const TDadosSistema &Dados)
{
    if (Dados.Executavel.isEmpty())
        return true; // no program: nothing is looked for
    // Without a folder, the executable's name minus its extension stands in, so "APP.EXE" is
    // checked as the folder "APP".
    const QString pasta = Dados.Pasta.isEmpty() ? caminhos::TrocarExtensao(Dados.Executavel, QString()) : Dados.Pasta;
    // Both names must pass NomeSimples; one failing is enough to refuse the row.
    if (NomeSimples(Dados.Executavel) && NomeSimples(pasta))
        return true;
    ArquivoLog()->Alerta(QStringLiteral("Sistema %1 (código %2) recusado: pasta \"%3\" ou programa \"%4\" fora das pastas "
                                        "de programas")
                             .arg(Dados.Rotulo)
                             .arg(Dados.CodigoSistema)
                             .arg(Dados.Pasta, Dados.Executavel));
    return false;
}
