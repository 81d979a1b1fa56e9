/*
 * Holds the process-wide network state: a shared HTTP client and a configuration pointer replaced
 * whole under a mutex, so readers keep a consistent snapshot while a reload installs a new one.
 * Start-up sets the default online-support bounds, reads rede.kvi and falls back to the settings
 * when the file is absent or fails. Both paths filter internal and external entries by comparing
 * the public IPv4 address, fetched from a lookup page under short time limits, with the configured
 * internal address.
 */
#include "network/rede.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/documents/arquivo_xml.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/servicos/servicos.h"
#include "foundation/settings/configuracoes.h"
#include "network/leitor_rede.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace {

// A lookup of the public address must never hold start-up for long.
constexpr long kTempoConsultaIP = 5;

QString ArquivoRede() { return QDir(DiretorioDadosAplicacao()->Caminho()).filePath(TRede::NomeArquivo()); }

// The IP lookup page is a built-in value only (rede.kvi has no element for it), so every
// load takes it from the settings, the first load at start-up included.
QString EnderecoConsultaIPEmbutido()
{
    return Configuracoes().Texto(QStringLiteral("Rede"), QStringLiteral("EnderecoConsultaIP"));
}

QByteArray Conteudo(const QString &Caminho)
{
    QFile arquivo(Caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// The bad file stays beside for support, under the first free name; a file that stays
// damaged from one start to the next is kept once.
void GuardarCopiaDanificada(const QString &Caminho)
{
    const QByteArray danificado = Conteudo(Caminho);
    QString copia = Caminho + QStringLiteral(".danificado");
    // Probes ".danificado", then ".danificado.2", ".danificado.3" and so on; a copy with the same
    // bytes stops the search without copying, otherwise the first free name receives the file.
    for (int n = 2; QFileInfo::exists(copia); ++n) {
        if (Conteudo(copia) == danificado)
            return;
        copia = Caminho + QStringLiteral(".danificado.%1").arg(n);
    }
    if (QFile::copy(Caminho, copia))
        ArquivoLog()->Alerta(QStringLiteral("Cópia do arquivo danificado guardada em %1").arg(copia));
}

} // namespace

TRede::TRede(std::shared_ptr<TClienteHTTP> Cliente)
    : FCliente(std::move(Cliente)), FConfiguracao(std::make_shared<TConfiguracaoRede>())
{
}

TConfiguracaoRedePtr TRede::Configuracao() const
{
    // Only the pointer is read under the lock; the object it points to is const, so the caller may
    // keep reading it after a later Trocar.
    std::lock_guard lock(FMutex);
    return FConfiguracao;
}

void TRede::Trocar(TConfiguracaoRede Nova)
{
    // The new object is built outside the lock, so the critical section is one pointer assignment.
    auto nova = std::make_shared<const TConfiguracaoRede>(std::move(Nova));
    std::lock_guard lock(FMutex);
    FConfiguracao = std::move(nova);
}

void TRede::InicializarRede()
{
    // The defaults go in first so that both the file reader, which keeps missing bounds from the
    // current configuration, and CarregarEnderecosPadrao start from them.
    TConfiguracaoRede inicial = *Configuracao();
    inicial.PosicionamentoAtendimentoOnline = TPosicionamento{20, 20, 600, 700};
    Trocar(std::move(inicial));
    // True means the file was read and swapped in; a missing file (false) or any failure, logged
    // below, leads to the built-in values.
    try {
        if (CarregarEnderecosRede())
            return;
    } catch (const Exception &e) {
        ArquivoLog()->Erro(e.ClassName() + QStringLiteral(": ") + e.Message());
    } catch (const std::exception &e) {
        ArquivoLog()->Erro(QString::fromLocal8Bit(e.what()));
    }
    CarregarEnderecosPadrao();
}

bool TRede::CarregarEnderecosRede() { return CarregarEnderecosRede(ArquivoRede()); }

bool TRede::CarregarEnderecosRede(const QString &Caminho)
{
    if (!QFileInfo(Caminho).isFile())
        return false;
    // The lookup page has no element in the file, so it is reset from the settings before being
    // handed to the reader as a value to keep.
    TConfiguracaoRede atual = *Configuracao();
    atual.EnderecoConsultaIP = EnderecoConsultaIPEmbutido();
    try {
        TArquivoXML arquivo(Caminho);
        arquivo.Carregar();
        Trocar(LerConfiguracaoRede(arquivo.Documento(), atual, FiltroInterno(atual.EnderecoConsultaIP)));
    } catch (...) {
        GuardarCopiaDanificada(Caminho);
        throw;
    }
    return true;
}

TRedeInterna TRede::FiltroInterno(const QString &EnderecoConsultaIP) const
{
    // Captures this, so the filter is valid only while this TRede lives; the reader calls it at
    // most once per load.
    return [this, EnderecoConsultaIP](const QString &IPRedeInterna) {
        return ConsultarIPPublico(EnderecoConsultaIP) == IPRedeInterna;
    };
}

void TRede::CarregarEnderecosPadrao()
{
    const TConfiguracoes ini = Configuracoes();
    const auto texto = [&](const char *secao, const char *chave) {
        return ini.Texto(QLatin1String(secao), QLatin1String(chave));
    };
    TConfiguracaoRede nova;
    nova.PosicionamentoAtendimentoOnline = Configuracao()->PosicionamentoAtendimentoOnline;
    nova.IPRedeInterna = texto("Rede", "IPRedeInterna");
    nova.EnderecoConsulta = texto("Rede", "EnderecoConsulta");
    nova.EnderecoConsultaIP = EnderecoConsultaIPEmbutido();
    nova.DadosInfo = {texto("Rede", "Site"), texto("Rede", "SaibaMais")};

    std::optional<bool> interna;
    const auto aceita = [&](TUsoEndereco uso) {
        if ((uso == ueInterno || uso == ueExterno) && !interna)
            interna = ConsultarIPPublico(nova.EnderecoConsultaIP) == nova.IPRedeInterna;
        return EntradaAceita(uso, interna.value_or(false));
    };

    TDadosServidorSMTP smtp;
    smtp.Nome = texto("RedeSMTP", "Nome");
    smtp.Usuario = texto("RedeSMTP", "Usuario");
    smtp.Senha = texto("RedeSMTP", "Senha");
    smtp.Servidor = texto("RedeSMTP", "Servidor");
    smtp.Porta = ini.Inteiro(QStringLiteral("RedeSMTP"), QStringLiteral("Porta"), 587);
    smtp.Autenticar = true;
    smtp.LimiteTamanhoAnexo = 10485760;
    smtp.UsarTLS = true;
    smtp.VersaoTLS = TVersaoTLS::TLS12;
    smtp.Uso = ueAmbos;
    if (aceita(smtp.Uso))
        nova.ServidoresSMTP.append(smtp);

    // One internal and one external section, so exactly one of the two servers passes the filter,
    // whichever the lookup answers.
    for (const auto &[secao, uso] : {std::pair{"RedeFTPInterno", ueInterno}, std::pair{"RedeFTPExterno", ueExterno}}) {
        TDadosServidorFTP ftp;
        ftp.Nome = texto(secao, "Nome");
        ftp.Usuario = texto(secao, "Usuario");
        ftp.Senha = texto(secao, "Senha");
        ftp.Servidor = texto(secao, "Servidor");
        ftp.Porta = ini.Inteiro(QLatin1String(secao), QStringLiteral("Porta"), 0);
        ftp.UsarTLS = true;
        ftp.VersaoTLS = TVersaoTLS::TLS12;
        ftp.Uso = uso;
        if (aceita(ftp.Uso))
            nova.ServidoresFTP.append(ftp);
    }

    // "Contato1", "Contato2"...: address|name|sector (";" starts a comment in the file).
    for (int n = 1;; ++n) {
        const QString contato = ini.Texto(QStringLiteral("RedeEMails"), QStringLiteral("Contato%1").arg(n));
        if (contato.isEmpty())
            break;
        const QStringList partes = contato.split(u'|');
        nova.EMailsSuporte.append({partes.value(0), partes.value(1), partes.value(2), ueAmbos});
    }
    for (int n = 1;; ++n) {
        const QString titulo = ini.Texto(QStringLiteral("RedeJanelas"), QStringLiteral("Titulo%1").arg(n));
        if (titulo.isEmpty())
            break;
        nova.JanelasAtendimentoOnline.append({QStringLiteral("IEFrame"), titulo});
    }
    Trocar(std::move(nova));
}

bool TRede::RedeInterna(const QString &IPRedeInterna) const
{
    return ConsultarIPPublico(Configuracao()->EnderecoConsultaIP) == IPRedeInterna;
}

QString TRede::ConsultarIPPublico(const QString &EnderecoConsultaIP) const
{
    if (EnderecoConsultaIP.isEmpty())
        return {};
    try {
        // A private copy of the options limits connect and total time to five seconds and the
        // reply to 64 KiB; the progress callback that always answers true keeps the lookup out of
        // any progress window.
        TOpcoesHTTP opcoes = FCliente->Opcoes();
        opcoes.TempoConexao = kTempoConsultaIP;
        opcoes.TempoTotal = kTempoConsultaIP;
        opcoes.LimiteTexto = 64 * 1024;
        const QString resposta = TClienteHTTP(opcoes).ObterTexto(EnderecoConsultaIP, [](qint64, qint64) { return true; });
        // The first dotted quad of the page: its other digits (a year, a counter) are
        // not part of the address.
        static const QRegularExpression ipv4(QStringLiteral("(?<![\\d.])(\\d{1,3}(?:\\.\\d{1,3}){3})(?![\\d.])"));
        const auto m = ipv4.match(resposta);
        return m.hasMatch() ? m.captured(1) : QString();
    } catch (const std::exception &) {
        return {};
    }
}

std::shared_ptr<TRede> Rede() { return Servico<TRede>(); }

void RegistrarRede(std::shared_ptr<TRede> Rede)
{
    if (TServicos *servicos = ServicosAtuais())
        servicos->Registrar<TRede>(std::move(Rede));
}

TConfiguracaoRedePtr ConfiguracaoRede()
{
    if (auto rede = Rede())
        return rede->Configuracao();
    return std::make_shared<const TConfiguracaoRede>();
}

std::shared_ptr<TClienteHTTP> ClienteHTTPRede()
{
    if (auto rede = Rede())
        return rede->ClienteHTTP();
    return std::make_shared<TClienteHTTP>();
}

QString SenhaMascarada(const QString &Senha) { return Senha.isEmpty() ? QString() : QStringLiteral("****"); }

std::shared_ptr<TRede> IniciarRede()
{
    // The instance is registered before it loads, so Rede() already returns it while
    // InicializarRede runs.
    auto rede = std::make_shared<TRede>();
    RegistrarRede(rede);
    rede->InicializarRede();
    return rede;
}
