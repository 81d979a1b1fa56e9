/*
 * Builds and runs the support e-mail window around one TEMail object. The constructor lays out the
 * fields, fills the recipient combo from the network configuration's support contacts and writes
 * the identification text. It routes the message's transfer through ExecutarNaJanelaProgresso, so
 * sending runs on the progress window's worker. Attachments live in FEMail, and the list widget is
 * rebuilt from it row for row, with the first FAnexosFixos rows kept unselected and never removed.
 * EnviarClick validates the reply address and the contact, copies the fields into FEMail, sends,
 * and turns each failure into a warning while the window stays open.
 */
#include "support/ui/frm_email.h"

#include "foundation/ui_hooks.h"
#include "foundation/ui/formatos_dialogo_arquivo.h"
#include "network/rede.h"
#include "network/ui/tdm_rede.h"
#include "shell/ui/trabalho_progresso.h"
#include "support/email/erros_email.h"
#include "support/email/lista_para.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>

namespace {

// Opening of every warning; the two \r make a blank line under the greeting.
const QString kPrezado = QStringLiteral("\"Prezado Cliente\"\r\r");

// The progress window's side of a sending, on the transfer's worker thread: steps, byte
// counts scaled to the gauge, and the stop asked by Cancel or by the window closing.
class TProgressoEnvioJanela : public IProgressoEnvio
{
public:
    TProgressoEnvioJanela(TTrabalhoProgresso::TLado &Lado, const std::atomic<bool> &Cancelado)
        : FLado(Lado), FCancelado(Cancelado)
    {
    }
    // Steps are numbered from 1: the first call raises FProcesso from 0.
    void AvancarProcesso() override { FLado.SetProcesso(++FProcesso); }
    bool Acompanhar(qint64 Feito, qint64 Total) override
    {
        // Writes only values that changed, sparing the gauge repeated updates from frequent byte
        // reports. Returning false asks the transfer to stop.
        const auto [posicao, maximo] = EscalaProgresso(Feito, Total);
        if (maximo > 0 && FLado.Max() != maximo)
            FLado.SetMax(maximo);
        if (posicao != FLado.Posicao())
            FLado.SetPosicao(posicao);
        return !FCancelado && !FLado.Interrompido();
    }

private:
    // Held by reference, so the adapter must not outlive the progress call that provides Lado and
    // the flag.
    TTrabalhoProgresso::TLado &FLado;
    const std::atomic<bool> &FCancelado;
    int FProcesso = 0;
};

} // namespace

