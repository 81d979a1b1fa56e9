#include "backup/ui/frm_selecao_ponto_adicional.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *Grupo(QWidget *Dono, QBoxLayout *Layout, const QString &Titulo, const QString &Nome)
{
    auto *grupo = new QGroupBox(Titulo, Dono);
    auto *valor = new QLabel(grupo);
    valor->setObjectName(Nome);
    valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QHBoxLayout(grupo))->addWidget(valor);
    Layout->addWidget(grupo);
    return valor;
}

} // namespace

TfrmSelecaoPontoAdicional::TfrmSelecaoPontoAdicional(QWidget *AOwner, std::vector<TLinhaPontoAdicional> Pontos)
    : TFormPadrao(AOwner), FPontos(std::move(Pontos))
{
    setWindowTitle(QStringLiteral("Seleção - Ponto Adicional"));
    auto *layout = new QVBoxLayout(this);
    auto *grupoBanco = new QGroupBox(QStringLiteral("Banco de Dados"), this);
    cmbBancoDados = new QComboBox(grupoBanco);
    cmbBancoDados->setObjectName(QStringLiteral("cmbBancoDados"));
    (new QHBoxLayout(grupoBanco))->addWidget(cmbBancoDados);
    layout->addWidget(grupoBanco);
    auto *linha = new QHBoxLayout;
    layout->addLayout(linha);
    lblServidor = Grupo(this, linha, QStringLiteral("Servidor"), QStringLiteral("lblServidor"));
    lblPorta = Grupo(this, linha, QStringLiteral("Porta"), QStringLiteral("lblPorta"));
    lblCaminho = Grupo(this, layout, QStringLiteral("Caminho"), QStringLiteral("lblCaminho"));
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    btnRetornar->setObjectName(QStringLiteral("btnRetornar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnRetornar);
    layout->addLayout(botoes);
    setFixedSize(420, 260);

    for (const TLinhaPontoAdicional &p : FPontos)
        cmbBancoDados->addItem(p.Rotulo);
    connect(cmbBancoDados, &QComboBox::currentIndexChanged, this, [this] { cmbBancoDadosChange(); });
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnRetornar, &QPushButton::clicked, this, &QDialog::reject);
    cmbBancoDados->setCurrentIndex(FPontos.empty() ? -1 : 0);
    cmbBancoDadosChange();
}

const TLinhaPontoAdicional *TfrmSelecaoPontoAdicional::PontoAtual() const
{
    return FAtual >= 0 && FAtual < static_cast<int>(FPontos.size()) ? &FPontos[static_cast<size_t>(FAtual)] : nullptr;
}

void TfrmSelecaoPontoAdicional::cmbBancoDadosChange()
{
    for (size_t i = 0; i < FPontos.size(); ++i)
        if (FPontos[i].Rotulo == cmbBancoDados->currentText()) {
            FAtual = static_cast<int>(i);
            break;
        }
    const TLinhaPontoAdicional *p = PontoAtual();
    lblServidor->setText(p ? p->Servidor : QString());
    lblPorta->setText(p ? QString::number(p->Porta) : QString());
    lblCaminho->setText(p ? p->Caminho : QString());
    btnConfirmar->setEnabled(p != nullptr);
}
