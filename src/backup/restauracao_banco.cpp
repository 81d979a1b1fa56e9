#include "backup/restauracao_banco.h"

#include "backup/arquivos_execucao_backup.h"
#include "backup/contagens_tabelas.h"
#include "backup/copia_arquivo.h"
#include "backup/copias_antes_restauracao.h"
#include "backup/espaco_livre.h"
#include "backup/estado_banco_restauracao.h"
#include "backup/falha_copia.h"
#include "backup/mensagens_restauracao.h"
#include "backup/recolocacao_restauracao.h"
#include "backup/restauracoes_incompletas.h"
#include "backup/sobras_verificacao.h"
#include "backup/unidade_rede.h"
#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/tamanho_banco_firebird.h"
#include "foundation/files/descricao_tamanho.h"
#include "foundation/paths.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>

namespace msg = mensagens_restauracao;
using namespace restauracao;

namespace {

// The name this run gives the safety copy the server writes beside the database until it is
// done.
QString NomeCopiaEmAndamento(const QString &Base)
{
    return NomeArquivoExecucao(Base + QStringLiteral(".antes-da-restauracao.FBK"));
}

bool Encerrado(const EFirebird &e) { return e.PossuiCodigo(gds::BancoEncerrado); }

} // namespace

TRestauracaoBanco::TRestauracaoBanco(TContextoRestauracao &Contexto, const TEntradaRestauracao &Entrada)
    : C(Contexto), FEntrada(Entrada), FBanco(Entrada.Banco)
{
    FBanco->Carregar();
    FServidor = FBanco->Servidor();
    FBase = caminhos::TrocarExtensao(FBanco->NomeArquivo(), QString());
    FInstante = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    FNoServidor = Entrada.Local;
}

TRestauracaoBanco::~TRestauracaoBanco()
{
    if (!FNaMaquina.isEmpty())
        QFile::remove(FNaMaquina);
}

bool TRestauracaoBanco::Cancelou()
{
    if (!C.Cancelado())
        return false;
    C.P.MsgBox(msg::Cancelada(), ui_hooks::Icone::Nenhum, ui_hooks::Botoes::Ok);
    return true;
}

// Someone attached would make the restore fail after the work of the test restore and of
// the safety copy: asked first.
bool TRestauracaoBanco::ConferirUsuarios()
{
    try {
        const TEstadoBancoRestauracao estado = LerEstadoBanco(*FBanco);
        FAusente = estado.Ausente;
        FTamanhoAtual = estado.Tamanho;
        if (estado.Usuarios > 0) {
            C.Falhar(msg::UsuariosConectados(FBanco->Rotulo()), ui_hooks::Icone::Informacao);
            return false;
        }
    } catch (const EFirebird &e) {
        if (Encerrado(e) && TRestauracoesIncompletas().PorChave(FBanco->Chave())) {
            FEncerrado = true;
            return true;
        }
        if (LoginRecusado(e))
            C.Falhar(msg::NaoInicializado(), ui_hooks::Icone::Informacao);
        else
            C.Falhar(TextoErro(e), ui_hooks::Icone::Nenhum);
        return false;
    }
    return true;
}

void TRestauracaoBanco::RemoverSobras()
{
    if (FServidor->Remoto())
        return; // the database's folder is not reachable from here
    PrepararServico(C.Restauracao, FBanco);
    for (const QString &sobra : RemoverVerificacoesMortas(C.Restauracao.Dados(), FBanco->Caminho(), FBase))
        C.Log(QStringLiteral("sobra de uma restauração interrompida removida: ") + sobra);
    for (const QString &sobra : SobrasMortas(FBanco->Caminho(), NomeCopiaEmAndamento(FBase)))
        if (QFile::remove(sobra))
            C.Log(QStringLiteral("sobra de uma restauração interrompida removida: ") + sobra);
}

