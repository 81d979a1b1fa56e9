#include "foundation/log/arquivo_log.h"

#include "foundation/errors.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/files/modo_grupo.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "foundation/text/cp1252.h"
#include "foundation/ui_hooks.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <mutex>

namespace {

const QString kNomeArquivo = QStringLiteral("KVTrivenor.log");
const QString kQuebraLinha = QStringLiteral("\r\n");

// Splits at CR LF, LF or CR; a final line break does not start another line.
QStringList Linhas(const QString &texto)
{
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n')
            continue;
        linhas.append(texto.mid(inicio, i - inicio));
        if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(texto.mid(inicio));
    return linhas;
}

} // namespace

QString TArquivoLog::CaminhoPadrao()
{
    return caminhos::ResolverSemCaixa(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), kNomeArquivo));
}

TArquivoLog::TArquivoLog() : TArquivoLog(CaminhoPadrao()) {}

TArquivoLog::TArquivoLog(const QString &Caminho) : TArquivoDisco(Caminho)
{
    FGravarMensagem = Existe();
    if (!FGravarMensagem)
        return;
    try {
        Ler();
    } catch (const Exception &erro) {
        Desligar(erro.Message());
    }
}

void TArquivoLog::Desligar(const QString &Motivo)
{
    FGravarMensagem = false;
    // Shown once: nothing writes to this log any more, so the box cannot come back here.
    ui_hooks::MostrarCaixaMensagem(
        QStringLiteral("O arquivo de log %1 não pode ser usado (%2). O KVTrivenor continua sem registrar o log.")
            .arg(FCaminho, Motivo),
        QString(), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
}

void TArquivoLog::Erro(const QString &Mensagem)
{
    Gravar(QStringLiteral("Erro"), Mensagem);
}
void TArquivoLog::Alerta(const QString &Mensagem)
{
    Gravar(QStringLiteral("Alerta"), Mensagem);
}
void TArquivoLog::Informacao(const QString &Mensagem)
{
    Gravar(QStringLiteral("Informação"), Mensagem);
}

void TArquivoLog::Gravar(const QString &Nivel, const QString &Mensagem)
{
    QString falha;
    {
        // One line at a time from any thread: the read, the append and the write of one
        // line never interleave with another's.
        std::lock_guard lock(FMutex);
        if (!FGravarMensagem)
            return;
        try {
            GravarLinha(Nivel, Mensagem);
            return;
        } catch (const Exception &erro) {
            // A log that cannot be written must not stop the work that logs: it turns off.
            FGravarMensagem = false;
            falha = erro.Message();
        }
    }
    Desligar(falha);
}

void TArquivoLog::GravarLinha(const QString &Nivel, const QString &Mensagem)
{
    // Another process (support staff, a second tool) may have edited the file since the
    // last line: the file wins; a deleted file is rebuilt from the lines in memory.
    if (Existe())
        Ler();
    while (FStrings.size() > MaximoLinhas)
        FStrings.removeFirst();
    const QString prefixo = cp1252::MaiusculasAscii(Nivel) + u';' +
                            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u';';
    // A message with line breaks spans several lines, each ended by CR LF like the rest.
    const QStringList partes = Linhas(Mensagem);
    if (partes.isEmpty()) {
        FStrings.append(prefixo);
    } else {
        FStrings.append(prefixo + partes.first());
        for (qsizetype i = 1; i < partes.size(); ++i)
            FStrings.append(partes[i]);
    }
    Escrever();
}

void TArquivoLog::Ler()
{
    QFile arquivo(FCaminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(arquivo.errorString() + QStringLiteral(" (") + FCaminho + u')');
    FStrings = Linhas(cp1252::Decodificar(arquivo.readAll()));
}

void TArquivoLog::Escrever() const
{
    QByteArray conteudo;
    for (const QString &linha : FStrings)
        conteudo += cp1252::Codificar(linha + kQuebraLinha);
    // Written beside and renamed over the log, so a crash never leaves it cut short.
    QSaveFile arquivo(FCaminho);
    if (!arquivo.open(QIODevice::WriteOnly) || !DarPermissoesGrupo(arquivo) || arquivo.write(conteudo) != conteudo.size() ||
        !arquivo.commit())
        throw EInOutError(arquivo.errorString() + QStringLiteral(" (") + FCaminho + u')');
}

namespace {

class TArquivoLogInativo : public IArquivoLog
{
public:
    void Erro(const QString &) override {}
    void Alerta(const QString &) override {}
    void Informacao(const QString &) override {}
    bool GravarMensagem() const override { return false; }
};

} // namespace

IArquivoLogPtr CriarArquivoLog()
{
    auto log = std::make_shared<TArquivoLog>();
    RegistrarServico<IArquivoLog>(log);
    return log;
}

IArquivoLogPtr ArquivoLog()
{
    static const IArquivoLogPtr inativo = std::make_shared<TArquivoLogInativo>();
    const IArquivoLogPtr log = Servico<IArquivoLog>();
    return log ? log : inativo;
}

void LiberarArquivoLog()
{
    if (TServicos *servicos = ServicosAtuais())
        servicos->Remover<IArquivoLog>();
}
