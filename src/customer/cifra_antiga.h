#pragma once
// The cipher of the older configuration's user file, needed only to read the passwords
// it kept. Each character's decimal code has its digits exchanged and is shifted by a
// fixed offset.

#include <QString>

namespace cifra_antiga {

inline constexpr int kDeslocamento = 37;

QString Cifrar(const QString &Texto);
QString Decifrar(const QString &Texto);

} // namespace cifra_antiga
