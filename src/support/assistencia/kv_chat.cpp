/*
 * Locates the chat client under the application data folder and starts it without waiting, passing
 * the support address and the window bounds as one string of quoted parameters.
 */
#include "support/assistencia/kv_chat.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"

#include <QFileInfo>

namespace {

// Wraps a value in single quotes and doubles any quote inside, so it's becomes 'it''s' and the
// value stays one parameter.
QString Aspas(const QString &Valor)
{
    QString dobrado = Valor;
    dobrado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + dobrado + QLatin1Char('\'');
}

} // namespace

TKVChat::TKVChat(IURLPtr URL, const TPosicionamento &Posicionamento)
    : TArquivoExecutavel(CaminhoPadrao()), FURL(std::move(URL)), FPosicionamento(Posicionamento)
{
}

QString TKVChat::CaminhoPadrao()
{
    const QString pasta = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVChat"));
    const QString exe = caminhos::Juntar(pasta, QStringLiteral("KVChat.exe"));
#ifndef _WIN32
    // A native build of the client has no extension.
    const QString nativo = caminhos::Juntar(pasta, QStringLiteral("KVChat"));
    // The file without an extension is chosen only when KVChat.exe is absent and the other is a
    // regular file; otherwise the .exe path is returned even if it does not exist.
    if (!QFileInfo::exists(exe) && QFileInfo(nativo).isFile())
        return nativo;
#endif
    return exe;
}

QString TKVChat::Parametros(const QString &Endereco, const TPosicionamento &Posicionamento)
{
    const TPosicionamento &p = Posicionamento;
    const QString posicao = (p.Esquerda > 0 || p.Topo > 0)
                                ? QStringLiteral("%1,%2,%3,%4").arg(p.Esquerda).arg(p.Topo).arg(p.Largura).arg(p.Altura)
                                : QStringLiteral("%1,%2").arg(p.Largura).arg(p.Altura);
    return QStringLiteral("--url=") + Aspas(Endereco) + QStringLiteral(" --posicionamento=") + Aspas(posicao);
}

uint32_t TKVChat::Executar()
{
    // Without a URL the address is empty, which gives --url=''.
    return Executar(Parametros(FURL ? FURL->Endereco() : QString(), FPosicionamento), QString(), false);
}
