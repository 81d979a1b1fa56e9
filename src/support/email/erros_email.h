#pragma once
// Failures of the support e-mail. Each carries the Portuguese message the window shows.

#include "foundation/errors.h"

// A general failure while sending (server text, unreadable attachment, no account...).
KV_DECLARE_EXCEPTION(EFalhaEMail, Exception)
KV_DECLARE_EXCEPTION(EEnderecoEMailInvalido, EFalhaEMail)
KV_DECLARE_EXCEPTION(EFalhaConexao, EFalhaEMail)
KV_DECLARE_EXCEPTION(EDestinatarioNaoInformado, EFalhaEMail)
KV_DECLARE_EXCEPTION(EDestinatarioInvalido, EFalhaEMail)
KV_DECLARE_EXCEPTION(EDestinatarioRejeitado, EFalhaEMail)
KV_DECLARE_EXCEPTION(ERemetenteInvalido, EFalhaEMail)
