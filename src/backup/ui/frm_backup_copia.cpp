// The copy page of the backup window: the rows of the chosen backup, the destination and
// the copy.
#include "backup/arquivo_configuracao_backup.h"
#include "backup/destino_arquivo_bck.h"
#include "backup/ui/frm_backup.h"
#include "backup/ui/mensagens_janela_backup.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "shell/ui/grade_selecao.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

namespace msg = mensagens_janela_backup;

namespace {

// Column order of the copy rows; Itens fills a row's items in exactly this order, so the enum and
// Itens must change together.
enum ColunaCopia { ccSelecao, ccRotulo, ccHabilita, ccServidor, ccCaminho, ccChave, ccSistema };

// Builds one model row from a copy line, storing each value under Qt::EditRole; the items are
// owned by the model once the row is appended.
QList<QStandardItem *> Itens(const TLinhaCopia &Linha)
{
    QList<QStandardItem *> itens;
    for (const QVariant &v : {QVariant(Linha.Selecao), QVariant(Linha.Rotulo), QVariant(Linha.HabilitaSelecao),
                              QVariant(Linha.Servidor), QVariant(Linha.Caminho), QVariant(Linha.Chave),
                              QVariant(Linha.Sistema)}) {
        auto *item = new QStandardItem;
        item->setData(v, Qt::EditRole);
        itens << item;
    }
    return itens;
}

} // namespace

// Clears the rows and takes the backup at the combo's index from FBackupsDisponiveis, so the combo
// and that vector must list backups in the same order; index -1 means no backup and empties both
// destination fields.
void TfrmBackup::cmbSistemaCopiarChange()
{
    cdsCopiar->removeRows(0, cdsCopiar->rowCount());
    const IBackupSistemaPtr backup =
        cmbSistemaCopiar->currentIndex() >= 0 ? FBackupsDisponiveis[static_cast<size_t>(cmbSistemaCopiar->currentIndex())]
                                              : nullptr;
    if (!backup) {
        edtDiretorioCopiar->clear();
        edtArquivoCopiar->clear();
    } else {
        backup->Carregar();
        for (const TLinhaCopia &linha : LinhasCopia(*backup))
            cdsCopiar->appendRow(Itens(linha));
        if (rdbCopiarMeuComputador->isChecked()) {
            // For the own-computer destination the folder comes from the saved settings: the
            // directory of the backup's last copy archive without its trailing separator, or empty
            // when the backup has no saved copy.
            TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
            configuracao.Carregar();
            const IConfiguracaoSistemaBackupPtr ajuste = configuracao.Sistemas().PorBackupSistema(backup);
            edtDiretorioCopiar->setText(ajuste && ajuste->Copia()
                                            ? caminhos::ExcluirSeparadorFinal(caminhos::Diretorio(ajuste->Copia()->Caminho()))
                                            : QString());
        }
        edtArquivoCopiar->setText(backup->NomeArquivoBCKPadrao());
    }
    // Only a non-empty list gets a current row and enables the destination choice and the copy
    // button.
    const bool linhas = cdsCopiar->rowCount() > 0;
    if (linhas)
        dbgSelecaoCopiar->setCurrentIndex(cdsCopiar->index(0, ccRotulo));
    rdbCopiarMeuComputador->setEnabled(linhas);
    rdbCopiarEMail->setEnabled(linhas);
    const bool local = rdbCopiarMeuComputador->isChecked() && backup;
    edtDiretorioCopiar->setEnabled(local);
    edtArquivoCopiar->setEnabled(local);
    btnDiretorioCopiar->setEnabled(local);
    btnIniciarCopia->setEnabled(linhas);
    dbgSelecaoCopiar->setFocusPolicy(linhas ? Qt::StrongFocus : Qt::NoFocus);
    // Mark-all and unmark-all need more than one row; with a single row both stay disabled.
    btnMarcarTodosCopiar->setEnabled(cdsCopiar->rowCount() > 1);
    btnDesmarcarTodosCopiar->setEnabled(cdsCopiar->rowCount() > 1);
    LinhaCopiaAlterada();
}

void TfrmBackup::rdbDestinoClick()
{
    // Declining the e-mail warning puts the choice back on the own computer before the fields are
    // enabled.
    if (rdbCopiarEMail->isChecked() && !Perguntar(msg::AvisoEMail(), true))
        rdbCopiarMeuComputador->setChecked(true);
    const bool local = rdbCopiarMeuComputador->isChecked();
    edtDiretorioCopiar->setEnabled(local);
    edtArquivoCopiar->setEnabled(local);
    btnDiretorioCopiar->setEnabled(local);
    // For e-mail the folder is cleared and the file name becomes NomeBackupPrincipal of the
    // selected backup.
    if (!local) {
        edtDiretorioCopiar->clear();
        const int indice = cmbSistemaCopiar->currentIndex();
        if (indice >= 0)
            edtArquivoCopiar->setText(NomeBackupPrincipal(*FBackupsDisponiveis[static_cast<size_t>(indice)]));
    }
}

