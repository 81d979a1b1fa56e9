#pragma once

#include "foundation/files/abrir_arquivo.h"

#include <QStringList>
#include <memory>

class QFileDialog;

// The file-open picker. Qt's own dialog (not the desktop's) so it looks and behaves the
// same everywhere, offscreen tests included. Masks ignore letter case.
class TAbrirArquivo : public IAbrirArquivo
{
public:
    TAbrirArquivo(const IDiretorioPtr &DiretorioInicial, const QString &Filtro);
    ~TAbrirArquivo() override;

    QString Filtro() const override { return FFiltro; }
    void SetFiltro(const QString &Filtro) override { FFiltro = Filtro; }
    IArquivoDiscoPtr Executar() override;

    // "Desc|*.a;*.b|Desc2|*.c" as Qt's name filters {"Desc (*.a *.b)", "Desc2 (*.c)"};
    // "*.*" becomes "*" (every name, as on Windows); an unpaired description is dropped.
    static QStringList FiltrosQt(const QString &Filtro);

private:
    std::unique_ptr<QFileDialog> FDialogo;
    QString FFiltro;
};
