/*
 * Restores the selected databases of a group from one archive. Executar first offers pending
 * relocations, removes leftovers of interrupted runs, and checks the working folder and its free
 * space. Extrair then unpacks every entry into that folder, LocalizarEntradas matches each
 * database to its extracted file and checks it against the archive's file list, and Confirmar
 * reads each database's state and asks the user once. Only then does each entry go through
 * TRestauracaoBanco, in order, stopping at the first one that does not conclude; FDesfechos keeps
 * one outcome per entry, and the closing messages are built from it.
 */
#include "backup/trabalho_restauracao_backup.h"

#include "backup/arquivos_execucao_backup.h"
#include "backup/contexto_restauracao.h"
#include "backup/mensagens_restauracao.h"
#include "backup/estado_banco_restauracao.h"
#include "backup/pasta_restauracao.h"
#include "backup/recolocacao_restauracao.h"
#include "backup/restauracoes_incompletas.h"
#include "databases/firebird/erro_firebird.h"
#include "foundation/files/descricao_tamanho.h"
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

// Writes an informational line only when a log is available; without one the text is dropped.
void Log(const QString &Texto)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Informacao(Texto);
}

// Carriage returns become spaces before the error is logged; line feeds are kept as they are.
void LogErro(const QString &Texto)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Erro(QString(Texto).replace(u'\r', u' '));
}

// The file name of a path stored in an archive ("z:\...\dados.fbk" or a bare name).
QString NomeArmazenado(const QString &Caminho)
{
    // Whichever separator comes last wins. With neither, lastIndexOf gives -1 and mid(0) returns
    // the whole text, so "z:\a/b\dados.fbk" gives "dados.fbk" and "dados.fbk" stays "dados.fbk".
    const qsizetype barra = std::max(Caminho.lastIndexOf(u'\\'), Caminho.lastIndexOf(u'/'));
    return Caminho.mid(barra + 1);
}

// The name under which the n-th repeat (0: the first) of a file name is extracted.
QString NomeExtraido(const QString &Nome, int Repeticao)
{
    // Repeat 2 of "dados.fbk" becomes "2~dados.fbk"; repeat 0 keeps the plain name, so the first
    // entry of a name is found under that name.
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
    // Each failure is logged with the group's label before the user sees the same text.
    LogErro(QStringLiteral("Restauração %1: %2").arg(FBackup.Rotulo(), Texto));
    P.MsgBox(Texto, Icone, ui_hooks::Botoes::Ok);
}

