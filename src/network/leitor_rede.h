#pragma once
// Reading the document of rede.kvi into a new configuration. The reader never touches the
// configuration in use: the caller swaps it in only when the whole document was read.

#include "network/configuracao_rede.h"

#include <QDomDocument>
#include <functional>

// Whether the hub runs inside the software house's network, asked with the document's
// own address of that network (read first, as the entry filter needs it).
using TRedeInterna = std::function<bool(const QString &IPRedeInterna)>;

// The entry filter: "ambos" always, "interno" only inside, "externo" only outside, any
// other use never.
bool EntradaAceita(TUsoEndereco Uso, bool Interna);

// Atual gives what a missing element keeps (addresses, the online-support bounds); the
// lists are built anew. The inside/outside question is asked at most once, and only when
// an entry needs it. Raises EDocumentoRedeInvalido when the root "rede" is missing.
TConfiguracaoRede LerConfiguracaoRede(const QDomDocument &Documento, const TConfiguracaoRede &Atual,
                                      const TRedeInterna &RedeInterna);

#include "foundation/errors.h"
KV_DECLARE_EXCEPTION(EDocumentoRedeInvalido, Exception)
