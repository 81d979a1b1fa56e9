#include "backup/trabalho_copia_backup.h"

#include "backup/arquivos_execucao_backup.h"
#include "backup/linhas_gbak.h"
#include "backup/textos_gbak.h"
#include "backup/espaco_livre.h"
#include "backup/mensagens_backup.h"
#include "backup/mensagens_verificacao.h"
#include "backup/sobras_verificacao.h"
#include "backup/unidade_rede.h"
#include "backup/verificacao_arquivo_bck.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/backup_servico_firebird.h"
#include "foundation/archive/backup_file.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/files/remocao_propria.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {

// The bar's maximum while a database has no expected size yet: the bar goes round, so a
// first backup still shows that it moves, and the size learnt is kept for the next one.
constexpr int MaximoSemTamanho = 100;
// File times of network file systems may be a little behind this machine's clock.
constexpr qint64 ToleranciaRelogioSegundos = 5;

void Log(const QString &Texto)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Informacao(Texto);
}

QString TextoServidor(const IBancoDadosPtr &Banco)
{
    const auto &s = Banco->Servidor();
    return s->Porta() > 0 ? s->Host() + u'/' + QString::number(s->Porta()) : s->Host();
}

// The file the server reported is not the one this machine finds (wrong share, old file).
KV_DECLARE_EXCEPTION(EArquivoNaoConfere, Exception)
// The file the server wrote does not restore whole; the message is the user's text.
KV_DECLARE_EXCEPTION(ECopiaDanificada, Exception)

bool LoginRecusado(const EFirebird &e)
{
    return e.PossuiCodigo(gds::LoginInvalido) ||
           e.Message().contains(QStringLiteral("user name and password are not defined"), Qt::CaseInsensitive);
}

// The working places of a copy. What runs of this station that are gone left in the hub's
// temporary folder and beside the target is removed first; then the temporary folder must
// hold the run's links and the target's folder the new archive beside the previous one (a
// copy of the same databases takes about as much). Empty, or the text of the folder that
// is short of room.
QString PrepararPastasCopia(const QString &Destino)
{
    QStringList sobras = RemoverSobrasTemporarias();
    if (!Destino.isEmpty())
        sobras << RemoverSobrasArquivoNovo(Destino);
    for (const QString &sobra : sobras)
        Log(QStringLiteral("Cópia de segurança: sobra de uma execução interrompida removida: ") + sobra);
    std::optional<TFaltaEspaco> falta = FaltaEspaco(DiretorioTemporario()->Caminho(), 0);
    if (!falta && !Destino.isEmpty()) {
        const QFileInfo anterior(Destino);
        falta = FaltaEspaco(anterior.absolutePath(), anterior.isFile() ? anterior.size() : 0);
    }
    return falta ? TextoFaltaEspaco(*falta) + (QFileInfo(Destino).isFile() ? QStringLiteral("\rO arquivo anterior foi mantido.")
                                                                         : QString())
                 : QString();
}

// The text of a failed archive (written, read back or renamed; the new file is gone): a
// folder without room for the copy's files as they are (what the archive needs at most) is
// named as such, anything else is the archive's own reason.
QString TextoGravacaoFalhou(const QString &Destino, const QString &Erro, const QMap<QString, qint64> &Arquivos)
{
    const bool anterior = QFileInfo(Destino).isFile();
    qint64 total = 0;
    for (const qint64 tamanho : Arquivos)
        total += tamanho;
    if (const auto falta = FaltaEspaco(QFileInfo(Destino).absolutePath(), total))
        return TextoFaltaEspaco(*falta) + (anterior ? QStringLiteral("\rO arquivo anterior foi mantido.") : QString());
    return mensagens_backup::GravacaoFalhou(Destino, Erro, anterior);
}

} // namespace

struct TTrabalhoCopiaBackup::TArquivoServidor
{
    QString NaMaquina;     // the path this machine opens
    QString NoServidor;    // the path the server was given
    bool Criado = false;   // the server may have written it: deleted on the way out
};

TTrabalhoCopiaBackup::TTrabalhoCopiaBackup(IBackupSistema &Backup, TServicoFirebird &Servico,
                                           TArquivoConfiguracaoBackup &Configuracao)
    : FBackup(Backup), FServico(Servico), FConfiguracao(Configuracao)
{
}

