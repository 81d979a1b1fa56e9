#pragma once
// Whether a file is one of our containers through its whole layout: header, every entry
// and chunk, every block length, the end of the list and the stamp where one belongs.
// Nothing is inflated: only the lengths are followed, so a large archive is checked in
// one pass over the file. A file that merely ends like a container (four zero bytes, as
// many database files do) is not one.

#include <QIODevice>
#include <QString>

namespace arquivo_bck {

struct TEstruturaContainer
{
    bool Valida = false;
    int Entradas = 0;  // entries met (the file-list entry included)
    QString Motivo;    // why it is not a container, in Portuguese; empty when it is
};

// Walks the container that starts at the device's current position (random access
// needed); the position is put back afterwards. Needs every length within the file and
// the end of the list exactly where the stamp (or the file) ends; the first volume of a
// multi-volume set ends with its continuation entry instead. An archive worth keeping
// also holds at least one entry (ArquivoComEntradas).
TEstruturaContainer LerEstruturaContainer(QIODevice &Dispositivo);
TEstruturaContainer LerEstruturaContainer(const QString &Caminho);

// A sound container with at least one entry: a file of ours that holds something.
bool ArquivoComEntradas(const QString &Caminho);

} // namespace arquivo_bck
