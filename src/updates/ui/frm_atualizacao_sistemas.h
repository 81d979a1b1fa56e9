#pragma once
// "KVTrivenor - Atualização de Sistemas": the installed systems with their published
// version, the outdated ones checked; "&Instalar" downloads and installs the checked ones.

#include "shell/ui/form_padrao.h"
#include "updates/atualizacao_sistemas.h"

#include <memory>

class QPushButton;
class QStandardItemModel;
class TGradeSelecao;

class TfrmAtualizacaoSistemas : public TFormPadrao
{
    Q_OBJECT
public:
    // Creating the manager reads the published versions: a failure reaches the caller.
    TfrmAtualizacaoSistemas(QWidget *Owner, const std::vector<ISistemaPtr> &SistemasInstalados,
                            TAtualizacaoSistemas::TOrigens Origens, TInterfaceInstalacao Interface = {});
    ~TfrmAtualizacaoSistemas() override;

    void Instalar();
    void PreencherGrade();

    // For tests and screenshots.
    TGradeSelecao *Grade() const { return FGrade; }
    QStandardItemModel *Dados() const { return FDados; }
    QPushButton *BotaoInstalar() const { return FInstalar; }
    const std::vector<ISistemaLocalPtr> &Sistemas() const { return FSistemas; }
    TAtualizacaoSistemas &Atualizacao() { return *FAtualizacao; }

private:
    std::vector<ISistemaLocalPtr> FSistemas; // the system of each row
    std::unique_ptr<TAtualizacaoSistemas> FAtualizacao;
    TInterfaceInstalacao FInterface;
    TGradeSelecao *FGrade = nullptr;
    QStandardItemModel *FDados = nullptr;
    QPushButton *FInstalar = nullptr;
    QPushButton *FRetornar = nullptr;
};
