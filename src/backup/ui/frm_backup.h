#pragma once
// The backup window: copies the databases of a backup into an archive (or sends it to
// support), and restores databases from an archive whose entries it matches to the
// backup's databases and additional points.

#include "backup/linhas_backup.h"
#include "backup/progresso_backup.h"
#include "backup/ui/frm_selecao_ponto_adicional.h"
#include "shell/ui/form_padrao.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QWidget;
class TGradeSelecao;

class TfrmBackup : public TFormPadrao
{
    Q_OBJECT
public:
    // Whether a backup is offered (one of its systems installed at the customer).
    using TOferecido = std::function<bool(const IBackupSistema &)>;
    // Interface: where the archive check runs (the progress window in the hub). Which
    // databases the user may restore is the restore's own rule (BancosPermitidosRestauracao).
    TfrmBackup(QWidget *AOwner, const TBackupsSistemasPtr &Backups, const TOferecido &Oferecido,
               IInterfaceBackupPtr Interface);
    ~TfrmBackup() override;

    // The backup chosen on the active page, or nothing.
    IBackupSistemaPtr BackupSelecionado() const;
    // The database of that backup whose label equals the current row's on the active page.
    IBancoDadosPtr BancoSelecionado() const;

    void cmbSistemaCopiarChange();
    void rdbDestinoClick();
    void btnDiretorioCopiarClick();
    void btnIniciarCopiaClick();
    void cmbSistemaRestaurarChange();
    void btnLocalCopiaRestauracaoClick();
    // Rebuilds the restore rows from the archive field; an archive that is not valid is told.
    void edtLocalCopiaRestauracaoChange();
    void dbgSelecaoRestaurarDblClick();
    void btnIniciarRestauracaoClick();
    void btnConfigurarBackupClick();
    static void MarcarTodos(QStandardItemModel &Dados, bool Marcar, TGradeSelecao &Grade);

    // The dialogs, replaceable by tests: a folder (empty: none chosen), an archive with a
    // filter in the "Descrição|*.ext|..." form, opening at Inicio (a file or a folder; empty:
    // cancelled), a point (nothing: not confirmed).
    std::function<QString(const QString &Titulo, const QString &Inicio)> EscolherDiretorio;
    std::function<QString(const QString &Filtro, const QString &Inicio)> EscolherArquivo;
    std::function<std::optional<int>(const std::vector<TLinhaPontoAdicional> &Pontos)> EscolherPonto;

    QTabWidget *pgcBackup = nullptr;
    QWidget *tbsCopiar = nullptr;
    QWidget *tbsRestaurar = nullptr;
    QComboBox *cmbSistemaCopiar = nullptr;
    QLabel *lblServidorCopiar = nullptr;
    QLabel *lblCaminhoCopiar = nullptr;
    TGradeSelecao *dbgSelecaoCopiar = nullptr;
    QPushButton *btnMarcarTodosCopiar = nullptr;
    QPushButton *btnDesmarcarTodosCopiar = nullptr;
    QRadioButton *rdbCopiarMeuComputador = nullptr;
    QRadioButton *rdbCopiarEMail = nullptr;
    QLineEdit *edtDiretorioCopiar = nullptr;
    QPushButton *btnDiretorioCopiar = nullptr;
    QLineEdit *edtArquivoCopiar = nullptr;
    QComboBox *cmbSistemaRestaurar = nullptr;
    QLineEdit *edtLocalCopiaRestauracao = nullptr;
    QPushButton *btnLocalCopiaRestauracao = nullptr;
    TGradeSelecao *dbgSelecaoRestaurar = nullptr;
    QPushButton *btnMarcarTodosRestaurar = nullptr;
    QPushButton *btnDesmarcarTodosRestaurar = nullptr;
    QLabel *lblServidorRestaurar = nullptr;
    QLabel *lblCaminhoRestaurar = nullptr;
    QPushButton *btnIniciarCopia = nullptr;
    QPushButton *btnIniciarRestauracao = nullptr;
    QPushButton *btnRetornar = nullptr;
    QPushButton *btnConfigurarBackup = nullptr;
    QStandardItemModel *cdsCopiar = nullptr;
    QStandardItemModel *cdsRestaurar = nullptr;

private:
    void MontarPaginaCopiar();
    void MontarPaginaRestaurar();
    void LinhaCopiaAlterada();
    void LinhaRestauracaoAlterada();
    // The restore rows of the field's archive; AvisarInvalido: an archive that is not valid
    // is told (not while the user types: a folder on the way to the archive is no error).
    void MontarLinhasRestauracao(bool AvisarInvalido);
    void AtualizarConfigurar();
    void Avisar(const QString &Texto, QWidget *Foco = nullptr);
    bool Perguntar(const QString &Texto, bool Alerta = false);
    // The archive reads back whole with the files its list gives (in the progress).
    bool ArquivoIntegro(const IArquivoBCKPtr &Arquivo);
    // Remembers in backup.kvi the archive last used for the backup's copy or restore (the
    // other one is kept).
    static void LembrarArquivo(const IBackupSistemaPtr &Backup, const IArquivoBCKPtr &Copia,
                               const IArquivoBCKPtr &Restauracao);

    std::vector<IBackupSistemaPtr> FBackupsDisponiveis;
    QString FSistemaRestauracaoSelecionado;
    IInterfaceBackupPtr FInterface;
};
