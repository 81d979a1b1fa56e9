#pragma once

#include "foundation/files/arquivo.h"

#include <memory>

class QFileDialog;

// The folder picker: only existing folders can be chosen.
class TAbrirDiretorio
{
public:
    TAbrirDiretorio(const IDiretorioPtr &DiretorioInicial, const QString &Titulo);
    ~TAbrirDiretorio();

    // The chosen folder, or nothing when the user cancels.
    IDiretorioPtr Executar();

private:
    QString FTitulo;
    IDiretorioPtr FDiretorioInicial;
    std::unique_ptr<QFileDialog> FDialogo;
};