// A remote server reads the file from its own folder, reached through its share under a
// name of this run (an office's file is never overwritten).
bool TRestauracaoBanco::EnviarAoServidor()
{
    if (!FServidor->Remoto() || C.Cancelado())
        return true;
    const IConfiguracaoServidorBackupPtr configuracao = C.Configuracao.Servidores().PorNome(FServidor->Host());
    const QString nome = NomeArquivoExecucao(caminhos::TrocarExtensao(FBanco->NomeArquivo(), QStringLiteral(".FBK")));
    FNoServidor = JuntarServidor(FServidor, configuracao ? configuracao->CaminhoLocal() : QString(), nome);
    const QString destino = caminhos::Juntar(CaminhoAcessivel(TextoCaminhoRemoto(configuracao)), nome);
    C.P.SetProcesso(C.P.Processo() + 1);
    try {
        FNaMaquina = destino;
        if (!CopiarArquivoBackup(FEntrada.Local, destino, C.P, [this] { return C.Cancelado(); }))
            FNaMaquina.clear();
    } catch (const EFalhaCopia &e) {
        FNaMaquina.clear();
        C.Falhar(msg::CopiaFalhou(e.Message()), ui_hooks::Icone::Nenhum);
        return false;
    }
    return true;
}

// The file is restored into a database of its own beside the target, which is dropped
// again; the target is touched only after that.
bool TRestauracaoBanco::Verificar()
{
    C.P.SetProcesso(C.P.Processo() + 1);
    C.P.SetMin(0);
    C.P.SetPosicao(0);
    C.P.SetMensagem(msg::Restaurando());
    C.P.SetMax(FBanco->TamanhoBackup());

    bool tocado = false;
    QString motivo;
    RemoverSobras();
    const QString verificacao = JuntarServidor(FServidor, FBanco->Caminho(), NomeBancoVerificacao(FBase));
    TSaidaVerificada saida;
    bool verificada = C.RestaurarServico(FBanco, FNoServidor, verificacao, tocado, motivo, &saida);
    if (verificada || tocado) {
        TDadosConexaoFirebird dados = C.Restauracao.Dados();
        dados.Caminho = verificacao;
        // Damage warnings and rows missing against the copy's counts refuse it here, before
        // anything is replaced.
        verificada = verificada && contagens_tabelas::ConferirRestauracaoTeste(saida, FEntrada.Local, FEntrada.Nome,
                                                                               dados, tocado, motivo);
        if (verificada) {
            try {
                TConexaoFirebird conexao(dados);
                conexao.Conectar();
                FTamanhoRestaurado = TamanhoBancoFirebird(conexao);
            } catch (const Exception &e) {
                C.LogErro(QStringLiteral("tamanho do banco de verificação %1: %2").arg(verificacao, TextoErro(e)));
            }
        }
        try {
            TConexaoFirebird::ApagarBanco(dados);
        } catch (const Exception &e) {
            C.LogErro(QStringLiteral("o banco de verificação %1 não pôde ser apagado: %2").arg(verificacao, TextoErro(e)));
        }
    }
    if (!verificada) {
        if (tocado) // only the database of verification was written
            C.Falhar(msg::VerificacaoFalhou(FEntrada.Nome, motivo, !C.AlgumAlterado), ui_hooks::Icone::Alerta);
        return false;
    }
    C.Log(FEntrada.Nome + QStringLiteral(" verificado"));
    return true;
}

bool TRestauracaoBanco::ConferirTamanho()
{
    if (FTamanhoAtual <= 0 || FTamanhoRestaurado < 0 || FTamanhoRestaurado * 10 >= FTamanhoAtual)
        return true;
    if (C.P.MsgBox(msg::CopiaPequena(FBanco->Rotulo(), DescricaoTamanho(FTamanhoAtual), FEntrada.Nome,
                                     DescricaoTamanho(FTamanhoRestaurado)),
                   ui_hooks::Icone::Alerta, ui_hooks::Botoes::SimNao) == ui_hooks::RespostaSim)
        return true;
    C.Log(QStringLiteral("%1 não substituído: a cópia restaurada tem %2 bytes, o banco %3")
              .arg(FBanco->CaminhoArquivo())
              .arg(FTamanhoRestaurado)
              .arg(FTamanhoAtual));
    return false;
}

