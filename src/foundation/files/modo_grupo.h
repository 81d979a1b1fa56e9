#pragma once
// The data folder is shared by the hub's group and by nobody else: the files the hub
// writes there hold passwords (settings, network configuration, users, catalogue), so each
// writer gives them read and write to the owner and the group and nothing to others,
// whatever the umask of the process that writes them.

#include <QFileDevice>
#include <QString>

// 0660, or 0770 for a program that must run.
QFileDevice::Permissions PermissoesGrupo(bool Executavel = false);

// Sets the permissions on an open file before it reaches its place (a QSaveFile's
// temporary file included), so it is never readable by others on the way.
bool DarPermissoesGrupo(QFileDevice &Arquivo, bool Executavel = false);
bool DarPermissoesGrupo(const QString &Caminho, bool Executavel = false);

// Takes read, write and run from "others" on a file of DiretorioDadosAplicacao that has any
// of them, when this user may change it (its owner or the superuser); the other bits stay,
// and files elsewhere (a user's own backup or document) are left as they are. Files written
// before the hub kept them to its group are closed this way when it next reads them.
void FecharArquivoDados(const QString &Caminho);
