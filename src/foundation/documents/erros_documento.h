#pragma once

#include "foundation/errors.h"

// A document that is not well-formed XML, or is in an encoding the hub cannot read.
KV_DECLARE_EXCEPTION(EDocumentoXMLInvalido, Exception)
