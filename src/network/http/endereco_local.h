#pragma once
// Whether an address names this machine: the loopback addresses (127.0.0.0/8, ::1) and
// "localhost". Only such a server may be spoken to without https (the stand-in site of the
// tests and the demo); a name that merely starts like one ("127.example.com") is not local.

#include <QString>

class QUrl;

// Host as QUrl::host() gives it (lower case, IPv6 without brackets).
bool HostLocal(const QString &Host);
bool EnderecoLocal(const QUrl &Url);
