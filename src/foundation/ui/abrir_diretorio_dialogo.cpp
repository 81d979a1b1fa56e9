#include "foundation/ui/abrir_diretorio_dialogo.h"

#include "foundation/files/diretorio.h"
#include "foundation/ui/formatos_dialogo_arquivo.h"

#include <QFileDialog>

TAbrirDiretorio::TAbrirDiretorio(const IDiretorioPtr &DiretorioInicial, const QString &Titulo)
    : FTitulo(Titulo), FDiretorioInicial(DiretorioInicial),
      // Without a parent: the picker belongs to this object, not to a window that could
      // delete it first; exec() makes it application-modal.
      FDialogo(std::make_unique<QFileDialog>())
{
    FDialogo->setOption(QFileDialog::DontUseNativeDialog);
    UsarFormatosBrasileiros(*FDialogo);
    FDialogo->setOption(QFileDialog::ShowDirsOnly);
    FDialogo->setFileMode(QFileDialog::Directory); // refuses a folder that does not exist
    FDialogo->setAcceptMode(QFileDialog::AcceptOpen);
    FDialogo->setWindowTitle(FTitulo);
    if (FDiretorioInicial)
        FDialogo->setDirectory(FDiretorioInicial->Caminho());
}

TAbrirDiretorio::~TAbrirDiretorio() = default;

IDiretorioPtr TAbrirDiretorio::Executar()
{
    if (FDialogo->exec() != QDialog::Accepted)
        return nullptr;
    const QStringList escolhidos = FDialogo->selectedFiles();
    if (escolhidos.isEmpty())
        return nullptr;
    return std::make_shared<TDiretorio>(escolhidos.first());
}
