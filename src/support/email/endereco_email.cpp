#include "support/email/endereco_email.h"

#include "support/email/erros_email.h"

bool ContemControle(const QString &Texto)
{
    for (const QChar c : Texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

bool EnderecoEMailValido(const QString &Endereco)
{
    const qsizetype arroba = Endereco.indexOf(QLatin1Char('@'));
    if (arroba < 0 || ContemControle(Endereco))
        return false;
    const qsizetype ponto = Endereco.indexOf(QLatin1Char('.'), arroba + 1);
    return ponto > arroba + 1;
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
