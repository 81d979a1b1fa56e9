#include "backup/ui/frm_configuracoes_backup.h"

#include "backup/unidade_rede.h"
#include "foundation/files/diretorio.h"
#include "foundation/ui/abrir_diretorio_dialogo.h"
#include "foundation/ui_hooks.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString SemBarrasIniciais(const QString &Texto)
{
    return Texto.startsWith(QLatin1String("\\\\")) ? Texto.mid(2) : Texto;
}

QGroupBox *Grupo(QWidget *Dono, const QString &Titulo, QWidget *Campo, QWidget *Botao = nullptr)
{
    auto *grupo = new QGroupBox(Titulo, Dono);
    auto *linha = new QHBoxLayout(grupo);
    linha->addWidget(Campo, 1);
    if (Botao)
        linha->addWidget(Botao);
    return grupo;
}

} // namespace

bool CaminhoLogicoAceito(const QString &Servidor, const QString &CaminhoLogico)
{
    if (UnidadeRede(CaminhoLogico))
        return true;
    // A name that only begins like the server's ("\\SRV01X" for SRV01) is another server.
    const QString prefixo = QStringLiteral("\\\\") + SemBarrasIniciais(Servidor);
    return CaminhoLogico.startsWith(prefixo) &&
           (CaminhoLogico.size() == prefixo.size() || CaminhoLogico[prefixo.size()] == u'\\');
}

TfrmConfiguracoesBackup::TfrmConfiguracoesBackup(QWidget *AOwner, TArquivoConfiguracaoBackup &Configuracao)
    : TFormPadrao(AOwner), FConfiguracao(Configuracao)
{
    setWindowTitle(QStringLiteral("KVTrivenor - Caminho Arquivo Backup (Servidor)"));
    cmbServidor = new QComboBox(this);
    cmbServidor->setObjectName(QStringLiteral("cmbServidor"));
    cmbServidor->setEditable(true);
    edtCaminhoLogico = new QLineEdit(this);
    edtCaminhoLogico->setObjectName(QStringLiteral("edtCaminhoLogico"));
    btnProcurar = new QPushButton(QStringLiteral("..."), this);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    btnProcurar->setFixedWidth(30);
    edtCaminhoFisico = new QLineEdit(this);
    edtCaminhoFisico->setObjectName(QStringLiteral("edtCaminhoFisico"));
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    btnRetornar->setObjectName(QStringLiteral("btnRetornar"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grupo(this, QStringLiteral("Servidor"), cmbServidor));
    layout->addWidget(Grupo(this, QStringLiteral("Caminho Lógico do Backup (Rede)"), edtCaminhoLogico, btnProcurar));
    layout->addWidget(Grupo(this, QStringLiteral("Caminho Físico do Backup (Servidor)"), edtCaminhoFisico));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnRetornar);
    layout->addLayout(botoes);
    setFixedSize(460, 250);

    connect(cmbServidor, &QComboBox::currentTextChanged, this, [this] { cmbServidorChange(); });
    connect(btnProcurar, &QPushButton::clicked, this, [this] { btnProcurarClick(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnRetornar, &QPushButton::clicked, this, &QDialog::reject);

    for (const IConfiguracaoServidorBackupPtr &servidor : FConfiguracao.Servidores())
        if (cmbServidor->findText(servidor->Nome(), Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
            cmbServidor->addItem(servidor->Nome());
    if (cmbServidor->count() > 0) {
        cmbServidor->setCurrentIndex(0);
        cmbServidorChange();
        edtCaminhoLogico->setFocus();
    }
}

QString TfrmConfiguracoesBackup::NomeServidor() const { return SemBarrasIniciais(cmbServidor->currentText()); }

void TfrmConfiguracoesBackup::SelecionarServidor(const QString &Nome)
{
    int indice = cmbServidor->findText(Nome, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (indice < 0) {
        cmbServidor->addItem(Nome);
        indice = cmbServidor->count() - 1;
    }
    cmbServidor->setCurrentIndex(indice);
    cmbServidorChange();
    edtCaminhoLogico->setFocus();
}

void TfrmConfiguracoesBackup::cmbServidorChange()
{
    if (const IConfiguracaoServidorBackupPtr servidor = FConfiguracao.Servidores().PorNome(NomeServidor())) {
        edtCaminhoLogico->setText(TextoCaminhoRemoto(servidor));
        edtCaminhoFisico->setText(servidor->CaminhoLocal());
    }
}

void TfrmConfiguracoesBackup::btnProcurarClick()
{
    QString inicial = edtCaminhoLogico->text();
    if (!TDiretorio(CaminhoAcessivel(inicial)).Existe())
        inicial = QStringLiteral("\\\\") + NomeServidor();
    TAbrirDiretorio dialogo(std::make_shared<TDiretorio>(CaminhoAcessivel(inicial)), QStringLiteral("Selecionar Diretório"));
    const IDiretorioPtr escolhido = dialogo.Executar();
    edtCaminhoLogico->setText(escolhido ? escolhido->Caminho() : QString());
}

void TfrmConfiguracoesBackup::btnConfirmarClick()
{
    if (!CaminhoLogicoAceito(NomeServidor(), edtCaminhoLogico->text())) {
        ui_hooks::MostrarCaixaMensagem(
            QStringLiteral("\"Prezado Cliente\"\r\rO caminho lógico informado não corresponde a um diretório no servidor "
                           "informado ou a um diretório em uma unidade de rede!"),
            QString(), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
        edtCaminhoLogico->selectAll();
        edtCaminhoLogico->setFocus();
        return;
    }
    FConfiguracao.Servidores().Adicionar(NomeServidor(), std::make_shared<TDiretorio>(edtCaminhoLogico->text()),
                                         edtCaminhoFisico->text(), true);
    accept();
}

bool TfrmConfiguracoesBackup::TeclaPressionada(QKeyEvent *Evento)
{
    if (Evento->key() == Qt::Key_Escape && Evento->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    return TFormPadrao::TeclaPressionada(Evento);
}