void TTrabalhoCopiaBackup::Falhar(IProgressoBackup &P, const QString &Texto, ui_hooks::Icone Icone)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Erro(QStringLiteral("Cópia de segurança %1 falhou: %2").arg(FBackup.Rotulo(), QString(Texto).replace(u'\r', u' ')));
    P.MsgBox(Texto, Icone, ui_hooks::Botoes::Ok);
}

void TTrabalhoCopiaBackup::Pausar(IProgressoBackup &P, int Milissegundos)
{
    PausarComProgresso(P, Milissegundos, [this] { return FBackup.Cancelar(); });
}

bool TTrabalhoCopiaBackup::ExecutarServico(IProgressoBackup &P, const IBancoDadosPtr &Banco,
                                           const QString &CaminhoServidor, qint64 &Bytes, TSaidaVerificada &Saida)
{
    const bool semTamanho = Banco->TamanhoBackup() <= 0;
    int linhas = 0;
    const auto linha = [&](const QString &Texto) {
        if (FBackup.Cancelar())
            return false;
        textos_gbak::MostrarLinha(P, Texto, textos_gbak::GenericoCopia);
        Saida.Linha(Texto);
        if (const qint64 n = BytesGravados(Texto); n >= 0)
            Bytes = n;
        if (!Texto.toLower().endsWith(QStringLiteral("records written"))) {
            ++linhas;
            if (semTamanho && P.Posicao() >= P.Max())
                P.SetPosicao(0);
            else
                P.SetPosicao(P.Posicao() + 1);
        }
        return true;
    };
    const auto aguarda = [&] {
        return !FBackup.Cancelar();
    };
    for (int tentativa = 0;; ++tentativa) {
        Bytes = -1;
        linhas = 0;
        Saida = {};
        try {
            if (!BackupFirebird(FServico, Banco->CaminhoArquivo(), CaminhoServidor, linha, aguarda))
                return false;
            break;
        } catch (const EFirebird &e) {
            FServico.Desconectar();
            if (e.PossuiCodigo(gds::BackupNaoAbre) && tentativa == 0) {
                Log(QStringLiteral("Cópia de segurança: %1 não pôde ser aberto pelo servidor; nova tentativa")
                        .arg(CaminhoServidor));
                P.SetMensagem(QStringLiteral("Aguardando o servidor..."));
                Pausar(P, PausaNovaTentativa);
                if (FBackup.Cancelar())
                    return false;
                P.SetPosicao(0);
                continue;
            }
            throw;
        }
    }
    FServico.Desconectar();
    if (semTamanho)
        Banco->SetTamanhoBackup(linhas);
    else if (Banco->TamanhoBackup() != P.Posicao())
        Banco->SetTamanhoBackup(P.Posicao());
    return true;
}

