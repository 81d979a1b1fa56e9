#pragma once
// The small masked window that asks the user name and password of a cloud launch that
// has none stored; nothing typed here is kept.

#include <QString>

class QWidget;

bool PerguntarSenhaNuvem(QWidget *Dono, const QString &Sistema, QString &Usuario, QString &Senha);
