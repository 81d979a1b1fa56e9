/*
 * Each query rereads and parses the whole file with the platform INI parser, so every call sees
 * the file as it is now. Ler tries UTF-8 first and decodes as Windows-1252 only when the bytes are
 * not valid UTF-8.
 */
#include "foundation/settings/arquivo_ini.h"

#include "foundation/text/cp1252.h"
#include "platform/ini_file.h"

#include <QStringDecoder>

namespace {

platform::IniDocument Ler(const QString &Caminho)
{
    std::string bytes;
    // A missing or unreadable file gives an empty document, so every query reports absence and
    // returns its default.
    if (!platform::ReadWholeFile(Caminho.toStdString(), bytes))
        return {};
    const QByteArray dados = QByteArray::fromStdString(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(dados);
    if (utf8.hasError()) // written in the ANSI code page
        texto = cp1252::Decodificar(dados);
    return platform::IniDocument::Parse(texto.toStdString());
}

} // namespace

bool TArquivoIni::SecaoExiste(const QString &Secao) const
{
    return Ler(FCaminho).HasSection(Secao.toStdString());
}

bool TArquivoIni::ValorExiste(const QString &Secao, const QString &Nome) const
{
    std::string valor;
    return Ler(FCaminho).Value(Secao.toStdString(), Nome.toStdString(), valor);
}

QString TArquivoIni::LerTexto(const QString &Secao, const QString &Nome, const QString &Padrao) const
{
    std::string valor;
    if (!Ler(FCaminho).Value(Secao.toStdString(), Nome.toStdString(), valor))
        return Padrao;
    return QString::fromStdString(valor);
}

int32_t TArquivoIni::LerInteiro(const QString &Secao, const QString &Nome, int32_t Padrao) const
{
    bool ok = false;
    // A missing name comes back as the empty text, which fails toInt and so also gives Padrao; "
    // 12 " is trimmed to 12.
    const int32_t numero = LerTexto(Secao, Nome).trimmed().toInt(&ok);
    return ok ? numero : Padrao;
}

QStringList TArquivoIni::Nomes(const QString &Secao) const
{
    QStringList nomes;
    for (const std::string &nome : Ler(FCaminho).Names(Secao.toStdString()))
        nomes << QString::fromStdString(nome);
    return nomes;
}
