/*
 * Finds top-level windows of other programs by exact class and title through the platform layer,
 * and brings them to the front. Titles may be templates whose placeholders the static helpers fill
 * in before the search. A successful search stores the handle in FHandle, which the focus methods
 * then use. A failed search keeps the earlier handle, so Focar can still act on a window found
 * before.
 */
#include "foundation/files/janela.h"

#include "platform/windows.h"

TJanela::TJanela(const QString &Classe, const QString &Titulo, uint32_t Handle)
    : FClasse(Classe), FTitulo(Titulo), FHandle(Handle)
{
}

QString TJanela::TituloCliente(const QString &Modelo, int CodigoCliente, const QString &RazaoSocialCliente,
                               const QString &ServidorRemoto)
{
    QString titulo = Modelo;
    // Each placeholder is replaced wherever it occurs, with case respected. For example, "Cliente
    // {CodigoCliente}" with 42 gives "Cliente 42"; any other braces stay as text.
    titulo.replace(QStringLiteral("{CodigoCliente}"), QString::number(CodigoCliente), Qt::CaseSensitive);
    titulo.replace(QStringLiteral("{RazaoSocialCliente}"), RazaoSocialCliente, Qt::CaseSensitive);
    titulo.replace(QStringLiteral("{ServidorRemoto}"), ServidorRemoto, Qt::CaseSensitive);
    return titulo;
}

QString TJanela::TituloVersao(const QString &Modelo, const QString &DescricaoVersao, const QDate &DataVersao)
{
    QString titulo = Modelo;
    titulo.replace(QStringLiteral("{DescricaoVersao}"), DescricaoVersao, Qt::CaseSensitive);
    // The date is written as two-digit day and month and a four-digit year, separated by slashes.
    titulo.replace(QStringLiteral("{DataVersao}"), DataVersao.toString(QStringLiteral("dd/MM/yyyy")),
                   Qt::CaseSensitive);
    return titulo;
}

bool TJanela::ProcurarTitulo(const QString &titulo)
{
    const platform::WindowHandle achada = platform::FindTopLevelWindow(FClasse.toStdString(), titulo.toStdString());
    // Zero means no window matched, and FHandle then keeps its earlier value.
    if (achada == 0)
        return false;
    FHandle = achada;
    return true;
}

bool TJanela::Procurar() { return ProcurarTitulo(FTitulo); }

bool TJanela::Procurar(int CodigoCliente, const QString &RazaoSocialCliente, const QString &ServidorRemoto)
{
    return ProcurarTitulo(TituloCliente(FTitulo, CodigoCliente, RazaoSocialCliente, ServidorRemoto));
}

bool TJanela::Procurar(const QString &DescricaoVersao, const QDate &DataVersao)
{
    return ProcurarTitulo(TituloVersao(FTitulo, DescricaoVersao, DataVersao));
}

// A zero handle short-circuits, so the platform is never asked to raise window 0.
bool TJanela::FocarHandle()
{
    // No blind pause with the user interface's events processed here: bringing the window
    // forward waits itself (for the window manager) until the window is active.
    return FHandle != 0 && ForceForeground(FHandle);
}

bool TJanela::Focar()
{
    // The search result is not used here: after a failed search, FocarHandle still tries the
    // handle found earlier.
    Procurar();
    return FocarHandle();
}

bool TJanela::Focar(int CodigoCliente, const QString &RazaoSocialCliente, const QString &ServidorRemoto)
{
    Procurar(CodigoCliente, RazaoSocialCliente, ServidorRemoto);
    return FocarHandle();
}

bool TJanela::Focar(const QString &DescricaoVersao, const QDate &DataVersao)
{
    Procurar(DescricaoVersao, DataVersao);
    return FocarHandle();
}

bool TJanela::ForceForeground(uint32_t AppHandle) { return platform::ForceForeground(AppHandle); }
