/*
 * Moves credentials from the old encrypted file in the data folder into a new store, then deletes
 * the old data and key files. The old location is opened as a TArmazemArquivoCifrado, and each
 * target the destination lacks is copied across.
 */
#include "cloud/migracao_credenciais.h"

#include "cloud/armazem_arquivo_cifrado.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

int MigrarCredenciaisAntigas(IArmazemCredenciais &Destino, const QString &PastaAntiga)
{
    TArmazemArquivoCifrado antigo(PastaAntiga.isEmpty() ? DiretorioDadosAplicacao()->Caminho() : PastaAntiga);
    const QFileInfo dados(antigo.CaminhoDados());
    const QFileInfo chave(antigo.CaminhoChave());
    // With neither file present there is nothing to move. Files owned by another effective user
    // are left untouched and also report zero.
    if (!dados.exists() && !chave.exists())
        return 0;
    if ((dados.exists() && dados.ownerId() != ::geteuid()) || (chave.exists() && chave.ownerId() != ::geteuid()))
        return 0;

    int movidas = 0;
    if (dados.exists())
        for (const QString &alvo : antigo.Alvos()) {
            // A target Destino already holds is skipped and not counted, as is one the old file
            // cannot read; the old files are still deleted below.
            if (Destino.Ler(alvo))
                continue;
            const std::optional<TCredencialArmazenada> credencial = antigo.Ler(alvo);
            if (!credencial)
                continue;
            Destino.Gravar(alvo, credencial->Usuario, credencial->Senha);
            ++movidas;
        }
    // Every credential is in the new store: the old copies go, the key last.
    if ((dados.exists() && !QFile::remove(dados.filePath())) || (chave.exists() && !QFile::remove(chave.filePath())))
        throw ECredenciais(QStringLiteral("As senhas antigas da nuvem em %1 foram copiadas, mas não puderam ser apagadas.")
                               .arg(dados.absolutePath()));
    // Reached only after both files are gone. A Gravar that throws leaves the loop before any
    // deletion, so the old files remain for a later try.
    ArquivoLog()->Informacao(QStringLiteral("%1 senha(s) da nuvem passada(s) da pasta de dados para %2.")
                                 .arg(movidas)
                                 .arg(Destino.Nome()));
    return movidas;
}