// The safety copy, written by the server beside the database under a name of this run
// and given its own name only once the server's final line came (a server of another
// machine keeps the run's name: its folder is not reachable from here). Without a copy
// the user decides.
bool TRestauracaoBanco::GuardarAtual()
{
    FHaCopia = false;
    if (FEncerrado) {
        // Half of an earlier restore: the copy of that run is what the database held.
        const auto marca = TRestauracoesIncompletas().PorChave(FBanco->Chave());
        FCopiaAtual = marca ? marca->CopiaSeguranca : QString();
        FHaCopia = !FCopiaAtual.isEmpty();
        return true;
    }
    const auto ausente = [&] {
        // Nothing to keep; creating the database is a choice of its own (never implied by
        // the confirmation of the list).
        FAusente = true;
        C.LogErro(QStringLiteral("o banco %1 não existe no servidor").arg(FBanco->CaminhoArquivo()));
        return C.P.MsgBox(msg::BancoAusente(FBanco->Rotulo(), FBanco->CaminhoArquivo()), ui_hooks::Icone::Pergunta,
                          ui_hooks::Botoes::SimNao) == ui_hooks::RespostaSim;
    };
    if (FAusente)
        return ausente();
    // A server of another machine: its folder is not reachable from here to measure or tidy.
    QStringList excedentes;
    if (!FServidor->Remoto() && !AbrirEspacoCopia(excedentes))
        return false;
    const QString emAndamento = JuntarServidor(FServidor, FBanco->Caminho(), NomeCopiaEmAndamento(FBase));
    FCopiaAtual = emAndamento;
    C.P.SetMensagem(msg::GuardandoAtual());
    try {
        PrepararServico(C.Copia, FBanco);
        const bool fim = C.SeguirServico(
            [&](const TLinhaSaidaServico &l, const TAguardaSaidaServico &a) {
                return BackupFirebird(C.Copia, FBanco->CaminhoArquivo(), emAndamento, l, a);
            },
            false, false);
        C.Copia.Desconectar();
        if (!fim)
            throw Exception(QStringLiteral("o servidor terminou a cópia sem confirmar que ela chegou ao fim."));
        if (!FServidor->Remoto()) {
            const QString final =
                JuntarServidor(FServidor, FBanco->Caminho(), NomeCopiaAntesRestauracao(FBase, FInstante));
            if (!QFile::rename(emAndamento, final)) {
                QFile::remove(emAndamento);
                throw Exception(QStringLiteral("a cópia não pôde receber o nome ") + final + u'.');
            }
            FCopiaAtual = final;
            for (const QString &antiga : RemoverCopiasAntesRestauracao(excedentes))
                C.Log(QStringLiteral("cópia antiga do conteúdo de %1 removida: %2").arg(FBanco->CaminhoArquivo(), antiga));
        }
        FHaCopia = true;
        C.Log(QStringLiteral("conteúdo atual de %1 guardado em %2").arg(FBanco->CaminhoArquivo(), FCopiaAtual));
    } catch (const Exception &e) {
        C.Copia.Desconectar();
        if (!FServidor->Remoto())
            QFile::remove(emAndamento);
        const auto *fb = dynamic_cast<const EFirebird *>(&e);
        if (fb && LoginRecusado(*fb)) {
            C.Falhar(msg::NaoInicializado(), ui_hooks::Icone::Informacao);
            return false;
        }
        if (fb && fb->PossuiCodigo(gds::ServicoOcupado)) {
            C.Falhar(msg::IndisponivelServico(), ui_hooks::Icone::Alerta);
            return false;
        }
        if (fb && ArquivoAusente(*fb, *FBanco))
            return ausente();
        C.LogErro(QStringLiteral("cópia do conteúdo atual de %1 falhou: %2").arg(FBanco->CaminhoArquivo(), TextoErro(e)));
        if (C.P.MsgBox(msg::CopiaAtualFalhou(FBanco->Rotulo(), TextoErro(e)), ui_hooks::Icone::Pergunta,
                       ui_hooks::Botoes::SimNao) != ui_hooks::RespostaSim)
            return false;
        C.Log(QStringLiteral("o usuário seguiu sem cópia do conteúdo atual de %1").arg(FBanco->CaminhoArquivo()));
    }
    return true;
}

