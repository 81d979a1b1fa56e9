// The restore page of the backup window: the archive's entries matched to the backup's
// databases and points, and the restore of the marked ones.
#include "backup/motor_backup_firebird.h"
#include "backup/nomes_bancos_backup.h"
#include "backup/restauracao_backup.h"
#include "backup/ui/dialogo_arquivo_restauracao.h"
#include "backup/ui/frm_backup.h"
#include "backup/ui/mensagens_janela_backup.h"
#include "backup/verificacao_arquivo_bck.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/log/arquivo_log.h"
#include "shell/ui/grade_selecao.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

namespace msg = mensagens_janela_backup;

namespace {

enum ColunaRestauracao { crSelecao, crRotulo, crData, crTamanho, crHabilita, crCaminho, crCaminhoBCK, crServidor, crChave, crSistema };

QList<QStandardItem *> Itens(const TLinhaRestauracao &Linha)
{
    QList<QStandardItem *> itens;
    for (const QVariant &v : {QVariant(Linha.Selecao), QVariant(Linha.Rotulo), QVariant(Linha.Data.date()),
                              QVariant(Linha.Tamanho), QVariant(Linha.HabilitaSelecao), QVariant(Linha.Caminho),
                              QVariant(Linha.CaminhoBCK), QVariant(Linha.Servidor), QVariant(Linha.Chave),
                              QVariant(Linha.Sistema)}) {
        auto *item = new QStandardItem;
        item->setData(v, Qt::EditRole);
        itens << item;
    }
    itens[crData]->setData(Linha.Data.date().toString(QStringLiteral("dd/MM/yyyy")), Qt::DisplayRole);
    return itens;
}

QString Texto(const QStandardItemModel &T, int Linha, int Coluna) { return T.index(Linha, Coluna).data(Qt::EditRole).toString(); }
bool Marcada(const QStandardItemModel &T, int Linha) { return T.index(Linha, crSelecao).data(Qt::EditRole).toBool(); }

} // namespace

void TfrmBackup::cmbSistemaRestaurarChange()
{
    if (cmbSistemaRestaurar->currentText() == FSistemaRestauracaoSelecionado)
        return;
    FSistemaRestauracaoSelecionado = cmbSistemaRestaurar->currentText();
    edtLocalCopiaRestauracao->clear();
    edtLocalCopiaRestauracao->setModified(false);
    // A field already empty sends no change; the rows still belong to the other backup.
    edtLocalCopiaRestauracaoChange();
    const bool escolhido = !cmbSistemaRestaurar->currentText().trimmed().isEmpty();
    edtLocalCopiaRestauracao->setEnabled(escolhido);
    btnLocalCopiaRestauracao->setEnabled(escolhido);
}

void TfrmBackup::btnLocalCopiaRestauracaoClick()
{
    QString filtro;
    if (const IBackupSistemaPtr backup = BackupSelecionado())
        filtro = QStringLiteral("Cópia ") + backup->Rotulo() + QStringLiteral(" (") + backup->FiltroBackup() +
                 QStringLiteral(")|") + backup->FiltroBackup() + u'|';
    filtro += msg::FiltroRestauracao;
    const QString escolhido =
        EscolherArquivo(filtro, InicioDialogoRestauracao(BackupSelecionado(), edtLocalCopiaRestauracao->text()));
    if (escolhido.isEmpty())
        edtLocalCopiaRestauracaoChange();
    else
        edtLocalCopiaRestauracao->setText(escolhido);
}

void TfrmBackup::edtLocalCopiaRestauracaoChange() { MontarLinhasRestauracao(true); }

