#pragma once
// The files the hub keeps for itself in its data folder. Whatever takes a file name from
// outside (the published update list, a download, an archive extracted into the data
// folder) must never write one of them: a tampered list could otherwise replace the
// users, the customer record, the settings or the cloud credentials.

#include <QString>
#include <QStringList>

// The names, as the hub writes them (compared without regard to letter case).
const QStringList &ArquivosProtegidos();

// Whether Nome (a plain file name) is a protected file or a working copy of one beside it
// ("usuarios.kvi.novo", "credenciais_nuvem.dat.novo").
bool ArquivoProtegido(const QString &Nome);

// Whether Caminho is a protected file (ArquivoProtegido) directly in the hub's data
// folder (DiretorioDadosAplicacao): where an archive's entry may not be extracted.
bool DestinoProtegido(const QString &Caminho);
