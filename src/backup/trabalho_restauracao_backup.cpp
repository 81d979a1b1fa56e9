#include "backup/trabalho_restauracao_backup.h"

#include "backup/arquivos_execucao_backup.h"
#include "backup/copia_arquivo.h"
#include "backup/falha_copia.h"
#include "backup/linhas_gbak.h"
#include "backup/mensagens_restauracao.h"
#include "backup/pasta_restauracao.h"
#include "backup/unidade_rede.h"
#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "foundation/archive/archive_format.h"
#include "foundation/archive/backup_file.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"

#include <QFile>
#include <QFileInfo>

namespace msg = mensagens_restauracao;

namespace {

// The server waited too long for a lock: worth one more try after a pause.
constexpr qint64 EsperaBloqueio = 335544510;

void Log(const QString &Texto)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Informacao(Texto);
}

void LogErro(const QString &Texto)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Erro(QString(Texto).replace(u'\r', u' '));
}

// The file name of a path stored in an archive ("z:\...\dados.fbk" or a bare name).
QString NomeArmazenado(const QString &Caminho)
{
    const qsizetype barra = std::max(Caminho.lastIndexOf(u'\\'), Caminho.lastIndexOf(u'/'));
    return Caminho.mid(barra + 1);
}

QString JuntarServidor(const IServidorFirebirdPtr &Servidor, const QString &Pasta, const QString &Nome)
{
    const QString separador = Servidor->SeparadorCaminho();
    return (Pasta.endsWith(separador) ? Pasta : Pasta + separador) + Nome;
}

bool Contem(const EFirebird &e, const char *Texto)
{
    return e.Message().contains(QLatin1String(Texto), Qt::CaseInsensitive);
}

bool LoginRecusado(const EFirebird &e)
{
    return e.PossuiCodigo(gds::LoginInvalido) || Contem(e, "user name and password are not defined");
}

QString TextoErro(const Exception &e)
{
    if (const auto *fb = dynamic_cast<const EFirebird *>(&e))
        return QStringLiteral("%1: %2 -> %3").arg(fb->ClassName()).arg(fb->Codigo()).arg(fb->Message());
    return e.ClassName() + QStringLiteral(": ") + e.Message();
}

// Runs one restore (or backup) service to its end. The server cannot be told to stop, so the
// output is followed to the end even after the user asked to cancel: the files it reads must
// stay until it is done, and what it did must be judged. True when the final line came.
bool SeguirServico(IProgressoBackup &P, const std::function<bool(const TLinhaSaidaServico &,
                                                                   const TAguardaSaidaServico &)> &Iniciar,
                   bool Restauracao, bool MoverBarra)
{
    bool fim = false;
    const auto linha = [&](const QString &Texto) {
        P.ProcessarMensagens();
        P.SetMensagem(Texto);
        fim = fim || (Restauracao ? linhas_gbak::FimRestauracao(Texto) : linhas_gbak::FimBackup(Texto));
        if (MoverBarra && !linhas_gbak::RegistrosGravados(Texto))
            P.SetPosicao(P.Posicao() + 1);
        return true;
    };
    const auto aguarda = [&] {
        P.ProcessarMensagens();
        return true;
    };
    Iniciar(linha, aguarda);
    return fim;
}

// The name under which the n-th repeat (0: the first) of a file name is extracted.
QString NomeExtraido(const QString &Nome, int Repeticao)
{
    return Repeticao == 0 ? Nome : QStringLiteral("%1~%2").arg(Repeticao).arg(Nome);
}

} // namespace

TTrabalhoRestauracaoBackup::TTrabalhoRestauracaoBackup(IBackupSistema &Backup, TServicoFirebird &Restauracao,
                                                       TServicoFirebird &Copia,
                                                       TArquivoConfiguracaoBackup &Configuracao)
    : FBackup(Backup), FRestauracao(Restauracao), FCopia(Copia), FConfiguracao(Configuracao)
{
}

void TTrabalhoRestauracaoBackup::Falhar(IProgressoBackup &P, const QString &Texto, ui_hooks::Icone Icone)
{
    LogErro(QStringLiteral("Restauração %1: %2").arg(FBackup.Rotulo(), Texto));
    P.MsgBox(Texto, Icone, ui_hooks::Botoes::Ok);
}

void TTrabalhoRestauracaoBackup::Pausar(IProgressoBackup &P, int Milissegundos)
{
    PausarComProgresso(P, Milissegundos, [this] { return FBackup.Cancelar(); });
}