void TfrmBackup::MontarLinhasRestauracao(bool AvisarInvalido)
{
    const int lembrada = dbgSelecaoRestaurar->currentIndex().row();
    dbgSelecaoRestaurar->setUpdatesEnabled(false);
    cdsRestaurar->removeRows(0, cdsRestaurar->rowCount());
    const IBackupSistemaPtr backup = BackupSelecionado();
    const QString caminho = edtLocalCopiaRestauracao->text();
    if (backup && !caminho.trimmed().isEmpty()) {
        IArquivoBCKPtr arquivo;
        try {
            // A folder is no archive either.
            if (QFileInfo(caminho).isDir())
                throw EArquivoBCKInvalido(caminho);
            arquivo = std::make_shared<TArquivoBCK>(caminho);
        } catch (const Exception &) {
            if (AvisarInvalido)
                Avisar(msg::ArquivoInvalido());
        }
        backup->SetArquivoBCK(arquivo);
        if (arquivo && arquivo->Existe()) {
            backup->Carregar();
            for (const TLinhaRestauracao &linha : LinhasRestauracao(*backup, arquivo->Conteudo(),
                                                                              BancosPermitidosRestauracao(*backup)))
                cdsRestaurar->appendRow(Itens(linha));
        }
    }
    const int linhas = cdsRestaurar->rowCount();
    if (linhas > 0)
        dbgSelecaoRestaurar->setCurrentIndex(
            cdsRestaurar->index(lembrada < 0 ? 0 : std::min(lembrada, linhas - 1), crRotulo));
    dbgSelecaoRestaurar->setUpdatesEnabled(true);
    btnIniciarRestauracao->setEnabled(linhas > 0);
    dbgSelecaoRestaurar->setFocusPolicy(linhas > 0 ? Qt::StrongFocus : Qt::NoFocus);
    btnMarcarTodosRestaurar->setEnabled(linhas > 1);
    btnDesmarcarTodosRestaurar->setEnabled(linhas > 1);
    LinhaRestauracaoAlterada();
}

void TfrmBackup::dbgSelecaoRestaurarDblClick()
{
    const int linha = dbgSelecaoRestaurar->currentIndex().row();
    if (linha < 0 || linha >= cdsRestaurar->rowCount() || !cdsRestaurar->index(linha, crHabilita).data(Qt::EditRole).toBool())
        return;
    const QString rotulo = Texto(*cdsRestaurar, linha, crRotulo);
    if (!rotulo.toLower().startsWith(QStringLiteral("zedpessoal_"))) {
        cdsRestaurar->setData(cdsRestaurar->index(linha, crSelecao), !Marcada(*cdsRestaurar, linha), Qt::EditRole);
        return;
    }
    // One entry of the personnel system at a time.
    cdsRestaurar->setData(cdsRestaurar->index(linha, crSelecao), true, Qt::EditRole);
    for (int i = 0; i < cdsRestaurar->rowCount(); ++i)
        if (i != linha && Marcada(*cdsRestaurar, i) && Texto(*cdsRestaurar, i, crRotulo) != rotulo)
            cdsRestaurar->setData(cdsRestaurar->index(i, crSelecao), false, Qt::EditRole);
}

bool TfrmBackup::ArquivoIntegro(const IArquivoBCKPtr &Arquivo)
{
    QMap<QString, qint64> esperado;
    for (const IArquivoVirtualPtr &v : Arquivo->Conteudo())
        esperado[NomeEntradaBCK(v->Caminho()).toLower()] = v->Tamanho();
    QString erro = QStringLiteral("o arquivo não tem lista de arquivos");
    if (!esperado.isEmpty())
        FInterface->Executar(
            1,
            [&](IProgressoBackup &P) {
                P.SetMensagem(QStringLiteral("Verificando o arquivo de cópia..."));
                erro = VerificarArquivoBCK(Arquivo->Caminho(), esperado);
                P.Fechar();
            },
            {});
    if (erro.isEmpty())
        return true;
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Alerta(QStringLiteral("Restauração recusada, %1: %2").arg(Arquivo->Caminho(), erro));
    return false;
}

