#pragma once
// Running a piece of a test as an ordinary user, so files made unreadable or unwritable
// by their permissions really are so (CI runs as the superuser, who ignores them).

#include <QString>
#include <functional>

// Runs Passo in a child process as user and group "nobody" when this process is the
// superuser, otherwise here; returns its result (0 for success by convention), or -1
// when the child could not run. The child only touches files: it reports by its result.
int RodarComoUsuarioComum(const std::function<int()> &Passo);

// Lets an ordinary user reach and change everything below Pasta (folders and files), the
// folders above it included for reaching.
void AbrirParaUsuarioComum(const QString &Pasta);

// Whether an ordinary user outside the file's group may open Caminho for reading. Every
// folder above it is made passable first, so only the file's own bits decide.
bool UsuarioComumLe(const QString &Caminho);

// Whether the system account Conta can read Arquivo (through its folders), asked as that
// account with runuser.
bool ContaLe(const QString &Conta, const QString &Arquivo);