// The safety copy is as big as the database and the restore needs the database's size again:
// refused, with nothing changed, when the folder would be left without it. The older copies
// that go after this one are counted as room, and then removed first.
bool TRestauracaoBanco::AbrirEspacoCopia(QStringList &Excedentes)
{
    const QString pasta = FBanco->Caminho();
    Excedentes = CopiasExcedentes(CopiasAntesRestauracao(pasta, FBase), CopiasAntesRestauracaoGuardadas());
    const qint64 necessario = EspacoNecessarioCopiaAntesRestauracao(FTamanhoAtual);
    auto falta = FaltaEspaco(pasta, necessario);
    if (!falta)
        return true;
    if (!Excedentes.isEmpty() && falta->Livre + TamanhoCopias(Excedentes) >= falta->Necessario) {
        for (const QString &antiga : RemoverCopiasAntesRestauracao(Excedentes))
            C.Log(QStringLiteral("cópia antiga do conteúdo de %1 removida para abrir espaço: %2")
                      .arg(FBanco->CaminhoArquivo(), antiga));
        Excedentes.clear();
        falta = FaltaEspaco(pasta, necessario);
        if (!falta)
            return true;
    }
    C.Falhar(msg::SemEspacoCopiaAtual(FBanco->Rotulo(), falta->Pasta, DescricaoTamanho(falta->Necessario),
                                      DescricaoTamanho(falta->Livre), !C.AlgumAlterado),
             ui_hooks::Icone::Alerta);
    return false;
}

bool TRestauracaoBanco::Substituir()
{
    // Marked before the server starts: a run killed from here on leaves the mark too.
    TRestauracoesIncompletas marcas;
    if (!FAusente)
        marcas.Marcar({FBanco->Chave(), FBanco->Rotulo(), C.Backup.Rotulo(), FBanco->CaminhoArquivo(),
                       FHaCopia ? FCopiaAtual : QString(), QDateTime::currentDateTime()});
    if (FEncerrado) {
        try {
            FBanco->Iniciar();
        } catch (const Exception &) {
        }
    }
    C.P.SetPosicao(0);
    C.P.SetMensagem(msg::Restaurando());
    C.Log(QStringLiteral("banco %1 no servidor %2 a partir de %3 (%4)")
              .arg(FBanco->CaminhoArquivo(), FServidor->Host(), FNoServidor, FEntrada.Nome));
    if (!C.RestaurarServico(FBanco, FNoServidor, FBanco->CaminhoArquivo(), FTocado, FMotivo)) {
        if (FAusente && FTocado)
            marcas.Marcar({FBanco->Chave(), FBanco->Rotulo(), C.Backup.Rotulo(), FBanco->CaminhoArquivo(), QString(),
                           QDateTime::currentDateTime()});
        else if (!FTocado && FEncerrado)
            ManterForaDeUso(C, *FBanco);
        else if (!FTocado)
            marcas.Desmarcar(FBanco->Chave());
        return false;
    }
    marcas.Desmarcar(FBanco->Chave());
    C.Log(QStringLiteral("banco %1 restaurado").arg(FBanco->CaminhoArquivo()));
    return true;
}

// The database may hold part of the archive: say so, and offer the previous content. Unless
// it is put back, it stays shut down and marked.
TDesfechoBanco TRestauracaoBanco::Recuperar()
{
    if (FHaCopia && C.P.MsgBox(msg::FalhaComCopia(FBanco->Rotulo(), FMotivo, FCopiaAtual), ui_hooks::Icone::Pergunta,
                               ui_hooks::Botoes::SimNao) == ui_hooks::RespostaSim &&
        RecolocarCopiaSeguranca(C, FBanco, FCopiaAtual))
        return TDesfechoBanco::Recolocado;
    ManterForaDeUso(C, *FBanco);
    if (!FHaCopia)
        C.Falhar(msg::FalhaSemCopia(FBanco->Rotulo(), FMotivo), ui_hooks::Icone::Erro);
    C.LogErro(QStringLiteral("conteúdo anterior de %1 não recolocado; cópia em %2")
                  .arg(FBanco->CaminhoArquivo(), FHaCopia ? FCopiaAtual : QStringLiteral("(nenhuma)")));
    return TDesfechoBanco::Incompleto;
}

TDesfechoBanco TRestauracaoBanco::Executar()
{
    if (!ConferirUsuarios() || !EnviarAoServidor() || Cancelou())
        return TDesfechoBanco::Intocado;
    if (!Verificar() || Cancelou() || !ConferirTamanho())
        return TDesfechoBanco::Intocado;
    if (!GuardarAtual() || Cancelou())
        return TDesfechoBanco::Intocado;
    if (Substituir())
        return TDesfechoBanco::Concluido;
    return FTocado ? Recuperar() : TDesfechoBanco::Intocado;
}