TfrmEMail::TfrmEMail(QWidget *AOwner, int AnexosFixos, const TIdentificacaoEMail &Identificacao,
                     TOpcoesEnvioEMail Opcoes)
    : TFormPadrao(AOwner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FAnexosFixos(AnexosFixos), FIdentificacao(Identificacao)
{
    setObjectName(QStringLiteral("frmEMail"));
    setWindowTitle(QStringLiteral("KVTrivenor - Enviar e-mail para o Suporte Tecnológico"));
    // With no configuration given, the running one is taken. It is written back into Opcoes so
    // FEMail and the contact list below use the same one.
    FConfiguracao = Opcoes.Configuracao ? Opcoes.Configuracao : ConfiguracaoRede();
    Opcoes.Configuracao = FConfiguracao;
    // Every send's transfer is handed to this form's modal progress window.
    Opcoes.Executor = [this](int Processos, const std::function<void(IProgressoEnvio &)> &Transferencia) {
        ExecutarNaJanelaProgresso(Processos, Transferencia);
    };
    // Only the customer's code is fixed at creation; the reply address, recipient and subject are
    // set in EnviarClick.
    FEMail = std::make_shared<TEMail>(nullptr, nullptr, QString(), QStringList(), QStringList(), Identificacao.CodigoCliente);
    FEMail->SetOpcoes(std::move(Opcoes));

    auto *destino = new QGroupBox(QStringLiteral("Destino"), this);
    auto *form = new QFormLayout(destino);
    FRetorno = new QLineEdit(destino);
    FRetorno->setObjectName(QStringLiteral("edtRetorno"));
    FPara = new QComboBox(destino);
    FPara->setObjectName(QStringLiteral("cbxPara"));
    FAssunto = new QLineEdit(destino);
    FAssunto->setObjectName(QStringLiteral("edtAssunto"));
    form->addRow(QStringLiteral("Retorno:"), FRetorno);
    form->addRow(QStringLiteral("Para:"), FPara);
    form->addRow(QStringLiteral("Assunto:"), FAssunto);

    FTextoPadrao = new QPlainTextEdit(this);
    FTextoPadrao->setObjectName(QStringLiteral("mmoTextoPadrao"));
    FTextoPadrao->setReadOnly(true);
    FTextoPadrao->setFixedHeight(100);
    FObservacoes = new QPlainTextEdit(this);
    FObservacoes->setObjectName(QStringLiteral("mmoObservacoes"));

    auto *grupoAnexos = new QGroupBox(QStringLiteral("Anexos"), this);
    auto *layoutAnexos = new QHBoxLayout(grupoAnexos);
    FAnexos = new QListWidget(grupoAnexos);
    FAnexos->setObjectName(QStringLiteral("lstAnexos"));
    FAnexos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FAnexos->setFixedHeight(80);
    auto *botoesAnexo = new QVBoxLayout;
    FInserir = new QPushButton(QStringLiteral("&Inserir Anexo"), grupoAnexos);
    FExcluir = new QPushButton(QStringLiteral("E&xcluir Anexo"), grupoAnexos);
    botoesAnexo->addWidget(FInserir);
    botoesAnexo->addWidget(FExcluir);
    botoesAnexo->addStretch();
    layoutAnexos->addWidget(FAnexos);
    layoutAnexos->addLayout(botoesAnexo);

    FEnviar = new QPushButton(QStringLiteral("&Enviar"), this);
    FCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    // No button is auto-default, so Enter in a field does not press one.
    for (QPushButton *b : {FInserir, FExcluir, FEnviar, FCancelar})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(FEnviar);
    botoes->addWidget(FCancelar);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(destino);
    principal->addWidget(new QLabel(QStringLiteral("Texto Padrão:"), this));
    principal->addWidget(FTextoPadrao);
    principal->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    principal->addWidget(FObservacoes);
    principal->addWidget(grupoAnexos);
    principal->addLayout(botoes);

    connect(FInserir, &QPushButton::clicked, this, &TfrmEMail::InserirAnexoClick);
    connect(FExcluir, &QPushButton::clicked, this, &TfrmEMail::ExcluirAnexoClick);
    connect(FEnviar, &QPushButton::clicked, this, &TfrmEMail::EnviarClick);
    connect(FCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Every selection change clears the fixed rows again, so the user cannot keep them selected.
    connect(FAnexos, &QListWidget::itemSelectionChanged, this, &TfrmEMail::DesmarcarFixos);
    // Closing the list on an empty line or a sector header leaves nothing chosen.
    connect(FPara, QOverload<int>::of(&QComboBox::activated), this, [this](int Indice) {
        const QString linha = FPara->itemText(Indice);
        if (linha.isEmpty() || LinhaSetor(linha))
            FPara->setCurrentIndex(-1);
    });

    // Starting at -1 leaves no contact chosen until the user picks one.
    FPara->addItems(MontarListaPara(FConfiguracao ? FConfiguracao->EMailsSuporte : QVector<TDadosEMailSuporte>()));
    FPara->setCurrentIndex(-1);
    // Lines are joined with \n here and split on \n again in EnviarClick.
    FTextoPadrao->setPlainText(QStringList{QString(26, QLatin1Char(' ')) +
                                               QStringLiteral("E-mail enviado pelo Trivenor Kavelin Dizazuda Rezorodarido"),
                                           QString(), QStringLiteral("Código:       ") + Identificacao.CodigoCliente,
                                           QStringLiteral("Escritório:    ") + Identificacao.Escritorio,
                                           QStringLiteral("Usuário:       ") + Identificacao.Usuario}
                                   .join(QLatin1Char('\n')));
    resize(560, 520);
    setFixedSize(size());
}

TfrmEMail::~TfrmEMail() = default;

void TfrmEMail::showEvent(QShowEvent *Evento)
{
    TFormPadrao::showEvent(Evento);
    // Centred on the owner's top-level window each time it is shown. A window without a parent
    // keeps the position it was given.
    if (parentWidget()) {
        const QRect dono = parentWidget()->window()->frameGeometry();
        move(dono.center() - rect().center());
    }
    DesmarcarFixos();
}

void TfrmEMail::SetAssunto(const QString &Assunto) { FAssunto->setText(Assunto); }

void TfrmEMail::Avisar(const QString &Texto)
{
    ui_hooks::MostrarCaixaMensagem(Texto, QString(), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
}

void TfrmEMail::InserirAnexo(const QString &Caminho) { InserirAnexos({Caminho}); }

void TfrmEMail::InserirAnexos(const QStringList &Caminhos)
{
    // Each path is handled on its own: a missing one gets its own warning and the rest are still
    // attached. The list is rebuilt after each attachment.
    for (const QString &caminho : Caminhos) {
        if (QFileInfo(caminho).isFile()) {
            FEMail->Anexar(std::make_shared<TArquivoAnexo>(caminho));
            ReconstruirAnexos();
        } else
            Avisar(kPrezado + QStringLiteral("O arquivo \"") + caminho + QStringLiteral("\" não foi encontrado"));
    }
}

void TfrmEMail::ReconstruirAnexos()
{
    // Rows follow FEMail's order, so row i is attachment i, the correspondence ExcluirAnexoClick
    // relies on.
    FAnexos->clear();
    for (const IArquivoAnexoPtr &a : FEMail->Anexos())
        FAnexos->addItem(a->Nome());
}

void TfrmEMail::DesmarcarFixos()
{
    for (int i = 0; i < FAnexosFixos && i < FAnexos->count(); ++i)
        FAnexos->item(i)->setSelected(false);
}

void TfrmEMail::InserirAnexoClick()
{
    QFileDialog dialogo(this);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    UsarFormatosBrasileiros(dialogo);
    // ExistingFiles lets the user pick several files, all passed on to InserirAnexos.
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    dialogo.setNameFilter(QStringLiteral("Todos os arquivos (*)"));
    dialogo.setSizeGripEnabled(true);
    if (dialogo.exec() == QDialog::Accepted)
        InserirAnexos(dialogo.selectedFiles());
}

void TfrmEMail::ExcluirAnexoClick()
{
    // Walks from the end down to the first removable row, so taking an item does not shift rows
    // still to visit. For example, with 2 fixed and 5 rows, rows 4, 3 and 2 are checked and rows 0
    // and 1 never are.
    for (int i = FAnexos->count() - 1; i >= FAnexosFixos; --i) {
        // A row beyond FEMail's list is skipped instead of being read out of range.
        if (!FAnexos->item(i)->isSelected() || i >= FEMail->Anexos().size())
            continue;
        FEMail->Desanexar(FEMail->Anexos().at(i));
        delete FAnexos->takeItem(i);
    }
}

void TfrmEMail::ExecutarNaJanelaProgresso(int Processos, const std::function<void(IProgressoEnvio &)> &Transferencia)
{
    // The transfer runs on a worker; Cancel and the window closing stop it at its next
    // progress report (libcurl then aborts), so the wait for it stays short.
    auto cancelado = std::make_shared<std::atomic<bool>>(false);
    TTrabalhoProgresso::TOpcoes opcoes;
    opcoes.Processos = Processos;
    opcoes.Mensagem = QStringLiteral("Enviando e-mail. Aguarde...");
    opcoes.Cancelar = [cancelado] { *cancelado = true; };
    opcoes.Interromper = [cancelado] { *cancelado = true; };
    opcoes.LimiteInterrupcao = std::chrono::seconds(30);
    // The flag is shared by both callbacks and the worker. Transferencia is captured by reference,
    // so it must stay alive while the work runs.
    TTrabalhoProgresso::Executar(this, opcoes, [&Transferencia, cancelado](TTrabalhoProgresso::TLado &Lado) {
        TProgressoEnvioJanela adaptador(Lado, *cancelado);
        Transferencia(adaptador);
    });
}

void TfrmEMail::EnviarClick()
{
    IEnderecoEMailPtr retorno;
    try {
        // An invalid reply address raises EFalhaEMail; focus and selection return to the field so
        // it can be corrected.
        retorno = std::make_shared<TEnderecoEMail>(FRetorno->text(), FIdentificacao.Usuario);
    } catch (const EFalhaEMail &e) {
        Avisar(kPrezado + e.Message());
        FRetorno->setFocus();
        FRetorno->selectAll();
        return;
    }
    const QVector<TDadosEMailSuporte> contatos = FConfiguracao ? FConfiguracao->EMailsSuporte : QVector<TDadosEMailSuporte>();
    QStringList linhas;
    // The combo's lines are collected so ContatoSelecionado can map the chosen row back to a
    // contact, header and empty lines included.
    for (int i = 0; i < FPara->count(); ++i)
        linhas.append(FPara->itemText(i));
    IEnderecoEMailSuportePtr para;
    // When no contact comes back, para stays empty and is passed on as such.
    if (const auto contato = ContatoSelecionado(linhas, FPara->currentIndex(), contatos)) {
        try {
            para = std::make_shared<TEnderecoEMailSuporte>(contato->Endereco, contato->Nome, contato->Setor);
        } catch (const EFalhaEMail &) {
            Avisar(kPrezado + QStringLiteral("O e-mail do contato %1 na configuração de rede não é válido: %2\r"
                                             "Atualize a configuração de rede ou entre em contato com o suporte por telefone.")
                                  .arg(contato->Nome, contato->Endereco));
            return;
        }
    }
    FEMail->SetRetorno(retorno);
    FEMail->SetPara(para);
    // Filled through the references TEMail returns, one list element per line.
    FEMail->TextoPadrao() = FTextoPadrao->toPlainText().split(QLatin1Char('\n'));
    FEMail->Observacoes() = FObservacoes->toPlainText().split(QLatin1Char('\n'));
    FEMail->SetAssunto(FAssunto->text());
    try {
        // Handlers go from specific to general: a missing recipient moves focus to Para, a cancel
        // ends silently, and anything else is shown with its message.
        FEMail->Enviar();
    } catch (const EDestinatarioNaoInformado &e) {
        Avisar(kPrezado + e.Message());
        FPara->setFocus();
        return;
    } catch (const EAbort &) {
        // Cancelled on the progress window: the user stays here.
        return;
    } catch (const Exception &e) {
        Avisar(kPrezado + QStringLiteral("Ocorreu um erro ao enviar o e-mail com a seguinte mensagem: \r") + e.Message());
        return;
    }
    ui_hooks::MostrarCaixaMensagem(kPrezado + QStringLiteral("E-mail enviado com sucesso!"), QString(),
                                   ui_hooks::Icone::Informacao, ui_hooks::Botoes::Ok);
    // Only a completed send closes the window; every failure above returns with it still open.
    accept();
}
