/*
 * TURL normalizes an address by adding a scheme prefix and percent-encoding it. Only http, https
 * and file addresses are let through. They are opened by the platform shell or by a started
 * Chromium-family program. AbrirPadrao is the shared fallback and applies the scheme check before
 * the shell. TInternetExplorer here only keeps the mode in memory and maps modes to emulation
 * numbers.
 */
#include "network/web/url.h"

#include "platform/process.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cctype>

namespace {

bool ComecaCom(const QString &texto, const char *prefixo)
{
    return texto.startsWith(QLatin1String(prefixo), Qt::CaseInsensitive);
}

bool AbrirPadrao(const QString &normalizado)
{
    if (!TURL::EnderecoPermitido(normalizado))
        return false;
    // A return value greater than 32 counts as success; 32 or less counts as failure.
    return platform::ShellOpen(normalizado.toStdString(), {}, {}) > 32;
}

} // namespace

QString TURL::Normalizar(const QString &Endereco)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    QString resultado = Endereco;
    if (ComecaCom(Endereco, "www.") || ComecaCom(Endereco, "ww1.") || ComecaCom(Endereco, "ww2.") ||
        ComecaCom(Endereco, "ww3."))
        resultado = QStringLiteral("http://") + Endereco;
    else if (!ComecaCom(Endereco, "file://") && (Endereco.startsWith(u'/') || drive.match(Endereco).hasMatch()))
        resultado = QStringLiteral("file://") + Endereco;
    // The structure of the address passes; "%" too, so an encoded address is not encoded twice.
    const QByteArray permitidos("!#$%&'()*+,/:;=?@[]~-._");
    QByteArray codificado;
    // Works on UTF-8 bytes: "é" becomes "%C3%A9" and a space becomes "%20". rightJustified pads
    // small bytes, so a tab becomes "%09".
    for (const char c : resultado.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 128 && std::isalnum(u)) || permitidos.contains(c))
            codificado.append(c);
        else
            codificado.append('%').append(QByteArray::number(u, 16).toUpper().rightJustified(2, '0'));
    }
    return QString::fromLatin1(codificado);
}

bool TURL::EnderecoPermitido(const QString &Normalizado)
{
    return ComecaCom(Normalizado, "http://") || ComecaCom(Normalizado, "https://") || ComecaCom(Normalizado, "file://");
}

bool TURL::AbrirNoNavegadorPadrao() const { return AbrirPadrao(Normalizar(FEndereco)); }

QStringList TURL::ArgumentosEdge(const QString &Endereco, int Largura, int Altura, int Esquerda, int Topo)
{
    QString limites = QStringLiteral("%1+%2").arg(Esquerda).arg(Topo);
    // With -1, -1 only "Esquerda+Topo" is sent, as in "10+20". With 800, 600 the bounds are
    // "10+20-800x600".
    if (Largura + Altura >= 0)
        limites += QStringLiteral("-%1x%2").arg(Largura).arg(Altura);
    // No shell in between: the quotes the Windows command line needs are not part of it.
    return {Normalizar(Endereco), QStringLiteral("--ash-host-window-bounds=") + limites};
}

bool TURL::AbrirNoEdge(int Largura, int Altura, int Esquerda, int Topo) const
{
    const QString normalizado = Normalizar(FEndereco);
    if (!EnderecoPermitido(normalizado))
        return false;
    // Names are tried in this order. A program that is found but fails to start lets the next name
    // be tried. When none starts, the default browser is used.
    for (const char *nome : {"msedge", "microsoft-edge", "microsoft-edge-stable", "chromium", "chromium-browser",
                             "google-chrome"}) {
        const QString programa = QStandardPaths::findExecutable(QLatin1String(nome));
        if (programa.isEmpty())
            continue;
        std::vector<std::string> argumentos;
        // ArgumentosEdge normalizes FEndereco again, so the browser gets the same address that
        // passed the check above.
        for (const QString &a : ArgumentosEdge(FEndereco, Largura, Altura, Esquerda, Topo))
            argumentos.push_back(a.toStdString());
        if (platform::StartDetached(QFile::encodeName(programa).toStdString(), argumentos, {}))
            return true;
    }
    return AbrirPadrao(normalizado);
}

bool TURL::AbrirNoInternetExplorer() const
{
    // The default browser's result is not passed on: the call answers false in every case.
    AbrirPadrao(Normalizar(FEndereco));
    return false;
}

int TInternetExplorer::NumeroEmulacao(TInternetExplorerModo Modo)
{
    switch (Modo) {
    case mdIE11: return 11000;
    case mdIE10: return 10000;
    case mdIE9: return 9000;
    case mdIE8: return 8000;
    case mdIE7: return 7000;
    case mdForceIE11: return 11001;
    case mdForceIE10: return 10001;
    case mdForceIE9: return 9999;
    case mdForceIE8: return 8888;
    default: return 0;
    }
}

bool TInternetExplorer::SetModo(TInternetExplorerModo Modo)
{
    // The mode is only stored; nothing outside this object changes, and the answer is always
    // false.
    FModo = Modo;
    return false;
}
