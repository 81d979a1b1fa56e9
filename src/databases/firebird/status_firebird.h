#pragma once
// Turns the client library's status vector into an EFirebird.

#include "databases/firebird/erro_firebird.h"

#include <ibase.h>

bool StatusComErro(const ISC_STATUS *Status);
EFirebird ErroDoStatus(const ISC_STATUS *Status);
// Raises EFirebird when the status carries an error.
void VerificarStatus(const ISC_STATUS *Status);
