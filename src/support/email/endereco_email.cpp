#include "support/email/endereco_email.h"

#include "support/email/erros_email.h"

#include <QList>

bool ContemControle(const QString &Texto)
{
    for (const QChar c : Texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

namespace {

// The characters of a plain local part besides letters and digits; no quoting, so nothing
// that could end the address in an SMTP command or a header (<, >, ",", space...).
bool CaractereLocal(QChar c)
{
    return c.isLetterOrNumber() || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

// Dot-separated parts, none empty: "a..b", ".a" and "a." are not addresses.
bool PartesValidas(const QString &Texto, bool (*caractereValido)(QChar), int MaximoParte)
{
    for (const QStringView parte : QStringView(Texto).split(QLatin1Char('.'))) {
        if (parte.isEmpty() || parte.size() > MaximoParte)
            return false;
        for (const QChar c : parte)
            if (!caractereValido(c))
                return false;
    }
    return true;
}

bool CaractereDominio(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('-'); }

} // namespace

bool EnderecoEMailValido(const QString &Endereco)
{
    const qsizetype arroba = Endereco.indexOf(QLatin1Char('@'));
    if (arroba <= 0 || arroba != Endereco.lastIndexOf(QLatin1Char('@')) || Endereco.size() > 254)
        return false;
    const QString local = Endereco.left(arroba);
    const QString dominio = Endereco.mid(arroba + 1);
    if (local.size() > 64 || !PartesValidas(local, CaractereLocal, 64))
        return false;
    if (!dominio.contains(QLatin1Char('.')) || !PartesValidas(dominio, CaractereDominio, 63))
        return false;
    for (const QStringView rotulo : QStringView(dominio).split(QLatin1Char('.')))
        if (rotulo.startsWith(QLatin1Char('-')) || rotulo.endsWith(QLatin1Char('-')))
            return false;
    return true;
}

TEnderecoEMail::TEnderecoEMail(const QString &Endereco, const QString &Nome)
{
    SetEndereco(Endereco);
    SetNome(Nome);
}

void TEnderecoEMail::SetEndereco(const QString &Valor)
{
    if (Valor.isEmpty()) {
        FEndereco.clear();
        return;
    }
    if (!EnderecoEMailValido(Valor))
        throw EEnderecoEMailInvalido(QStringLiteral("Endereço de email inválido: ") + Valor);
    FEndereco = Valor.toLower();
}

void TEnderecoEMail::SetNome(const QString &Valor)
{
    // A display name goes into a header: line breaks would start a header of their own.
    if (ContemControle(Valor))
        throw EEnderecoEMailInvalido(QStringLiteral("Nome inválido para o e-mail: ") + Valor.simplified());
    FNome = Valor;
}

QString TEnderecoEMail::Usuario() const { return FEndereco.section(QLatin1Char('@'), 0, 0); }

QString TEnderecoEMail::Dominio() const
{
    const qsizetype arroba = FEndereco.indexOf(QLatin1Char('@'));
    return arroba < 0 ? QString() : FEndereco.mid(arroba + 1);
}

TEnderecoEMailSuporte::TEnderecoEMailSuporte(const QString &Endereco, const QString &Nome, const QString &Setor)
    : FEnderecoEMail(std::make_shared<TEnderecoEMail>(Endereco, Nome)), FSetor(Setor)
{
}
