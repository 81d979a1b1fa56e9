#pragma once
// The splash window that covers start-up until the main window is ready.

#include "shell/ui/form_padrao.h"

class TfrmSplash : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *AOwner = nullptr);
};