void TfrmBackup::btnDiretorioCopiarClick()
{
    const QString atual = edtDiretorioCopiar->text().trimmed();
    // The dialog opens at the typed folder only when it exists; otherwise it gets an empty start.
    const QString escolhido =
        EscolherDiretorio(QStringLiteral("Selecionar Diretório"), QFileInfo(atual).isDir() ? atual : QString());
    if (escolhido.isEmpty())
        return;
    // The returned path is checked again; a non-folder is told and leaves the field as it was.
    if (QFileInfo(escolhido).isDir())
        edtDiretorioCopiar->setText(escolhido);
    else
        Avisar(msg::DiretorioInvalido(), edtDiretorioCopiar);
}

void TfrmBackup::btnIniciarCopiaClick()
{
    // A folder is demanded only while its field is enabled, that is, for the own-computer
    // destination.
    if (edtDiretorioCopiar->isEnabled() && edtDiretorioCopiar->text().trimmed().isEmpty())
        return Avisar(msg::DiretorioNaoInformado(), edtDiretorioCopiar);
    const QString nome = edtArquivoCopiar->text().trimmed();
    if (nome.isEmpty())
        return Avisar(msg::ArquivoNaoInformado(), edtArquivoCopiar);
    // The restore page's system choice is reset to none before the copy starts.
    cmbSistemaRestaurar->setCurrentIndex(-1);
    const IBackupSistemaPtr backup = BackupSelecionado();
    if (!backup)
        return;
    backup->Carregar();
    const TBancosDadosPtr bancos = backup->BancosDadosAtuais();
    if (bancos->Quantidade() == 0)
        return Avisar(msg::SemBancoConfigurado(), edtDiretorioCopiar);

    // Each marked row names its database by key (then by label, when only one database bears
    // it): a discovery that changed the list never copies another database in its place.
    const QModelIndex atual = dbgSelecaoCopiar->currentIndex();
    auto selecao = std::make_shared<TBancosDados>();
    for (int i = 0; i < cdsCopiar->rowCount(); ++i) {
        if (!cdsCopiar->index(i, ccSelecao).data(Qt::EditRole).toBool())
            continue;
        const QString chave = cdsCopiar->index(i, ccChave).data(Qt::EditRole).toString();
        const QString rotulo = cdsCopiar->index(i, ccRotulo).data(Qt::EditRole).toString();
        IBancoDadosPtr banco;
        // First pass: key compared case-insensitively and label exactly; if several match, the
        // last one is taken.
        for (const IBancoDadosPtr &b : *bancos)
            if (b->Chave().compare(chave, Qt::CaseInsensitive) == 0 && b->Rotulo() == rotulo)
                banco = b;
        if (!banco) {
            // Fallback by label alone: with two databases labelled alike, mesmoRotulo reaches 2
            // and banco is reset, so that row is skipped without a warning.
            int mesmoRotulo = 0;
            for (const IBancoDadosPtr &b : *bancos)
                if (b->Rotulo() == rotulo && ++mesmoRotulo == 1)
                    banco = b;
            if (mesmoRotulo > 1)
                banco.reset();
        }
        if (!banco)
            continue;
        // One marked database without a server or with a blank host stops the whole copy, and the
        // grid's current row is put back to where it was.
        if (!banco->Servidor() || banco->Servidor()->Host().trimmed().isEmpty()) {
            Avisar(msg::BancoNaoConfigurado(banco->Rotulo()));
            dbgSelecaoCopiar->setCurrentIndex(atual);
            return;
        }
        selecao->Adicionar(banco, true);
    }
    // Rows that matched no database count as unmarked, so this also covers every marked row being
    // skipped.
    if (selecao->Quantidade() == 0)
        return Avisar(msg::NenhumBancoSelecionado(), dbgSelecaoCopiar);

    QString pasta;
    if (edtDiretorioCopiar->isEnabled()) {
        pasta = edtDiretorioCopiar->text().trimmed();
        if (!QFileInfo(pasta).isDir())
            return Avisar(msg::DiretorioNaoExiste(), edtDiretorioCopiar);
    } else {
        // For e-mail the archive is built in the temporary folder.
        pasta = DiretorioTemporario()->Caminho();
    }
    // A database is never written over; neither is a file of that name that is no archive.
    const QString caminho = caminhos::Juntar(pasta, nome);
    const TDestinoBCK destino = ClassificarDestinoBCK(caminho, backup.get());
    if (destino == TDestinoBCK::BancoDados)
        return Avisar(AvisoDestinoBCK(destino, caminho), edtArquivoCopiar);
    if (destino == TDestinoBCK::OutroArquivo)
        return Avisar(msg::ArquivoInvalido(), edtArquivoCopiar);
    IArquivoBCKPtr arquivo;
    try {
        // The TArquivoBCK constructor may throw Exception; that is reported as an invalid archive.
        arquivo = std::make_shared<TArquivoBCK>(caminho);
    } catch (const Exception &) {
        return Avisar(msg::ArquivoInvalido(), edtArquivoCopiar);
    }
    // The archive is set on the backup for both destinations, but only a local copy is remembered
    // in backup.kvi, where the null restore argument leaves that entry as it was; e-mail passes
    // the combo's text.
    backup->SetArquivoBCK(arquivo);
    if (rdbCopiarMeuComputador->isChecked()) {
        LembrarArquivo(backup, arquivo, nullptr);
        backup->CopiarBanco(selecao);
    } else {
        backup->EnviarBanco(selecao, cmbSistemaCopiar->currentText());
    }
}
