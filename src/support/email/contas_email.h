#pragma once
// Which SMTP account and FTP server of the network configuration a sending uses: the first
// usable one of each. Without one, a clear message says so before anything is sent.

#include "network/configuracao_rede.h"

#include <optional>

// The first SMTP account with a server and a user name (the user name is the sender's address).
std::optional<TDadosServidorSMTP> ContaSMTPUsavel(const TConfiguracaoRede &Configuracao);
// The first FTP server with a host.
std::optional<TDadosServidorFTP> ServidorFTPUsavel(const TConfiguracaoRede &Configuracao);

// The same, or EFalhaEMail with the Portuguese message for the missing account. The FTP
// server must use TLS: a backup archive never travels in the clear.
TDadosServidorSMTP ExigirContaSMTP(const TConfiguracaoRede &Configuracao);
TDadosServidorFTP ExigirServidorFTP(const TConfiguracaoRede &Configuracao);

// "Não foi possível efetuar a conexão com o servidor HOST\r devido ao seguinte problema: \r\rDETALHE"
QString MensagemFalhaConexao(const QString &Host, const QString &Detalhe);
