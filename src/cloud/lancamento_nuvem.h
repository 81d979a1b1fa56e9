#pragma once
// Opening a cloud system through a configuration: the password (given, stored or asked),
// the remote-desktop file of this launch, the client, and the file removed once read.

#include "systems/configuracao_nuvem.h"

#include <QString>

// How long the file stays for the client to read it.
inline constexpr int kEsperaLeituraArquivoMs = 2000;

// The values the file is written with (A with the customer code for the code-8 system).
struct TValoresDesktopRemoto;
TValoresDesktopRemoto ValoresDesktopRemoto(const IConfiguracaoNuvem &Configuracao);

// Writes the file into Pasta (DiretorioTemporario when empty) without launching; returns
// its path. Raises EValorDesktopRemotoInvalido or EInOutError.
QString GravarArquivoConfiguracao(const IConfiguracaoNuvem &Configuracao, const QString &Pasta = QString());

// The launch. A typed password (or one read from an older file) is stored first; without
// a password or user the question is asked, and a cancelled question launches nothing.
// Failures of the store, the file or the client are logged and raised.
void LancarConfiguracaoNuvem(const IConfiguracaoNuvem &Configuracao);
