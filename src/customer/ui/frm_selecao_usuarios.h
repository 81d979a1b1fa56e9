#pragma once
// The small window where the administrator picks which users go on into a new
// configuration of the customer data; at least one must be an administrator or the new
// trade-name user.

#include "shell/ui/form_padrao.h"

class QListWidget;

class TfrmSelecaoUsuarios : public TFormPadrao
{
    Q_OBJECT
public:
    // NomeFantasia: the entry that stands for the administrator to be created.
    explicit TfrmSelecaoUsuarios(const QString &NomeFantasia, QWidget *parent = nullptr);
    ~TfrmSelecaoUsuarios() override;

    QListWidget *chkUsuarios() const { return FUsuarios; }
    // "&Confirmar": accepts when the first fitting ticked entry exists, warns otherwise.
    void Confirmar();

private:
    QString FNomeFantasia;
    QListWidget *FUsuarios = nullptr;
};
