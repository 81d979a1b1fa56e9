#include "foundation/ui/abrir_arquivo_dialogo.h"

#include "foundation/files/arquivo_disco.h"
#include "foundation/ui/formatos_dialogo_arquivo.h"

#include <QFileDialog>

TAbrirArquivo::TAbrirArquivo(const IDiretorioPtr &DiretorioInicial, const QString &Filtro)
    : // Without a parent: the picker belongs to this object, not to a window that could
      // delete it first; exec() makes it application-modal.
      FDialogo(std::make_unique<QFileDialog>()), FFiltro(Filtro)
{
    FDialogo->setOption(QFileDialog::DontUseNativeDialog);
    UsarFormatosBrasileiros(*FDialogo);
    // The dialog lists only the descriptions, as the Windows one does.
    FDialogo->setOption(QFileDialog::HideNameFilterDetails);
    FDialogo->setFileMode(QFileDialog::ExistingFile);
    FDialogo->setAcceptMode(QFileDialog::AcceptOpen);
    // Masks match as on Windows, without regard to letter case: "*.bck" lists "COPIA.BCK".
    FDialogo->setFilter(FDialogo->filter() & ~QDir::CaseSensitive);
    if (DiretorioInicial)
        FDialogo->setDirectory(DiretorioInicial->Caminho());
}

TAbrirArquivo::~TAbrirArquivo() = default;

QStringList TAbrirArquivo::FiltrosQt(const QString &Filtro)
{
    QStringList filtros;
    const QStringList partes = Filtro.split(u'|');
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QStringList mascaras;
        for (QString mascara : partes[i + 1].split(u';', Qt::SkipEmptyParts)) {
            mascara = mascara.trimmed();
            if (mascara == QStringLiteral("*.*"))
                mascara = QStringLiteral("*");
            if (!mascara.isEmpty())
                mascaras << mascara;
        }
        if (mascaras.isEmpty())
            mascaras << QStringLiteral("*");
        filtros << partes[i].trimmed() + QStringLiteral(" (") + mascaras.join(u' ') + QLatin1Char(')');
    }
    return filtros;
}

IArquivoDiscoPtr TAbrirArquivo::Executar()
{
    const QStringList filtros = FiltrosQt(FFiltro);
    FDialogo->setNameFilters(filtros.isEmpty() ? QStringList{QStringLiteral("(*)")} : filtros);
    if (FDialogo->exec() != QDialog::Accepted)
        return nullptr;
    const QStringList escolhidos = FDialogo->selectedFiles();
    if (escolhidos.isEmpty())
        return nullptr;
    return std::make_shared<TArquivoDisco>(escolhidos.first());
}
