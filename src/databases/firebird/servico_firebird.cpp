/*
 * Keeps one service manager attachment, which Handle opens on demand. Iniciar sends an action
 * buffer. LerSaida then polls for the action's output line by line, with a one-second limit per
 * query, and calls the caller's callbacks until the server reports no more output. Any error
 * status detaches before raising, so the next call starts on a new attachment.
 */
#include "databases/firebird/servico_firebird.h"

#include "databases/firebird/status_firebird.h"

#include <vector>

namespace {

constexpr quint32 SegundosEspera = 1;
// Room for each query's answer: the item byte, a two-byte length and the line, then the flags.
constexpr short TamanhoResposta = 16384;

QString SemEspacosFinais(QString linha)
{
    int fim = linha.size();
    while (fim > 0 && linha[fim - 1].isSpace())
        --fim;
    linha.truncate(fim);
    return linha;
}

} // namespace

TServicoFirebird::TServicoFirebird(const TDadosConexaoFirebird &Dados) : FDados(Dados) {}

TServicoFirebird::~TServicoFirebird()
{
    Desconectar();
}

void TServicoFirebird::SetDados(const TDadosConexaoFirebird &Dados)
{
    Desconectar();
    FDados = Dados;
}

void TServicoFirebird::Conectar()
{
    if (Conectado())
        return;
    const QByteArray servidor = FDados.TextoServicos().toUtf8();
    TBufferParametros spb;
    spb.Byte(isc_spb_version).Byte(isc_spb_current_version);
    // The version tags come first, then the user and the password, each as tag, one-byte length
    // and text.
    spb.Texto1(isc_spb_user_name, FDados.Usuario).Texto1(isc_spb_password, FDados.Senha);
    if (FDados.TempoLimite > 0)
        spb.Numero(isc_spb_connect_timeout, static_cast<quint32>(FDados.TempoLimite));
    ISC_STATUS_ARRAY status;
    isc_svc_handle handle = 0;
    isc_service_attach(status, 0, servidor.constData(), &handle, static_cast<unsigned short>(spb.Tamanho()),
                       spb.Dados());
    VerificarStatus(status);
    FHandle = handle;
}

void TServicoFirebird::Desconectar()
{
    if (!Conectado())
        return;
    ISC_STATUS_ARRAY status;
    isc_service_detach(status, &FHandle);
    // The handle is cleared even when the detach failed, so Conectado turns false.
    FHandle = 0;
}

isc_svc_handle *TServicoFirebird::Handle()
{
    // Attaches lazily, so any service call may raise the attach error.
    Conectar();
    return &FHandle;
}

void TServicoFirebird::Iniciar(const TBufferParametros &Acao)
{
    ISC_STATUS_ARRAY status;
    isc_service_start(status, Handle(), nullptr, static_cast<unsigned short>(Acao.Tamanho()), Acao.Dados());
    DesconectarSeErro(status);
}

void TServicoFirebird::DesconectarSeErro(const ISC_STATUS *Status)
{
    // A refused action leaves the handle busy ("Service is currently busy"): the next action starts
    // on a fresh attachment.
    if (!StatusComErro(Status))
        return;
    EFirebird erro = ErroDoStatus(Status);
    Desconectar();
    throw erro;
}

bool TServicoFirebird::LerSaida(const TLinhaSaidaServico &Linha, const TAguardaSaidaServico &Aguarda)
{
    // Without a time limit the call would wait as long as the server works silently (index builds),
    // and the caller could not look at its cancel flag.
    TBufferParametros envio;
    envio.Inteiro(isc_info_svc_timeout, SegundosEspera);
    const char pedido[] = {isc_info_svc_line};
    std::vector<char> resposta(TamanhoResposta);
    for (;;) {
        ISC_STATUS_ARRAY status;
        isc_service_query(status, Handle(), nullptr, static_cast<unsigned short>(envio.Tamanho()), envio.Dados(),
                          sizeof pedido, pedido, TamanhoResposta, resposta.data());
        DesconectarSeErro(status);

        const char *p = resposta.data();
        const char *fim = p + TamanhoResposta;
        // The answer is the item byte, a two-byte length and the text; each length is checked
        // against the buffer's end before it is read.
        if (*p++ != isc_info_svc_line || p + 2 > fim)
            throw EFirebird(QStringLiteral("Resposta inesperada do serviço Firebird."), {});
        const int tamanho = static_cast<int>(InteiroInfo(p, 2));
        p += 2;
        if (p + tamanho > fim)
            throw EFirebird(QStringLiteral("Resposta inesperada do serviço Firebird."), {});
        const QString texto = QString::fromUtf8(p, tamanho);
        p += tamanho;
        // Without a line, a flag tells "not yet" (time limit, nothing ready) from the end of the output.
        bool aindaRodando = false;
        // After the line, the answer may carry flags up to isc_info_end. Either the timeout flag
        // or the not-ready flag means the action is still running.
        for (; p < fim && *p != isc_info_end; ++p)
            if (*p == isc_info_svc_timeout || *p == isc_info_data_not_ready)
                aindaRodando = true;

        bool continuar = true;
        if (tamanho > 0)
            continuar = !Linha || Linha(SemEspacosFinais(texto));
        else if (aindaRodando)
            continuar = !Aguarda || Aguarda();
        else
            return true;
        if (!continuar) {
            // Stopping detaches, so the attachment is not left in the middle of the output.
            Desconectar();
            return false;
        }
    }
}

QString TServicoFirebird::VersaoServidor()
{
    const char pedido[] = {isc_info_svc_server_version};
    char resposta[512] = {};
    ISC_STATUS_ARRAY status;
    isc_service_query(status, Handle(), nullptr, 0, nullptr, sizeof pedido, pedido, sizeof resposta, resposta);
    VerificarStatus(status);
    if (resposta[0] != isc_info_svc_server_version)
        return QString();
    const int tamanho = static_cast<int>(InteiroInfo(resposta + 1, 2));
    // The length is clamped to the bytes after the three-byte header, 509 here.
    return QString::fromUtf8(resposta + 3, std::min<int>(tamanho, static_cast<int>(sizeof resposta) - 3));
}