bool TTrabalhoRestauracaoBackup::Extrair(IProgressoBackup &P, TPastaRestauracao &Pasta)
{
    // Without an archive object the path is empty, and the isFile test below reports it as not
    // found.
    const QString arquivo = FBackup.ArquivoBCK() ? FBackup.ArquivoBCK()->Caminho() : QString();
    P.SetMin(0);
    P.SetMax(100);
    P.SetPosicao(0);
    P.SetMensagem(msg::GerandoArquivo());
    if (!QFileInfo(arquivo).isFile()) {
        Falhar(P, msg::ArquivoDanificado(arquivo, QStringLiteral("o arquivo não foi encontrado.")),
               ui_hooks::Icone::Alerta);
        return false;
    }
    TBackupFile componente;
    QString erro;
    qint32 codigo = 0;
    // Only the first reported text and the first nonzero code are kept, so the message names where
    // reading first went wrong.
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
        // The count is keyed on the lower-cased name, so "Dados.fbk" and "dados.fbk" are repeats
        // of one name; the post-increment gives 0 at the first sighting and leaves that entry
        // under its plain name.
        const int repeticao = vistos[nome.toLower()]++;
        // Rewriting Destino changes where the component writes this entry: same folder, prefixed
        // name.
        if (repeticao > 0)
            Destino = caminhos::Juntar(caminhos::Diretorio(Destino), NomeExtraido(nome, repeticao));
    };
    // Cancelling clears Continuar, which stops the read at the next progress report.
    componente.OnProgress = [&](TBackupFile *, const QString &, TPercentage Percentual, bool &Continuar) {
        P.SetPosicao(Percentual);
        Continuar = !FBackup.Cancelar();
    };
    bool ok = false;
    // An exception from the component becomes the error text, and from here on it follows the same
    // path as an OnError report.
    try {
        ok = componente.Restore(arquivo, Pasta.Caminho());
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    // A cancel returns without any message, whatever error the interrupted read left behind.
    if (FBackup.Cancelar())
        return false;
    // A false result with no reported error still counts as a failure.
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
    // The file list as stored, read again: the archive may have changed since it was chosen.
    TArquivosVirtuais conteudo;
    try {
        // If reading the list throws, the archive is reported as damaged and no database is
        // matched.
        conteudo = TArquivoBCK(arquivo).Conteudo();
    } catch (const Exception &e) {
        Falhar(P, msg::ArquivoDanificado(arquivo, e.Message()), ui_hooks::Icone::Alerta);
        return false;
    }
    // Returns the first listed entry whose bare file name matches, ignoring case and folder. Among
    // repeated names that is the first one, which is the entry extracted under the plain name.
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
        // A choice made for this database replaces both default names. The key is looked up
        // lower-cased, as EntradasEscolhidas stores it.
        if (EntradasEscolhidas.contains(banco->Chave().toLower())) {
            const QString valor = EntradasEscolhidas.value(banco->Chave().toLower());
            nomes = QStringList{NomeArmazenado(valor)};
            // A stored path names one entry exactly: its place among the entries of that name.
            if (valor != nomes.first()) {
                // repeticao counts the earlier entries with the same bare name, which is the
                // number NomeExtraido gave that entry. Example: with stored paths a\dados.fbk and
                // b\dados.fbk and a choice of b\dados.fbk, a raises repeticao to 1 and b is
                // chosen, so its file is "1~dados.fbk".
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
                // A stored path missing from the list, or whose file is not in the folder, leaves
                // Local empty, and the loop below still tries the bare name.
                if (escolhido) {
                    entrada.Local = Pasta.Arquivo(NomeExtraido(nomes.first(), repeticao));
                    entrada.Nome = valor;
                }
            }
        }
        // Names are tried in order until the folder has one. An entry already located by its
        // stored path skips the loop.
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
        // An entry chosen by path is checked against its own list record; any other entry is
        // checked against the first listed entry with its name.
        const IArquivoVirtualPtr listado = escolhido ? escolhido : naLista(entrada.Nome);
        // The size comes from the extracted file. With a list, the entry must be listed with
        // exactly that size; with an empty list, only a zero-byte file fails. Example: listed
        // 1048576 but 1048000 extracted is reported with both numbers, and an unlisted entry shows
        // -1 on the list side.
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
        // The date comes from the list when there is a record, otherwise from the extracted file's
        // modification time.
        entrada.Data = listado ? listado->Data() : QFileInfo(entrada.Local).lastModified();
        Entradas.push_back(entrada);
    }
    return true;
}

// The list of what will be replaced, with the sizes, answered once. Someone attached to a
// database ends the run here, before any work.
bool TTrabalhoRestauracaoBackup::Confirmar(IProgressoBackup &P, const std::vector<TEntrada> &Entradas)
{
    QStringList linhas;
    for (const TEntrada &e : Entradas) {
        TEstadoBancoRestauracao estado;
        try {
            // A read error is tolerated only when the server reports the database as shut down and
            // an incomplete restore of this key is recorded. In that case estado keeps its default
            // values and the check goes on.
            estado = LerEstadoBanco(*e.Banco);
        } catch (const EFirebird &erro) {
            if (!erro.PossuiCodigo(gds::BancoEncerrado) || !TRestauracoesIncompletas().PorChave(e.Banco->Chave())) {
                // A refused login is reported with the not-initialized text; every other server
                // error gets its own text.
                Falhar(P, restauracao::LoginRecusado(erro) ? msg::NaoInicializado() : restauracao::TextoErro(erro),
                       ui_hooks::Icone::Informacao);
                return false;
            }
        }
        if (estado.Usuarios > 0) {
            Falhar(P, msg::UsuariosConectados(e.Banco->Rotulo()), ui_hooks::Icone::Informacao);
            return false;
        }
        const qint64 copia = QFileInfo(e.Local).size();
        // Current-size column: empty when the database file is absent, "fora de uso" for a
        // negative size, otherwise the described size.
        const QString atual = estado.Ausente       ? QString()
                              : estado.Tamanho < 0 ? QStringLiteral("fora de uso")
                                                   : DescricaoTamanho(estado.Tamanho);
        linhas << msg::LinhaConfirmacao(e.Banco->Rotulo(), e.Banco->CaminhoArquivo(), atual, e.Nome, e.Data,
                                        DescricaoTamanho(copia));
    }
    // Any answer but Yes, including closing the box, ends the run before any database is touched;
    // only the log records it.
    if (P.MsgBox(msg::Confirmar(linhas), ui_hooks::Icone::Alerta, ui_hooks::Botoes::SimNao) != ui_hooks::RespostaSim) {
        Log(QStringLiteral("Restauração %1 não confirmada").arg(FBackup.Rotulo()));
        return false;
    }
    return true;
}