bool TTrabalhoRestauracaoBackup::Extrair(IProgressoBackup &P, TPastaRestauracao &Pasta)
{
    const QString arquivo = FBackup.ArquivoBCK() ? FBackup.ArquivoBCK()->Caminho() : QString();
    P.SetMin(0);
    P.SetMax(100);
    P.SetPosicao(0);
    P.SetMensagem(msg::GerandoArquivo());
    P.ProcessarMensagens();
    if (!QFileInfo(arquivo).isFile()) {
        Falhar(P, msg::ArquivoDanificado(arquivo, QStringLiteral("o arquivo não foi encontrado.")),
               ui_hooks::Icone::Alerta);
        return false;
    }
    TBackupFile componente;
    QString erro;
    qint32 codigo = 0;
    componente.OnError = [&](TBackupFile *, qint32 Codigo, const QString &Texto) {
        if (erro.isEmpty())
            erro = QStringLiteral("%1 (código %2)").arg(Texto).arg(Codigo);
        if (codigo == 0)
            codigo = Codigo;
    };
    // Entries of the same file name from different folders each keep their own file: the
    // n-th repeat is extracted as "n~name" (see NomeExtraido).
    QMap<QString, int> vistos;
    componente.OnRestoreFile = [&](TBackupFile *, QString &Destino, qint32, bool &) {
        const QString nome = caminhos::NomeArquivo(Destino);
        const int repeticao = vistos[nome.toLower()]++;
        if (repeticao > 0)
            Destino = caminhos::Juntar(caminhos::Diretorio(Destino), NomeExtraido(nome, repeticao));
    };
    componente.OnProgress = [&](TBackupFile *, const QString &, TPercentage Percentual, bool &Continuar) {
        P.SetPosicao(Percentual);
        P.ProcessarMensagens();
        Continuar = !FBackup.Cancelar();
    };
    bool ok = false;
    try {
        ok = componente.Restore(arquivo, Pasta.Caminho());
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    if (FBackup.Cancelar())
        return false;
    if (erro.isEmpty() && !ok)
        erro = QStringLiteral("a leitura do arquivo foi interrompida.");
    if (!erro.isEmpty()) {
        // A write the folder refused is no damage of the archive.
        Falhar(P, codigo == arquivo_bck::erroEscrita ? TextoExtracaoFalhou(Pasta, TamanhoExtraido(arquivo), erro)
                                                      : msg::ArquivoDanificado(arquivo, erro),
               ui_hooks::Icone::Alerta);
        return false;
    }
    Pasta.LiberarLeitura();
    return true;
}

bool TTrabalhoRestauracaoBackup::LocalizarEntradas(IProgressoBackup &P, TPastaRestauracao &Pasta,
                                                    std::vector<TEntrada> &Entradas)
{
    const QString arquivo = FBackup.ArquivoBCK()->Caminho();
    P.SetMensagem(msg::Verificando());
    P.ProcessarMensagens();
    // The file list as stored, read again: the archive may have changed since it was chosen.
    TArquivosVirtuais conteudo;
    try {
        conteudo = TArquivoBCK(arquivo).Conteudo();
    } catch (const Exception &e) {
        Falhar(P, msg::ArquivoDanificado(arquivo, e.Message()), ui_hooks::Icone::Alerta);
        return false;
    }
    const auto naLista = [&](const QString &Nome) -> IArquivoVirtualPtr {
        for (const IArquivoVirtualPtr &v : conteudo)
            if (NomeArmazenado(v->Caminho()).compare(Nome, Qt::CaseInsensitive) == 0)
                return v;
        return nullptr;
    };
    for (const IBancoDadosPtr &banco : *FBackup.BancosSelecionados()) {
        TEntrada entrada;
        entrada.Banco = banco;
        // A point's file may be stored under the plain database name.
        QStringList nomes{banco->NomeFBK(), caminhos::TrocarExtensao(banco->NomeArquivo(), QStringLiteral(".FBK"))};
        IArquivoVirtualPtr escolhido;
        if (EntradasEscolhidas.contains(banco->Chave().toLower())) {
            const QString valor = EntradasEscolhidas.value(banco->Chave().toLower());
            nomes = QStringList{NomeArmazenado(valor)};
            // A stored path names one entry exactly: its place among the entries of that name.
            if (valor != nomes.first()) {
                int repeticao = 0;
                for (const IArquivoVirtualPtr &v : conteudo) {
                    if (NomeArmazenado(v->Caminho()).compare(nomes.first(), Qt::CaseInsensitive) != 0)
                        continue;
                    if (v->Caminho().compare(valor, Qt::CaseInsensitive) == 0) {
                        escolhido = v;
                        break;
                    }
                    ++repeticao;
                }
                if (escolhido) {
                    entrada.Local = Pasta.Arquivo(NomeExtraido(nomes.first(), repeticao));
                    entrada.Nome = valor;
                }
            }
        }
        for (const QString &nome : nomes) {
            if (!entrada.Local.isEmpty())
                break;
            entrada.Local = Pasta.Arquivo(nome);
            if (!entrada.Local.isEmpty())
                entrada.Nome = nome;
        }
        if (entrada.Local.isEmpty()) {
            Falhar(P, msg::EntradaAusente(banco->Rotulo(), nomes.first()), ui_hooks::Icone::Alerta);
            return false;
        }
        const IArquivoVirtualPtr listado = escolhido ? escolhido : naLista(entrada.Nome);
        const qint64 tamanho = QFileInfo(entrada.Local).size();
        // Archives of every version the hub writes carry their file list; without one the
        // complete read above is all there is to go on.
        if ((!conteudo.empty() && (!listado || listado->Tamanho() != tamanho)) || tamanho == 0) {
            Falhar(P,
                   msg::ArquivoDanificado(arquivo, QStringLiteral("%1 tem %2 bytes; a lista do arquivo informa %3.")
                                                       .arg(entrada.Nome)
                                                       .arg(tamanho)
                                                       .arg(listado ? listado->Tamanho() : -1)),
                   ui_hooks::Icone::Alerta);
            return false;
        }
        entrada.Data = listado ? listado->Data() : QFileInfo(entrada.Local).lastModified();
        Entradas.push_back(entrada);
    }
    return true;
}

// Runs a restore of Origem into Destino with the error table of the restore. Returns true
// when the server confirmed the end. Otherwise the failure was shown, unless it may have
// left the target changed: then Motivo says why and Tocado is set.
bool TTrabalhoRestauracaoBackup::RestaurarServico(IProgressoBackup &P, const IBancoDadosPtr &Banco,
                                                  const QString &Origem, const QString &Destino, bool &Tocado,
                                                  QString &Motivo)
{
    Tocado = false;
    Motivo.clear();
    PrepararServico(FRestauracao, Banco);
    const auto restaurar = [&] {
        return SeguirServico(
            P,
            [&](const TLinhaSaidaServico &l, const TAguardaSaidaServico &a) {
                return RestaurarFirebird(FRestauracao, Origem, Destino, true, l, a);
            },
            true, true);
    };
    try {
        try {
            FRestauracao.Conectar();
        } catch (const EFirebird &e) {
            if (!e.PossuiCodigo(gds::ServicoOcupado))
                throw;
            FRestauracao.Desconectar();
            Falhar(P, msg::IndisponivelServico(), ui_hooks::Icone::Alerta);
            return false;
        }
        bool fim = false;
        try {
            fim = restaurar();
        } catch (const EFirebird &e) {
            if (!e.PossuiCodigo(EsperaBloqueio) || LoginRecusado(e) || e.PossuiCodigo(gds::BackupNaoAbre) ||
                e.PossuiCodigo(gds::BancoEmUso))
                throw;
            FRestauracao.Desconectar();
            LogErro(QStringLiteral("Restauração %1: %2; nova tentativa").arg(FBackup.Rotulo(), TextoErro(e)));
            P.SetMensagem(QStringLiteral("Aguardando o servidor..."));
            Pausar(P, PausaNovaTentativa);
            P.SetPosicao(0);
            fim = restaurar();
        }
        FRestauracao.Desconectar();
        if (fim)
            return true;
        Tocado = true;
        Motivo = msg::SemLinhaFinal();
        LogErro(QStringLiteral("Restauração %1: %2 %3").arg(FBackup.Rotulo(), Destino, Motivo));
    } catch (const EFirebird &e) {
        FRestauracao.Desconectar();
        if (e.PossuiCodigo(gds::BackupNaoAbre) || Contem(e, "cannot open backup file"))
            Falhar(P, msg::ArquivoNaoLocalizado(Banco->NomeFBK()), ui_hooks::Icone::Informacao);
        else if (LoginRecusado(e))
            Falhar(P, msg::NaoInicializado(), ui_hooks::Icone::Informacao);
        else if (e.PossuiCodigo(gds::BancoEmUso) || Contem(e, "in use") || Contem(e, "could not drop"))
            Falhar(P, msg::UsuariosConectados(Banco->Rotulo()), ui_hooks::Icone::Informacao);
        else if (e.PossuiCodigo(gds::ServicoOcupado))
            Falhar(P, msg::IndisponivelServico(), ui_hooks::Icone::Alerta);
        else {
            Tocado = true;
            Motivo = TextoErro(e);
            Falhar(P, Motivo, ui_hooks::Icone::Nenhum);
        }
    } catch (const Exception &e) {
        FRestauracao.Desconectar();
        Tocado = true;
        Motivo = TextoErro(e);
        Falhar(P, Motivo, ui_hooks::Icone::Nenhum);
    }
    return false;
}

TTrabalhoRestauracaoBackup::TResultado TTrabalhoRestauracaoBackup::RestaurarBanco(IProgressoBackup &P,
                                                                                    const TEntrada &Entrada)
{
    const IBancoDadosPtr &banco = Entrada.Banco;
    banco->Carregar();
    const IServidorFirebirdPtr servidor = banco->Servidor();
    const bool remoto = servidor->Remoto();
    const QString nomeFBK = caminhos::TrocarExtensao(banco->NomeArquivo(), QStringLiteral(".FBK"));
    const QString base = caminhos::TrocarExtensao(banco->NomeArquivo(), QString());
    const QString instante = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));

    // Where the server reads the file: this machine's own folder, or the server's folder
    // reached through its share under a name of this run (an office's file is never
    // overwritten), removed on every way out.
    QString noServidor = Entrada.Local;
    QString naMaquina;
    struct TRemoverAoSair
    {
        QString &Caminho;
        ~TRemoverAoSair()
        {
            if (!Caminho.isEmpty())
                QFile::remove(Caminho);
        }
    } remover{naMaquina};
    if (remoto && !FBackup.Cancelar()) {
        const IConfiguracaoServidorBackupPtr configuracao = FConfiguracao.Servidores().PorNome(servidor->Host());
        const QString nome = NomeArquivoExecucao(nomeFBK);
        noServidor = JuntarServidor(servidor, configuracao ? configuracao->CaminhoLocal() : QString(), nome);
        const QString destino = caminhos::Juntar(CaminhoAcessivel(TextoCaminhoRemoto(configuracao)), nome);
        P.SetProcesso(P.Processo() + 1);
        try {
            naMaquina = destino;
            if (!CopiarArquivoBackup(Entrada.Local, destino, P, [this] { return FBackup.Cancelar(); }))
                naMaquina.clear();
        } catch (const EFalhaCopia &e) {
            naMaquina.clear();
            Falhar(P, msg::CopiaFalhou(e.Message()), ui_hooks::Icone::Nenhum);
            return TResultado::Interrompido;
        }
    }
    if (FBackup.Cancelar()) {
        P.MsgBox(msg::Cancelada(), ui_hooks::Icone::Nenhum, ui_hooks::Botoes::Ok);
        return TResultado::Interrompido;
    }

    P.SetProcesso(P.Processo() + 1);
    P.SetMin(0);
    P.SetPosicao(0);
    P.SetMensagem(msg::Restaurando());
    P.SetMax(banco->TamanhoBackup());
    P.ProcessarMensagens();

    // The file is first restored into a database of its own beside the target: a file cut
    // short restores "successfully" into part of the data, and only its missing final line
    // tells. The target is touched only after that.
    bool tocado = false;
    QString motivo;
    const QString verificacao =
        JuntarServidor(servidor, banco->Caminho(), base + QStringLiteral(".verificacao-") + instante + QStringLiteral(".FDB"));
    TDadosConexaoFirebird dadosVerificacao = FRestauracao.Dados();
    const bool verificada = RestaurarServico(P, banco, noServidor, verificacao, tocado, motivo);
    dadosVerificacao = FRestauracao.Dados();
    dadosVerificacao.Caminho = verificacao;
    if (verificada || tocado) {
        try {
            TConexaoFirebird::ApagarBanco(dadosVerificacao);
        } catch (const Exception &e) {
            LogErro(QStringLiteral("Restauração %1: o banco de verificação %2 não pôde ser apagado: %3")
                        .arg(FBackup.Rotulo(), verificacao, TextoErro(e)));
        }
    }
    if (!verificada) {
        if (tocado) // only the database of verification was written
            Falhar(P, msg::VerificacaoFalhou(Entrada.Nome, motivo), ui_hooks::Icone::Alerta);
        return TResultado::Interrompido;
    }
    Log(QStringLiteral("Restauração %1: %2 verificado").arg(FBackup.Rotulo(), Entrada.Nome));
    if (FBackup.Cancelar()) {
        P.MsgBox(msg::Cancelada(), ui_hooks::Icone::Nenhum, ui_hooks::Botoes::Ok);
        return TResultado::Interrompido;
    }

    // The safety copy, written by the server beside the database.
    const QString copiaAtual =
        JuntarServidor(servidor, banco->Caminho(), base + QStringLiteral(".antes-da-restauracao-") + instante + QStringLiteral(".FBK"));
    bool haCopia = false;
    P.SetMensagem(msg::GuardandoAtual());
    try {
        PrepararServico(FCopia, banco);
        haCopia = SeguirServico(
            P,
            [&](const TLinhaSaidaServico &l, const TAguardaSaidaServico &a) {
                return BackupFirebird(FCopia, banco->CaminhoArquivo(), copiaAtual, l, a);
            },
            false, false);
        FCopia.Desconectar();
        if (!haCopia)
            throw Exception(QStringLiteral("o servidor terminou a cópia sem confirmar que ela chegou ao fim."));
        Log(QStringLiteral("Restauração %1: conteúdo atual de %2 guardado em %3")
                .arg(FBackup.Rotulo(), banco->CaminhoArquivo(), copiaAtual));
    } catch (const Exception &e) {
        FCopia.Desconectar();
        const auto *fb = dynamic_cast<const EFirebird *>(&e);
        if (fb && LoginRecusado(*fb)) {
            Falhar(P, msg::NaoInicializado(), ui_hooks::Icone::Informacao);
            return TResultado::Interrompido;
        }
        if (fb && fb->PossuiCodigo(gds::ServicoOcupado)) {
            Falhar(P, msg::IndisponivelServico(), ui_hooks::Icone::Alerta);
            return TResultado::Interrompido;
        }
        LogErro(QStringLiteral("Restauração %1: cópia do conteúdo atual de %2 falhou: %3")
                    .arg(FBackup.Rotulo(), banco->CaminhoArquivo(), TextoErro(e)));
        if (P.MsgBox(msg::CopiaAtualFalhou(banco->Rotulo(), TextoErro(e)), ui_hooks::Icone::Pergunta,
                     ui_hooks::Botoes::SimNao) != ui_hooks::RespostaSim)
            return TResultado::Interrompido;
        Log(QStringLiteral("Restauração %1: o usuário seguiu sem cópia do conteúdo atual de %2")
                .arg(FBackup.Rotulo(), banco->CaminhoArquivo()));
    }
    if (FBackup.Cancelar()) {
        P.MsgBox(msg::Cancelada(), ui_hooks::Icone::Nenhum, ui_hooks::Botoes::Ok);
        return TResultado::Interrompido;
    }

    P.SetPosicao(0);
    P.SetMensagem(msg::Restaurando());
    Log(QStringLiteral("Restauração %1: banco %2 no servidor %3 a partir de %4 (%5)")
            .arg(FBackup.Rotulo(), banco->CaminhoArquivo(), servidor->Host(), noServidor, Entrada.Nome));
    if (RestaurarServico(P, banco, noServidor, banco->CaminhoArquivo(), tocado, motivo)) {
        Log(QStringLiteral("Restauração %1: banco %2 restaurado").arg(FBackup.Rotulo(), banco->CaminhoArquivo()));
        return TResultado::Restaurado;
    }
    if (!tocado)
        return TResultado::Interrompido;

    // The database may hold part of the archive: say so, and offer the previous content.
    if (!haCopia) {
        Falhar(P, msg::FalhaSemCopia(banco->Rotulo(), motivo), ui_hooks::Icone::Erro);
        return TResultado::Interrompido;
    }
    if (P.MsgBox(msg::FalhaComCopia(banco->Rotulo(), motivo, copiaAtual), ui_hooks::Icone::Pergunta,
                 ui_hooks::Botoes::SimNao) != ui_hooks::RespostaSim) {
        LogErro(QStringLiteral("Restauração %1: conteúdo anterior de %2 não recolocado; cópia em %3")
                    .arg(FBackup.Rotulo(), banco->CaminhoArquivo(), copiaAtual));
        return TResultado::Interrompido;
    }
    P.SetMensagem(msg::Recolocando());
    QString falhaRecolocacao;
    try {
        PrepararServico(FRestauracao, banco);
        if (!SeguirServico(
                P,
                [&](const TLinhaSaidaServico &l, const TAguardaSaidaServico &a) {
                    return RestaurarFirebird(FRestauracao, copiaAtual, banco->CaminhoArquivo(), true, l, a);
                },
                true, false))
            falhaRecolocacao = msg::SemLinhaFinal();
    } catch (const Exception &e) {
        falhaRecolocacao = TextoErro(e);
    }
    FRestauracao.Desconectar();
    if (falhaRecolocacao.isEmpty()) {
        Log(QStringLiteral("Restauração %1: conteúdo anterior de %2 recolocado a partir de %3")
                .arg(FBackup.Rotulo(), banco->CaminhoArquivo(), copiaAtual));
        P.MsgBox(msg::Recolocado(banco->Rotulo()), ui_hooks::Icone::Informacao, ui_hooks::Botoes::Ok);
    } else {
        Falhar(P, msg::RecolocacaoFalhou(banco->Rotulo(), falhaRecolocacao, copiaAtual), ui_hooks::Icone::Erro);
    }
    return TResultado::Interrompido;
}

