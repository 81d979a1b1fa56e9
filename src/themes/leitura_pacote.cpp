/*
 * Shared helpers that the messages and themes readers call in sequence. Extrair empties a working
 * folder and refills it from a package, LerDocumento parses one of its XML documents, and Texto,
 * Inteiro and LerPosicionamento pull values out of elements with fallbacks. CarregarImagem decodes
 * a picture only after NomeArquivoSeguro accepts its name and FormatoImagem settles its kind.
 * Assinatura lets a caller skip an unchanged package, and LinkSeguro filters web addresses.
 * Missing things give empty or null results; folder, extraction, opening and decoding failures
 * raise.
 */
#include "themes/leitura_pacote.h"

#include "foundation/documents/arquivo_bck.h"
#include "foundation/documents/codificacao_xml.h"
#include "foundation/files/remocao_propria.h"
#include "foundation/paths.h"
#include "themes/imagem_tema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace leitura_pacote {

TAssinatura Assinatura(const QString &Caminho)
{
    const QFileInfo info(Caminho);
    // A path that is not a regular file (missing, or a folder) gives the default signature, with
    // Existe false, size 0 and a null time.
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified()};
}

void ApagarPasta(const QString &Pasta)
{
    if (QFileInfo(Pasta).isDir())
        RemoverArvorePropria(Pasta);
}

void Extrair(const QString &Pacote, const QString &Pasta)
{
    // Files left by an earlier load must never stand in for ones this package lacks.
    ApagarPasta(Pasta);
    // mkpath also creates missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(Pasta))
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta ") + Pasta);
    TArquivoBCK pacote(Pacote);
    // A false result from Restaurar becomes EInOutError naming only the package's file name, not
    // its full path.
    if (!pacote.Restaurar(caminhos::IncluirSeparadorFinal(Pasta)))
        throw EInOutError(
            QStringLiteral("Não foi possível extrair o pacote \"%1\".").arg(caminhos::NomeArquivo(Pacote)));
}

bool LerDocumento(const QString &Pasta, const QString &Nome, QDomDocument &Documento)
{
    const QString caminho = caminhos::ResolverSemCaixa(caminhos::Juntar(Pasta, Nome));
    QFile arquivo(caminho);
    // Existence is checked on the case-resolved path, so a missing document returns false; only
    // one that exists but will not open raises.
    if (!QFileInfo(caminho).isFile())
        return false;
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(arquivo.errorString() + QStringLiteral(" (") + caminho + u')');
    codificacao_xml::Ler(Documento, arquivo.readAll());
    return true;
}

QString Texto(const QDomElement &Pai, const QString &Nome, const QString &Padrao)
{
    const QDomElement filho = Pai.firstChildElement(Nome);
    // Only the first child with that name counts, and a present but empty child gives "" rather
    // than Padrao.
    return filho.isNull() ? Padrao : filho.text();
}

int Inteiro(const QString &Texto, int Padrao)
{
    bool ok = false;
    // Trimming first lets " 12 " give 12; "12px", "" or a number beyond int range fails and gives
    // Padrao.
    const int valor = Texto.trimmed().toInt(&ok, 10);
    return ok ? valor : Padrao;
}

TPosicionamento LerPosicionamento(const QDomElement &Pai)
{
    const QDomElement p = Pai.firstChildElement(QStringLiteral("posicionamento"));
    // Without the element all four values are 0; with it, each missing or non-numeric child is 0
    // on its own.
    if (p.isNull())
        return {};
    return {Inteiro(Texto(p, QStringLiteral("esquerda"))), Inteiro(Texto(p, QStringLiteral("topo"))),
            Inteiro(Texto(p, QStringLiteral("largura"))), Inteiro(Texto(p, QStringLiteral("altura")))};
}

bool NomeArquivoSeguro(const QString &Nome)
{
    // Any "..", even inside "a..b.png", is refused, as is any separator or colon, so a name can
    // only be a single entry of the working folder.
    return !Nome.isEmpty() && !Nome.contains(u'/') && !Nome.contains(u'\\') && !Nome.contains(u':') &&
           Nome != QLatin1String(".") && !Nome.contains(QLatin1String(".."));
}

namespace {

QByteArray FormatoImagem(const QString &Formato, const QString &Nome)
{
    // The declared format wins, and the extension is consulted only when it is empty or unknown.
    // Examples: Formato "Jpg" gives "jpeg"; Formato "" with name "x.PNG" gives "png".
    const QString f = Formato.trimmed().toUpper();
    if (f == QLatin1String("JPEG") || f == QLatin1String("JPG"))
        return "jpeg";
    if (f == QLatin1String("PNG"))
        return "png";
    if (f == QLatin1String("BITMAP") || f == QLatin1String("BMP"))
        return "bmp";
    const QString ext = caminhos::Extensao(Nome).toLower();
    if (ext == QLatin1String(".jpeg") || ext == QLatin1String(".jpg"))
        return "jpeg";
    if (ext == QLatin1String(".png"))
        return "png";
    if (ext == QLatin1String(".bmp"))
        return "bmp";
    return {};
}

} // namespace

QImage CarregarImagem(const QString &Pasta, const QString &Nome, const QString &Formato, const TProblema &Problema)
{
    // No name means the element carries no picture, so nothing is reported.
    if (Nome.isEmpty())
        return {};
    if (!NomeArquivoSeguro(Nome)) {
        if (Problema)
            Problema(QStringLiteral("Nome de imagem recusado (fora do pacote): \"%1\"").arg(Nome));
        return {};
    }
    const QString caminho = caminhos::ResolverSemCaixa(caminhos::Juntar(Pasta, Nome));
    if (!QFileInfo(caminho).isFile()) {
        if (Problema)
            Problema(QStringLiteral("Imagem ausente do pacote: \"%1\"").arg(Nome));
        return {};
    }
    const QByteArray formato = FormatoImagem(Formato, Nome);
    // An unknown kind returns null without a report, unlike an unsafe or missing name.
    if (formato.isEmpty())
        return {};
    QImageReader leitor(caminho, formato);
    QImage imagem = leitor.read();
    // Only a file that exists, has a known kind and still fails to decode raises; callers choose
    // whether to rethrow or report it.
    if (imagem.isNull())
        throw EImagemInvalida(QStringLiteral("Imagem inválida \"%1\": %2").arg(Nome, leitor.errorString()));
    return imagem;
}

bool LinkSeguro(const QString &Link)
{
    const QUrl url(Link.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    return url.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace leitura_pacote