void TTrabalhoRestauracaoBackup::Executar(IProgressoBackup &P)
{
    // Reset at each run, so Sucesso and Desfechos describe only this run even when it stops early.
    FSucesso = false;
    FDesfechos.clear();
    // Every way out goes through this, so the progress is closed once on each path.
    const auto encerrar = [&] {
        P.Fechar();
    };
    Log(QStringLiteral("Restauração %1 iniciada: %2 banco(s), arquivo %3")
            .arg(FBackup.Rotulo())
            .arg(FBackup.BancosSelecionados()->Quantidade())
            .arg(FBackup.ArquivoBCK() ? FBackup.ArquivoBCK()->Caminho() : QString()));
    // One context is shared by every TRestauracaoBanco of this run; AlgumAlterado accumulates in
    // it across databases.
    TContextoRestauracao contexto{FBackup, FRestauracao, FCopia, FConfiguracao, P, PausaNovaTentativa};
    OferecerRecolocacoes(contexto);
    // Each leftover removed is logged on its own line.
    for (const QString &sobra : RemoverSobrasTemporarias())
        Log(QStringLiteral("Restauração: sobra de uma execução interrompida removida: ") + sobra);
    TPastaRestauracao pasta;
    // On an unusable folder the user sees a generic text, and the log gets the folder's own
    // reason.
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
    // Steps run in order, left to right: extraction, a cancel check, location, a cancel check. A
    // cancel at any of them gives only the log line. Other failures have already shown their
    // message.
    if (!Extrair(P, pasta) || FBackup.Cancelar() || !LocalizarEntradas(P, pasta, entradas) || FBackup.Cancelar()) {
        if (FBackup.Cancelar())
            Log(QStringLiteral("Restauração %1 cancelada antes de alterar qualquer banco").arg(FBackup.Rotulo()));
        encerrar();
        return;
    }
    // Outcomes are created before confirming, all Intocado and in entry order, so FDesfechos[i]
    // belongs to entradas[i] and a refused run still lists every database.
    for (const TEntrada &e : entradas)
        FDesfechos.push_back({e.Banco->Chave(), e.Banco->Rotulo(), e.Banco->CaminhoArquivo(), TDesfechoBanco::Intocado, {}});
    if (!Confirmar(P, entradas)) {
        encerrar();
        return;
    }
    bool interrompida = false;
    // The loop stops after the first entry whose outcome is not Concluido; the remaining entries
    // stay Intocado.
    for (size_t i = 0; i < entradas.size() && !interrompida; ++i) {
        try {
            TRestauracaoBanco banco(contexto, entradas[i]);
            FDesfechos[i].Desfecho = banco.Executar();
            FDesfechos[i].CopiaSeguranca = banco.CopiaSeguranca();
        } catch (const Exception &e) {
            Falhar(P, restauracao::TextoErro(e), ui_hooks::Icone::Nenhum);
            interrompida = true;
        }
        interrompida = interrompida || FDesfechos[i].Desfecho != TDesfechoBanco::Concluido;
        // Any outcome other than Intocado marks the run as having changed something, and later
        // stages see this through the context.
        contexto.AlgumAlterado = contexto.AlgumAlterado || FDesfechos[i].Desfecho != TDesfechoBanco::Intocado;
    }
    // When an interruption happened before anything was changed, the run ends here with no
    // summary, since the failure was already shown where it happened. pasta.Remover is reached
    // only on success.
    if (interrompida) {
        // What became of every database, once something was changed.
        if (contexto.AlgumAlterado) {
            LogErro(msg::Interrompida(FDesfechos));
            P.MsgBox(msg::Interrompida(FDesfechos), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
        }
        encerrar();
        return;
    }
    pasta.Remover();
    FSucesso = true;
    // A cancel raised after the last database concluded still counts as success; only the log says
    // "cancelada", and no closing message is shown.
    Log(QStringLiteral("Restauração %1 %2").arg(FBackup.Rotulo(), FBackup.Cancelar() ? QStringLiteral("cancelada") : QStringLiteral("concluída")));
    if (!FBackup.Cancelar())
        P.MsgBox(msg::ConcluidaComCopias(FDesfechos), ui_hooks::Icone::Nenhum, ui_hooks::Botoes::Ok);
    encerrar();
}
