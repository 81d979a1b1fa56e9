#pragma once
// E-mail addresses: a plain one (address and display name) and a support contact (an
// address with the sector it answers for).

#include <QString>
#include <memory>

class IEnderecoEMail
{
public:
    virtual ~IEnderecoEMail() = default;
    virtual QString Endereco() const = 0;
    // Empty is kept as it is; any other text must pass EnderecoEMailValido (else
    // EEnderecoEMailInvalido) and is kept in lower case.
    virtual void SetEndereco(const QString &Valor) = 0;
    virtual QString Nome() const = 0;
    virtual void SetNome(const QString &Valor) = 0;
    // The text before the first "@", and after it.
    virtual QString Usuario() const = 0;
    virtual QString Dominio() const = 0;
};
using IEnderecoEMailPtr = std::shared_ptr<IEnderecoEMail>;

class IEnderecoEMailSuporte : public IEnderecoEMail
{
public:
    virtual QString Setor() const = 0;
};
using IEnderecoEMailSuportePtr = std::shared_ptr<IEnderecoEMailSuporte>;

class TEnderecoEMail : public IEnderecoEMail
{
public:
    TEnderecoEMail(const QString &Endereco, const QString &Nome);

    QString Endereco() const override { return FEndereco; }
    void SetEndereco(const QString &Valor) override;
    QString Nome() const override { return FNome; }
    void SetNome(const QString &Valor) override;
    QString Usuario() const override;
    QString Dominio() const override;

private:
    QString FEndereco;
    QString FNome;
};

class TEnderecoEMailSuporte : public IEnderecoEMailSuporte
{
public:
    TEnderecoEMailSuporte(const QString &Endereco, const QString &Nome, const QString &Setor);

    QString Setor() const override { return FSetor; }
    QString Endereco() const override { return FEnderecoEMail->Endereco(); }
    void SetEndereco(const QString &Valor) override { FEnderecoEMail->SetEndereco(Valor); }
    QString Nome() const override { return FEnderecoEMail->Nome(); }
    void SetNome(const QString &Valor) override { FEnderecoEMail->SetNome(Valor); }
    QString Usuario() const override { return FEnderecoEMail->Usuario(); }
    QString Dominio() const override { return FEnderecoEMail->Dominio(); }

private:
    IEnderecoEMailPtr FEnderecoEMail;
    QString FSetor;
};

// The address rule: one "@"; before it dot-separated parts of letters, digits and
// !#$%&'*+-/=?^_`{|}~ (at most 64 characters); after it at least two dot-separated labels of
// letters, digits and inner hyphens. Nothing that could end the address inside an SMTP
// command or a header (<, >, ",", ";", quotes, spaces, control characters) is ever valid.
bool EnderecoEMailValido(const QString &Endereco);
// Whether the text holds a control character (CR, LF, NUL, TAB...).
bool ContemControle(const QString &Texto);
