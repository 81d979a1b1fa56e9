#pragma once
// The small window in which the user says to which additional point of a backup an
// archive entry that could not be identified belongs.

#include "shell/ui/form_padrao.h"

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

struct TLinhaPontoAdicional
{
    QString Rotulo;
    QString Servidor;
    int Porta = 0;
    QString Caminho;
    int Indice = 0; // position of the point in the backup's PontosAdicionais
};

class TfrmSelecaoPontoAdicional : public TFormPadrao
{
    Q_OBJECT
public:
    TfrmSelecaoPontoAdicional(QWidget *AOwner, std::vector<TLinhaPontoAdicional> Pontos);

    // The current point row (the first whose label equals the list's text).
    const TLinhaPontoAdicional *PontoAtual() const;
    void cmbBancoDadosChange();

    QComboBox *cmbBancoDados = nullptr;
    QLabel *lblServidor = nullptr;
    QLabel *lblPorta = nullptr;
    QLabel *lblCaminho = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnRetornar = nullptr;

private:
    std::vector<TLinhaPontoAdicional> FPontos;
    int FAtual = -1;
};
