#pragma once
// How a hub user's password is kept: never the password itself but a salted
// PBKDF2-HMAC-SHA256 digest in one text, "pbkdf2-sha256$<iterations>$<salt>$<digest>"
// (salt and digest in base 64). The empty text means "no password".

#include <QString>

namespace senha_usuario {

// The fewest iterations a digest may have before the next successful login makes it again;
// new digests have this many.
inline constexpr int kIteracoesMinimas = 600000;

// Iterations of new digests: kIteracoesMinimas. The tests lower it with
// DefinirIteracoesParaTestes to stay fast; the program itself never calls that.
int IteracoesNovas();
void DefinirIteracoesParaTestes(int Iteracoes);

// The stored form of a password as typed; empty stays empty.
QString Gerar(const QString &Senha);
// Whether the text is a well-formed stored form.
bool Armazenada(const QString &Texto);
// The stored form of a value that is either already stored or a password in the clear
// (older files, the import): a stored form is kept, anything else is hashed.
QString Normalizar(const QString &Texto);
// Whether Senha matches the stored form; the digests are compared in constant time.
// An empty stored form matches only the empty password.
bool Confere(const QString &Armazenada, const QString &Senha);
// Whether a stored form is weaker than new ones (fewer iterations than IteracoesNovas(), or
// an older form) and should be made again from the password just confirmed. The empty
// form (no password) never is.
bool Refazer(const QString &Armazenada);

} // namespace senha_usuario
