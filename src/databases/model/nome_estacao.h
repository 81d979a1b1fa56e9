#pragma once
// The workstation name of an attachment, found by a reverse lookup of its address.
//
// The lookup runs on a worker thread and is waited for at most EsperaNomeEstacao: the
// maintenance window lists the users on the interface thread, and a resolver that does not
// answer must not freeze it. A late answer is kept for the next listing; a hung lookup is
// never started twice for one address.

#include <QString>
#include <chrono>
#include <functional>

inline constexpr std::chrono::milliseconds EsperaNomeEstacao{500};

// The host name of the address (IPv4, or IPv6; a ":port" or "/port" suffix as Firebird
// reports it is ignored). Empty when the lookup finds nothing or takes too long, except for
// 127.0.0.1, which gives "localhost".
QString NomeEstacao(const QString &EnderecoIP);

// Resolves one bare address, blocking; empty when nothing is found.
using TResolvedorNomes = std::function<QString(const QString &Endereco)>;
// Replaces the system's resolver (tests); nothing restores it. Forgets the cached names.
void DefinirResolvedorNomes(TResolvedorNomes Resolvedor);
