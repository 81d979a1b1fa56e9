#pragma once
// The software house's site, portal and web service are reached over https only: their
// answers decide what is downloaded and run. A server on this machine (the stand-in site
// of the tests and the demo) is the one exception.

#include <QString>

// Whether Host is this machine's loopback: "localhost", or an address that parses as one
// in 127.0.0.0/8 or ::1. The text is parsed, never compared by prefix, so
// "127.exemplo.com" is a remote host.
bool HostLoopback(const QString &Host);

// Whether Url is https, or http to a loopback host.
bool EnderecoPublicadoSeguro(const QString &Url);

// Raises EEnderecoRecusado with a message for the user, and logs the refusal, when Url is
// neither empty nor EnderecoPublicadoSeguro. Descricao names the address ("site de atualizações").
void ExigirEnderecoPublicadoSeguro(const QString &Url, const QString &Descricao);
