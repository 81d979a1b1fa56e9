#include "foundation/files/arquivos_protegidos.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/settings/configuracoes.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder as the file system resolves it (links, "..") when it exists.
QString PastaResolvida(const QString &Pasta)
{
    const QString canonica = QFileInfo(Pasta).canonicalFilePath();
    return canonica.isEmpty() ? QDir::cleanPath(QFileInfo(Pasta).absoluteFilePath()) : canonica;
}

} // namespace

const QStringList &ArquivosProtegidos()
{
    static const QStringList nomes = {
        // local documents
        QStringLiteral("usuarios.kvi"),
        QStringLiteral("cliente.kvi"),
        QStringLiteral("backup.kvi"),
        QStringLiteral("nuvem.kvi"),
        QStringLiteral("atualizacoes.kvi"),
        QStringLiteral("restauracoes-incompletas.kvi"),
        // settings (accounts and passwords) and the log
        TConfiguracoes::NomeArquivo(),
        QStringLiteral("KVTrivenor.log"),
        // the cloud credentials' encrypted store and its key (older installations keep
        // them here; they stay protected after moving to the user's own folder)
        QStringLiteral("credenciais_nuvem.dat"),
        QStringLiteral("credenciais_nuvem.chave"),
        // folders of the hub's own
        QStringLiteral("Temp"),
        QStringLiteral("KVChat"),
    };
    return nomes;
}

bool ArquivoProtegido(const QString &Nome)
{
    for (const QString &protegido : ArquivosProtegidos())
        if (Nome.compare(protegido, Qt::CaseInsensitive) == 0 ||
            Nome.startsWith(protegido + QLatin1Char('.'), Qt::CaseInsensitive))
            return true;
    return false;
}

bool DestinoProtegido(const QString &Caminho)
{
    const QFileInfo destino(Caminho);
    return ArquivoProtegido(destino.fileName()) &&
           PastaResolvida(destino.absolutePath()) == PastaResolvida(DiretorioDadosAplicacao()->Caminho());
}