bool TTrabalhoCopiaBackup::CopiarBanco(IProgressoBackup &P, const IBancoDadosPtr &Banco, int Indice,
                                       TArquivoServidor &Arquivo)
{
    Banco->Carregar();
    const IServidorFirebirdPtr servidor = Banco->Servidor();
    const bool remoto = servidor->Remoto();
    QString pastaServidor = Banco->Caminho();
    QString pastaMaquina = Banco->Caminho();
    if (remoto) {
        const IConfiguracaoServidorBackupPtr configuracao = FConfiguracao.Servidores().PorNome(servidor->Host());
        pastaServidor = configuracao ? configuracao->CaminhoLocal() : QString();
        pastaMaquina = CaminhoAcessivel(TextoCaminhoRemoto(configuracao));
    }
    const QString separador = servidor->SeparadorCaminho();
    const QString nome = NomeArquivoExecucao(Banco->NomeFBK());
    Arquivo.NoServidor = (pastaServidor.endsWith(separador) ? pastaServidor : pastaServidor + separador) + nome;
    Arquivo.NaMaquina = caminhos::Juntar(pastaMaquina, nome);
    if (pastaMaquina.isEmpty())
        throw EArquivoNaoConfere(Banco->NomeFBK());
    for (const QString &sobra : RemoverSobrasExecucao(pastaMaquina, Banco->NomeFBK()))
        Log(QStringLiteral("Cópia de segurança: sobra de uma cópia interrompida removida: ") + sobra);

    PrepararServico(FServico, Banco);

    if (Indice > 0)
        P.SetProcesso(P.Processo() + 1);
    P.SetMin(0);
    P.SetPosicao(0);
    P.SetMax(Banco->TamanhoBackup() > 0 ? Banco->TamanhoBackup() : MaximoSemTamanho);

    // Seconds are enough: the file is compared with the start of this database's backup.
    const QDateTime inicio = QDateTime::currentDateTimeUtc().addSecs(-ToleranciaRelogioSegundos);
    QElapsedTimer relogio;
    relogio.start();
    Log(QStringLiteral("Cópia de segurança: banco %1 no servidor %2, arquivo %3")
            .arg(Banco->CaminhoArquivo(), TextoServidor(Banco), Arquivo.NoServidor));
    Arquivo.Criado = true;
    qint64 bytes = -1;
    TSaidaVerificada saida;
    if (!ExecutarServico(P, Banco, Arquivo.NoServidor, bytes, saida))
        return false;

    if (remoto)
        P.SetProcesso(P.Processo() + 1);
    const QFileInfo info(Arquivo.NaMaquina);
    if (!info.isFile() || bytes < 0 || info.size() != bytes || info.lastModified().toUTC() < inicio) {
        Log(QStringLiteral("Cópia de segurança: %1 não confere (existe: %2, tamanho %3, informado %4)")
                .arg(Arquivo.NaMaquina)
                .arg(info.isFile() ? QStringLiteral("sim") : QStringLiteral("não"))
                .arg(info.isFile() ? info.size() : -1)
                .arg(bytes));
        throw EArquivoNaoConfere(Banco->NomeFBK());
    }
    Log(QStringLiteral("Cópia de segurança: banco %1 copiado, %2 bytes em %3 s")
            .arg(Banco->CaminhoArquivo())
            .arg(bytes)
            .arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
    return VerificarCopia(P, Banco, Arquivo, saida);
}

// The file is restored into a database of its own beside the database and dropped again: a
// file damaged on the server's disk restores without error into part of the data, and only
// the restore's warnings or its row counts tell.
bool TTrabalhoCopiaBackup::VerificarCopia(IProgressoBackup &P, const IBancoDadosPtr &Banco,
                                          const TArquivoServidor &Arquivo, const TSaidaVerificada &Saida)
{
    const TContagensTabelas contagens = Saida.Contagens();
    if (contagens.isEmpty())
        Log(QStringLiteral("Cópia de segurança: a saída do servidor não informou as linhas por tabela de %1; "
                           "a verificação considera apenas os avisos")
                .arg(Banco->CaminhoArquivo()));
    const QString separador = Banco->Servidor()->SeparadorCaminho();
    const QString pasta = Banco->Caminho();
    const QString base = caminhos::TrocarExtensao(Banco->NomeArquivo(), QString());
    // A name of this run, so the next run drops what a killed one left.
    const QString verificacao = (pasta.endsWith(separador) ? pasta : pasta + separador) + NomeBancoVerificacao(base);
    P.SetMensagem(mensagens_verificacao::VerificandoCopia(Banco->Rotulo()));
    QElapsedTimer relogio;
    relogio.start();
    TSaidaVerificada restauracao;
    bool fimRestauracao = false;
    // The server cannot be told to stop: its output is followed to the end, then its
    // database dropped, also after a cancel.
    const auto linha = [&](const QString &Texto) {
        textos_gbak::MostrarLinha(P, Texto, mensagens_verificacao::VerificandoCopia(Banco->Rotulo()));
        restauracao.Linha(Texto);
        fimRestauracao = fimRestauracao || linhas_gbak::FimRestauracao(Texto);
        return true;
    };
    const auto aguarda = [&] {
        return true;
    };
    QString motivo;
    PrepararServico(FServico, Banco);
    TDadosConexaoFirebird dados = FServico.Dados();
    if (!Banco->Servidor()->Remoto()) // another machine's folder is not reachable from here
        for (const QString &sobra : RemoverVerificacoesMortas(dados, pasta, base))
            Log(QStringLiteral("Cópia de segurança: sobra de uma cópia interrompida removida: ") + sobra);
    dados.Caminho = verificacao;
    try {
        RestaurarFirebird(FServico, Arquivo.NoServidor, verificacao, true, linha, aguarda);
        FServico.Desconectar();
        motivo = fimRestauracao ? contagens_tabelas::Julgar(restauracao, contagens, dados)
                                : QStringLiteral("o servidor terminou a restauração de teste sem confirmar que ela "
                                                 "chegou ao fim.");
    } catch (const EFirebird &e) {
        FServico.Desconectar();
        motivo = QStringLiteral("a restauração de teste falhou: %1 -> %2").arg(e.Codigo()).arg(e.Message());
    }
    try {
        TConexaoFirebird::ApagarBanco(dados);
    } catch (const Exception &e) {
        if (const IArquivoLogPtr log = ArquivoLog())
            log->Alerta(QStringLiteral("Cópia de segurança: o banco de verificação %1 não pôde ser apagado: %2")
                            .arg(verificacao, e.Message()));
    }
    if (!Saida.Avisos().isEmpty() && motivo.isEmpty())
        motivo = contagens_tabelas::Julgar(Saida, {}, dados);
    if (!motivo.isEmpty()) {
        Log(QStringLiteral("Cópia de segurança: %1 não passou na verificação: %2").arg(Arquivo.NoServidor, motivo));
        throw ECopiaDanificada(mensagens_verificacao::CopiaDanificada(Banco->Rotulo(), Banco->NomeFBK(), motivo));
    }
    Log(QStringLiteral("Cópia de segurança: %1 verificado por restauração de teste em %2 s (%3 tabela(s) conferida(s))")
            .arg(Arquivo.NoServidor)
            .arg(relogio.elapsed() / 1000.0, 0, 'f', 1)
            .arg(contagens.size()));
    if (!contagens.isEmpty())
        FContagens.insert(Banco->NomeFBK().toLower(), contagens);
    return !FBackup.Cancelar();
}

// The rows per table travel as one more entry of the archive (see contagens_tabelas.h).
void TTrabalhoCopiaBackup::IncluirContagens(const QString &Pasta, QStringList &Arquivos,
                                            QMap<QString, qint64> &Esperado)
{
    if (FContagens.isEmpty())
        return;
    const QString nome = contagens_tabelas::NomeEntradaContagens();
    const QString arquivo = caminhos::Juntar(Pasta, nome);
    if (!contagens_tabelas::Gravar(arquivo, FContagens))
        throw Exception(QStringLiteral("não foi possível gravar ") + arquivo);
    Arquivos << arquivo;
    Esperado[nome.toLower()] = QFileInfo(arquivo).size();
}

bool TTrabalhoCopiaBackup::Empacotar(IProgressoBackup &P, const QStringList &Arquivos,
                                     const QMap<QString, qint64> &Esperado)
{
    const QString destino = FBackup.ArquivoBCK()->Caminho();
    // Written and read back beside the archive; only then renamed over it.
    const QString novo = ArquivoNovo(destino);
    QFile::remove(novo);
    TBackupFile componente;
    componente.CompressionLevel = clFastest;
    componente.SaveFileID = true;
    QString erro;
    componente.OnError = [&](TBackupFile *, qint32 Codigo, const QString &Texto) {
        erro = QStringLiteral("%1 (código %2)").arg(Texto).arg(Codigo);
    };
    componente.OnProgress = [&](TBackupFile *, const QString &, TPercentage Percentual, bool &Continuar) {
        P.SetPosicao(Percentual);
        Continuar = !FBackup.Cancelar();
    };
    bool ok = false;
    try {
        ok = componente.Backup(Arquivos, novo);
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    if (FBackup.Cancelar()) {
        QFile::remove(novo);
        return false;
    }
    if (erro.isEmpty() && !ok)
        erro = QStringLiteral("a gravação foi interrompida");
    if (erro.isEmpty()) {
        P.SetMensagem(QStringLiteral("Verificando arquivo de Cópia..."));
        erro = VerificarArquivoBCK(novo, Esperado);
    }
    // The last moment to keep the previous archive: a cancel asked meanwhile is answered first.
    if (erro.isEmpty() && FBackup.Cancelar()) {
        QFile::remove(novo);
        return false;
    }
    if (erro.isEmpty()) {
        std::error_code falha;
        std::filesystem::rename(novo.toStdString(), destino.toStdString(), falha);
        if (falha)
            erro = QString::fromStdString(falha.message());
    }
    if (!erro.isEmpty()) {
        QFile::remove(novo);
        Falhar(P, TextoGravacaoFalhou(destino, erro, Esperado), ui_hooks::Icone::Erro);
        return false;
    }
    return true;
}

void TTrabalhoCopiaBackup::Executar(IProgressoBackup &P)
{
    FSucesso = false;
    FContagens.clear();
    std::vector<TArquivoServidor> arquivos;
    // The archive takes each file under its ".FBK" name through a link of that name.
    const QString faltaEspaco = PrepararPastasCopia(FBackup.ArquivoBCK() ? FBackup.ArquivoBCK()->Caminho() : QString());
    TPastaTemporariaPropria pasta(ModeloPastaExecucao(PrefixoCopia));
    QStringList empacotar;
    QMap<QString, qint64> esperado;
    const auto encerrar = [&] {
        for (const TArquivoServidor &a : arquivos)
            if (a.Criado && QFileInfo::exists(a.NaMaquina) && !QFile::remove(a.NaMaquina))
                if (const IArquivoLogPtr log = ArquivoLog())
                    log->Alerta(QStringLiteral("Cópia de segurança: não foi possível apagar ") + a.NaMaquina);
        P.Fechar();
    };
    Log(QStringLiteral("Cópia de segurança %1 iniciada: %2 banco(s), arquivo %3")
            .arg(FBackup.Rotulo())
            .arg(FBackup.BancosSelecionados()->Quantidade())
            .arg(FBackup.ArquivoBCK() ? FBackup.ArquivoBCK()->Caminho() : QString()));
    try {
        if (!faltaEspaco.isEmpty()) {
            Falhar(P, faltaEspaco, ui_hooks::Icone::Erro);
            encerrar();
            return;
        }
        if (!pasta.isValid())
            throw Exception(pasta.errorString());
        int indice = 0;
        for (const IBancoDadosPtr &banco : *FBackup.BancosSelecionados()) {
            arquivos.emplace_back();
            const QString nomeFBK = banco->NomeFBK();
            try {
                if (!CopiarBanco(P, banco, indice++, arquivos.back())) {
                    // Cancelled while the server worked: nothing is packed.
                    FServico.Desconectar();
                    Log(QStringLiteral("Cópia de segurança %1 cancelada").arg(FBackup.Rotulo()));
                    encerrar();
                    return;
                }
            } catch (const EArquivoNaoConfere &) {
                Falhar(P, mensagens_backup::ArquivoNaoLocalizado(nomeFBK), ui_hooks::Icone::Informacao);
                encerrar();
                return;
            } catch (const ECopiaDanificada &e) {
                Falhar(P, e.Message(), ui_hooks::Icone::Erro);
                encerrar();
                return;
            }
            const QString link = caminhos::Juntar(pasta.path(), nomeFBK);
            if (QFileInfo::exists(link) || !QFile::link(arquivos.back().NaMaquina, link))
                throw Exception(QStringLiteral("dois bancos com o mesmo arquivo de cópia: ") + nomeFBK);
            empacotar << link;
            esperado[nomeFBK.toLower()] = QFileInfo(arquivos.back().NaMaquina).size();
        }
        P.SetProcesso(P.Processo() + 1);
        P.SetMin(0);
        P.SetMax(100);
        P.SetPosicao(0);
        P.SetMensagem(mensagens_backup::GerandoArquivo());
        IncluirContagens(pasta.path(), empacotar, esperado);
        FSucesso = Empacotar(P, empacotar, esperado);
    } catch (const EFirebird &e) {
        FServico.Desconectar();
        if (LoginRecusado(e))
            Falhar(P, mensagens_backup::NaoInicializado(), ui_hooks::Icone::Informacao);
        else
            Falhar(P, QStringLiteral("%1: %2 -> %3").arg(e.ClassName()).arg(e.Codigo()).arg(e.Message()),
                   ui_hooks::Icone::Nenhum);
        encerrar();
        return;
    } catch (const Exception &e) {
        FServico.Desconectar();
        Falhar(P, e.ClassName() + QStringLiteral(": ") + e.Message(), ui_hooks::Icone::Nenhum);
        encerrar();
        return;
    }
    if (FBackup.Cancelar())
        Log(QStringLiteral("Cópia de segurança %1 cancelada").arg(FBackup.Rotulo()));
    else if (FSucesso)
        Log(QStringLiteral("Cópia de segurança %1 concluída: %2").arg(FBackup.Rotulo(), FBackup.ArquivoBCK()->Caminho()));
    if (FSucesso && FBackup.MostrarMensagemConclusao() && !FBackup.Cancelar())
        P.MsgBox(mensagens_backup::Concluida(), ui_hooks::Icone::Nenhum, ui_hooks::Botoes::Ok);
    encerrar();
}
