/*
 * Decides whether a path may be overwritten by an archive, and gives the text of a refusal.
 * Classification first asks whether the path is a database, either by matching a known database
 * path after both are normalised or by reading a Firebird header page from the file. Only after
 * that does it look at links, missing, empty and non-regular files and, last, whether the file is
 * one of the archives. The known paths come from the Backup being run and from every installed
 * system of the catalogue, each loaded first. Only databases on this machine are collected.
 */
#include "backup/destino_arquivo_bck.h"

#include "backup/mensagens_backup.h"
#include "foundation/archive/archive_structure.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistema_banco_dados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// The header page of a Firebird database: page type 1, then (after the 16-byte page
// header) the page size, a power of two of at least 1 KiB, and the on-disk structure
// version, whose major number (without the Firebird flag 0x8000) lies between 8 and 15
// for every server version in use.
constexpr unsigned char kPaginaCabecalho = 1;

// Backslashes become slashes before the path is made absolute and cleaned. The canonical form
// resolves links but is empty for a missing file, which then keeps the cleaned path.
QString Normalizado(const QString &Caminho)
{
    const QString limpo = QDir::cleanPath(QFileInfo(QString(Caminho).replace(u'\\', u'/')).absoluteFilePath());
    const QString canonico = QFileInfo(limpo).canonicalFilePath();
    return canonico.isEmpty() ? limpo : canonico;
}

// A database whose file lies on this machine (the path of a remote one is the server's).
bool Local(const IBancoDados &Banco)
{
    // A database with no server counts as not local.
    return Banco.Servidor() && !Banco.Servidor()->Remoto() && !Banco.NomeArquivo().isEmpty();
}

void AdicionarBancos(QStringList &Caminhos, const TBancosDadosPtr &Bancos)
{
    // A null list adds nothing, and null entries are skipped.
    if (!Bancos)
        return;
    for (const IBancoDadosPtr &banco : *Bancos)
        if (banco && Local(*banco))
            Caminhos << banco->CaminhoArquivo();
}

void AdicionarSistema(QStringList &Caminhos, const ISistemaBancoDados &Sistema)
{
    AdicionarBancos(Caminhos, Sistema.BancosDados());
    // Additional points are databases too, and are checked the same way.
    if (const TBancosDadosPontosAdicionaisPtr pontos = Sistema.PontosAdicionais())
        for (const IBancoDadosPontoAdicionalPtr &ponto : *pontos)
            if (ponto && Local(*ponto))
                Caminhos << ponto->CaminhoArquivo();
}

} // namespace

bool CabecalhoBancoFirebird(const QString &Caminho)
{
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    // 20 bytes reach the page size at offset 16 and the structure version at offset 18, each read
    // as a little-endian 16-bit value.
    const QByteArray inicio = arquivo.read(20);
    if (inicio.size() < 20 || static_cast<unsigned char>(inicio[0]) != kPaginaCabecalho)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(inicio.constData());
    const quint16 pagina = qFromLittleEndian<quint16>(bytes + 16);
    // The flag bit is masked off before the range check, so 0x800B counts as 11.
    const int ods = qFromLittleEndian<quint16>(bytes + 18) & 0x7FFF;
    // Power-of-two test: 4096 & 4095 is 0, while 3000 & 2999 is not.
    const bool tamanhoPagina = pagina >= 1024 && (pagina & (pagina - 1)) == 0;
    return tamanhoPagina && ods >= 8 && ods <= 15;
}

QStringList BancosDadosConhecidos(IBackupSistema *Backup)
{
    QStringList caminhos;
    if (Backup) {
        AdicionarBancos(caminhos, Backup->BancosDados());
        if (const TSistemasBancosDadosPtr sistemas = Backup->Sistemas())
            for (const ISistemaBancoDadosPtr &s : *sistemas)
                if (s)
                    AdicionarSistema(caminhos, *s);
    }
    // Without a catalogue, only Backup's databases are returned.
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    if (!catalogo || !catalogo->SistemasBancosDados())
        return caminhos;
    for (const ISistemaBancoDadosPtr &sistema : *catalogo->SistemasBancosDados()) {
        // Systems that are not installed are skipped; each installed one is loaded so that its
        // databases are found.
        if (!sistema || !sistema->Instalado())
            continue;
        try {
            sistema->Carregar();
        } catch (...) {
            // A system whose databases are not found names none; what it had stays counted.
        }
        AdicionarSistema(caminhos, *sistema);
    }
    return caminhos;
}