void TTrabalhoRestauracaoBackup::Executar(IProgressoBackup &P)
{
    FSucesso = false;
    const auto encerrar = [&] {
        P.Fechar();
        P.ProcessarMensagens();
    };
    Log(QStringLiteral("Restauração %1 iniciada: %2 banco(s), arquivo %3")
            .arg(FBackup.Rotulo())
            .arg(FBackup.BancosSelecionados()->Quantidade())
            .arg(FBackup.ArquivoBCK() ? FBackup.ArquivoBCK()->Caminho() : QString()));
    for (const QString &sobra : RemoverSobrasTemporarias())
        Log(QStringLiteral("Restauração: sobra de uma execução interrompida removida: ") + sobra);
    TPastaRestauracao pasta;
    if (!pasta.Valida()) {
        LogErro(QStringLiteral("Restauração %1: pasta de trabalho: %2").arg(FBackup.Rotulo(), pasta.Erro()));
        P.MsgBox(msg::IndisponivelPasta(), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
        encerrar();
        return;
    }
    // Every entry is extracted: the temporary folder must hold them all.
    if (const QString falta = FaltaEspacoExtracao(pasta, FBackup.ArquivoBCK() ? FBackup.ArquivoBCK()->Caminho() : QString());
        !falta.isEmpty()) {
        Falhar(P, falta, ui_hooks::Icone::Alerta);
        encerrar();
        return;
    }
    std::vector<TEntrada> entradas;
    if (!Extrair(P, pasta) || FBackup.Cancelar() || !LocalizarEntradas(P, pasta, entradas) || FBackup.Cancelar()) {
        if (FBackup.Cancelar())
            Log(QStringLiteral("Restauração %1 cancelada antes de alterar qualquer banco").arg(FBackup.Rotulo()));
        encerrar();
        return;
    }
    QStringList linhas;
    for (const TEntrada &e : entradas)
        linhas << msg::LinhaConfirmacao(e.Banco->Rotulo(), e.Banco->CaminhoArquivo(), e.Nome, e.Data);
    if (P.MsgBox(msg::Confirmar(linhas), ui_hooks::Icone::Alerta, ui_hooks::Botoes::SimNao) != ui_hooks::RespostaSim) {
        Log(QStringLiteral("Restauração %1 não confirmada").arg(FBackup.Rotulo()));
        encerrar();
        return;
    }
    int restaurados = 0;
    for (const TEntrada &entrada : entradas) {
        try {
            if (RestaurarBanco(P, entrada) != TResultado::Restaurado) {
                encerrar();
                return;
            }
        } catch (const Exception &e) {
            Falhar(P, TextoErro(e), ui_hooks::Icone::Nenhum);
            encerrar();
            return;
        }
        ++restaurados;
    }
    pasta.Remover();
    FSucesso = restaurados == static_cast<int>(entradas.size());
    Log(QStringLiteral("Restauração %1 %2").arg(FBackup.Rotulo(), FBackup.Cancelar() ? QStringLiteral("cancelada") : QStringLiteral("concluída")));
    if (!FBackup.Cancelar())
        P.MsgBox(msg::Concluida(), ui_hooks::Icone::Nenhum, ui_hooks::Botoes::Ok);
    encerrar();
}
