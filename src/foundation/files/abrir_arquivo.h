#pragma once

#include "foundation/files/arquivo.h"

// The user's choice of a file to open.
class IAbrirArquivo
{
public:
    virtual ~IAbrirArquivo() = default;
    // "Description|mask;mask|Description|mask": pairs separated by vertical bars.
    virtual QString Filtro() const = 0;
    virtual void SetFiltro(const QString &Filtro) = 0;
    // The chosen file, or nothing when the user cancels.
    virtual IArquivoDiscoPtr Executar() = 0;
};
using IAbrirArquivoPtr = std::shared_ptr<IAbrirArquivo>;