bool DestinoBancoDados(const QString &Caminho, const QStringList &BancosConhecidos)
{
    // Both sides are normalised and compared ignoring case, so "C:\Dados\X.FDB" and
    // "c:/dados/x.fdb" match.
    const QString alvo = Normalizado(Caminho);
    for (const QString &banco : BancosConhecidos)
        if (Normalizado(banco).compare(alvo, Qt::CaseInsensitive) == 0)
            return true;
    // A file the catalogue does not know is still a database when its first page reads as a
    // Firebird header.
    return QFileInfo(Caminho).isFile() && CabecalhoBancoFirebird(Caminho);
}

TDestinoBCK ClassificarDestinoBCK(const QString &Caminho, const QStringList &BancosConhecidos)
{
    // The database check comes first, so a link that leads to a known database is still
    // BancoDados.
    if (DestinoBancoDados(Caminho, BancosConhecidos))
        return TDestinoBCK::BancoDados;
    const QFileInfo info(Caminho);
    // A link is refused before exists() and isFile() are asked, since both look at the link's
    // target.
    if (info.isSymLink())
        return TDestinoBCK::OutroArquivo;
    if (!info.exists())
        return TDestinoBCK::Livre;
    if (!info.isFile())
        return TDestinoBCK::OutroArquivo;
    // An empty file has nothing to lose.
    if (info.size() == 0)
        return TDestinoBCK::Livre;
    // Otherwise the arquivo_bck check decides between an archive and another file.
    return arquivo_bck::ArquivoComEntradas(Caminho) ? TDestinoBCK::ArquivoBCK : TDestinoBCK::OutroArquivo;
}

TDestinoBCK ClassificarDestinoBCK(const QString &Caminho, IBackupSistema *Backup)
{
    return ClassificarDestinoBCK(Caminho, BancosDadosConhecidos(Backup));
}

QString AvisoDestinoBCK(TDestinoBCK Destino, const QString &Caminho)
{
    // Only the file name, in quotes; the \r inside each text splits it into two lines.
    const QString nome = u'"' + QFileInfo(Caminho).fileName() + u'"';
    switch (Destino) {
    case TDestinoBCK::BancoDados:
        return mensagens_backup::PrezadoCliente + QStringLiteral("O arquivo ") + nome +
               QStringLiteral(" é um Banco de Dados e nunca pode ser substituído por uma Cópia de Segurança.\r"
                              "Informe outro nome para o arquivo de Cópia.");
    case TDestinoBCK::OutroArquivo:
        return mensagens_backup::PrezadoCliente + QStringLiteral("O arquivo ") + nome +
               QStringLiteral(" já existe e não é um arquivo de Cópia de Segurança; ele não será substituído.\r"
                              "Informe outro nome para o arquivo de Cópia.");
    case TDestinoBCK::Livre:
    // Writable targets fall through to an empty text.
    case TDestinoBCK::ArquivoBCK:
        break;
    }
    return QString();
}

QString MotivoDestinoBCK(TDestinoBCK Destino, const QString &Caminho)
{
    // The full path instead of the bare name, and no \r, so the reason fits one line of the tool's
    // output.
    switch (Destino) {
    case TDestinoBCK::BancoDados:
        return QStringLiteral("%1 é um banco de dados: nunca é substituído por uma cópia, nem com --force; nada foi "
                              "gravado")
            .arg(Caminho);
    case TDestinoBCK::OutroArquivo:
        return QStringLiteral("%1 já existe e não é um arquivo de cópia; nada foi gravado").arg(Caminho);
    case TDestinoBCK::Livre:
    case TDestinoBCK::ArquivoBCK:
        break;
    }
    return QString();
}