void TfrmBackup::btnIniciarRestauracaoClick()
{
    if (edtLocalCopiaRestauracao->text().trimmed().isEmpty())
        return Avisar(msg::InformeArquivo(), edtLocalCopiaRestauracao);
    const IBackupSistemaPtr backup = BackupSelecionado();
    if (!backup)
        return;
    backup->Carregar();
    const TBancosDadosPtr bancos = backup->BancosDadosAtuais();
    if (bancos->Quantidade() == 0)
        return Avisar(msg::SemBancoConfigurado());
    const IArquivoBCKPtr arquivo = backup->ArquivoBCK();
    if (!arquivo || !QFileInfo(arquivo->Caminho()).isFile())
        return Avisar(msg::ArquivoNaoExiste());
    if (!ArquivoIntegro(arquivo))
        return Avisar(msg::ArquivoInvalido(), edtLocalCopiaRestauracao);
    cmbSistemaCopiar->setCurrentIndex(-1);

    // Each marked row: its database by label, and by key when the row found one, so a list
    // changed by a new discovery never restores over another database. The row's own entry
    // is what the database is restored from.
    auto selecao = std::make_shared<TBancosDados>();
    const TBancoPermitido permitido = BancosPermitidosRestauracao(*backup);
    QMap<QString, QString> entradas;
    int marcadas = 0;
    int linhaMarcada = -1;
    for (int i = 0; i < cdsRestaurar->rowCount(); ++i) {
        if (!Marcada(*cdsRestaurar, i))
            continue;
        ++marcadas;
        if (linhaMarcada < 0 || i == dbgSelecaoRestaurar->currentIndex().row())
            linhaMarcada = i;
        const QString rotulo = Texto(*cdsRestaurar, i, crRotulo);
        const QString chave = Texto(*cdsRestaurar, i, crChave);
        // A row without a database of its own names one by label only when no other
        // database of the group bears that label.
        QStringList mesmoRotulo;
        for (const IBancoDadosPtr &banco : *bancos)
            if (chave.isEmpty() && banco->Rotulo() == rotulo)
                mesmoRotulo << NomeInequivocoBanco(*backup, *bancos, *banco);
        if (mesmoRotulo.size() > 1)
            return Avisar(AvisoRotuloAmbiguo(NomeEntradaBCK(Texto(*cdsRestaurar, i, crCaminhoBCK)), rotulo, mesmoRotulo));
        for (const IBancoDadosPtr &banco : *bancos) {
            if (!banco->Servidor() || banco->Servidor()->Host().trimmed().isEmpty())
                return Avisar(msg::BancoNaoConfigurado(banco->Rotulo()));
            if (banco->Rotulo() != rotulo || (!chave.isEmpty() && banco->Chave().compare(chave, Qt::CaseInsensitive) != 0))
                continue;
            if (!permitido(*banco))
                break;
            const QString entrada = Texto(*cdsRestaurar, i, crCaminhoBCK);
            if (bancos->Quantidade() == 1)
                banco->SetNomeFBK(NomeEntradaBCK(entrada).toLower());
            entradas[banco->Chave().toLower()] = entrada;
            selecao->Adicionar(banco, true);
            break;
        }
    }
    if (selecao->Quantidade() == 0) {
        if (marcadas == 0)
            return Avisar(msg::NenhumBancoSelecionado());
        const QString rotulo = Texto(*cdsRestaurar, linhaMarcada, crRotulo);
        const QString entrada = Texto(*cdsRestaurar, linhaMarcada, crCaminhoBCK);
        const TBancosDadosPontosAdicionaisPtr pontos = backup->PontosAdicionais();
        if (pontos->Quantidade() == 0) {
            if (backup->BancosDadosAtuais()->Quantidade() != 1 || marcadas != 1 || !rotulo.contains(u'_'))
                return Avisar(msg::BancoDiferente());
            if (!Perguntar(msg::BancoDiferentePergunta()))
                return;
            const IBancoDadosPtr unico = backup->BancosDadosAtuais()->PorIndice(0);
            unico->SetNomeFBK(rotulo);
            entradas[unico->Chave().toLower()] = entrada;
            selecao->Adicionar(unico, true);
        } else {
            if (!Perguntar(msg::BancoNaoIdentificado()))
                return;
            std::vector<TLinhaPontoAdicional> linhas;
            for (int i = 0; i < pontos->Quantidade(); ++i) {
                const IBancoDadosPontoAdicionalPtr p = pontos->PorIndice(i);
                linhas.push_back({p->Rotulo(), p->Servidor()->Host(), p->Servidor()->Porta(), p->Caminho(), i});
            }
            const std::optional<int> indice = EscolherPonto(linhas);
            if (!indice || *indice < 0 || *indice >= pontos->Quantidade())
                return;
            const IBancoDadosPontoAdicionalPtr ponto = pontos->PorIndice(*indice);
            ponto->SetNomeFBK(rotulo);
            entradas[ponto->Chave().toLower()] = entrada;
            selecao->Adicionar(ponto, true);
        }
    }

    LembrarArquivo(backup, nullptr, arquivo);

    TPedidoBackup pedido = PedidoBackup(backup, *selecao);
    pedido.Entradas = entradas;
    MotorBackup().Restaurar(pedido);
    edtLocalCopiaRestauracao->clear();
    edtLocalCopiaRestauracao->setModified(false);
    btnRetornar->setFocus();
}
