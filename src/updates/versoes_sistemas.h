#pragma once
// The versions the software house publishes for the suite's systems (a data packet with
// Plataforma, Codigo, Versao, VersaoSistema and DataExe per record), matched with the
// systems installed here.

#include "foundation/files/versao_executavel.h"
#include "systems/listas_sistemas.h"
#include "systems/sistema_local.h"

#include <QDate>
#include <vector>

class TPacoteDados;

struct TVersaoSistema
{
    ISistemaLocalPtr Sistema;
    TVersaoExecutavel Versao;    // the published version
    QString DescricaoVersao;     // the published version as shown ("5.13/2020")
    QDate DataVersao;            // the published edition date; invalid when unreadable
    bool Atualizado = false;     // the installed copy is current
    QString Sha256;              // the installer's published SHA-256 (optional "Sha256" field)
};
using TVersoesSistemas = std::vector<TVersaoSistema>;

// The version text of a record: "Versao" up to its first "/", or "VersaoSistema" when that
// is not empty.
TVersaoExecutavel VersaoPublicada(const QString &Versao, const QString &VersaoSistema);

// Whether the installed copy is current: a version of 0.0.0.0 with a file not older than
// the edition date, or a version not below the published one.
bool SistemaAtualizado(const TVersaoExecutavel &Instalada, const QDateTime &DataArquivo,
                       const TVersaoExecutavel &Publicada, const QDate &DataVersao);

// The records of the packet that name an installed system of Instalados (by code and
// platform), passing over those not installed and those neither added automatically nor
// in Contratados (may be nothing).
TVersoesSistemas LerVersoesSistemas(const TPacoteDados &Pacote, const std::vector<ISistemaLocalPtr> &Instalados,
                                    const TSistemasPtr &Contratados);
