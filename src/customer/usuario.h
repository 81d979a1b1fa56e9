#pragma once
// A user of the hub (independent of the databases' users): name, password, validity,
// daily hours, permissions per system, theme and bill flag.

#include "customer/permissao_sistema.h"
#include "themes/tema.h"

#include <QDate>
#include <QTime>

class IUsuario : public virtual IObjetoListavel
{
public:
    virtual QString Nome() const = 0;
    // The stored form of the password (senha_usuario.h), never the password itself.
    virtual QString Senha() const = 0;
    virtual bool Administrador() const = 0;
    virtual QDate DataVencimento() const = 0;
    virtual QTime HoraInicial() const = 0;
    virtual QTime HoraFinal() const = 0;
    virtual TPermissoesSistemasPtr PermissoesSistemas() const = 0;
    virtual ITemaPtr Tema() const = 0;
    virtual bool ImprimeBoleto() const = 0;
    // A password as typed; the empty text removes the password.
    virtual void SetSenha(const QString &Senha) = 0;
    // Takes a stored form as it is (a password copied from another user); a text that is
    // not a stored form is a password in the clear and is hashed.
    virtual void SetSenhaArmazenada(const QString &Senha) = 0;
    virtual void SetAdministrador(bool Administrador) = 0;
    virtual void SetDataVencimento(const QDate &Data) = 0;
    virtual void SetHoraInicial(const QTime &Hora) = 0;
    virtual void SetHoraFinal(const QTime &Hora) = 0;
    virtual void SetTema(const ITemaPtr &Tema) = 0;
    virtual void SetImprimeBoleto(bool ImprimeBoleto) = 0;
    virtual bool ChecarSenha(const QString &Senha) const = 0;
    // Refuses only a system whose entry is psNaoPermitido.
    virtual bool SistemaPermitido(const ISistema &Sistema) const = 0;
};
using IUsuarioPtr = std::shared_ptr<IUsuario>;

class TUsuario : public virtual IUsuario
{
public:
    // Senha: a password in the clear or a stored form (see SetSenhaArmazenada). The
    // name keeps only a to z turned to capitals. The permission list starts with one
    // psDesconhecido entry per Windows or cloud system, then takes Permissoes; the theme
    // is the one of id 0.
    TUsuario(const QString &Nome, const QString &Senha, bool Administrador, const QDate &DataVencimento,
             const QTime &HoraInicial, const QTime &HoraFinal, const TPermissoesSistemas *Permissoes,
             bool ImprimeBoleto);

    QString Chave() const override { return FNome; }
    // Copies everything but the name; the password's stored form is copied.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString Nome() const override { return FNome; }
    QString Senha() const override { return FSenha; }
    bool Administrador() const override { return FAdministrador; }
    QDate DataVencimento() const override { return FDataVencimento; }
    QTime HoraInicial() const override { return FHoraInicial; }
    QTime HoraFinal() const override { return FHoraFinal; }
    TPermissoesSistemasPtr PermissoesSistemas() const override { return FPermissoesSistemas; }
    ITemaPtr Tema() const override { return FTema; }
    bool ImprimeBoleto() const override { return FImprimeBoleto; }
    void SetSenha(const QString &Senha) override;
    void SetSenhaArmazenada(const QString &Senha) override;
    void SetAdministrador(bool Administrador) override { FAdministrador = Administrador; }
    void SetDataVencimento(const QDate &Data) override { FDataVencimento = Data; }
    void SetHoraInicial(const QTime &Hora) override { FHoraInicial = Hora; }
    void SetHoraFinal(const QTime &Hora) override { FHoraFinal = Hora; }
    void SetTema(const ITemaPtr &Tema) override { FTema = Tema; }
    void SetImprimeBoleto(bool ImprimeBoleto) override { FImprimeBoleto = ImprimeBoleto; }
    bool ChecarSenha(const QString &Senha) const override;
    bool SistemaPermitido(const ISistema &Sistema) const override;

    static QString Cifrar(const QString &Texto);
    static QString Decifrar(const QString &Texto);
    // Only the letters a to z become capitals; accented letters stay as they are.
    static QString MaiusculasAZ(const QString &Texto);
    static QString MinusculasAZ(const QString &Texto);

private:
    QString FNome;
    QString FSenha;
    bool FAdministrador = false;
    QDate FDataVencimento;
    QTime FHoraInicial;
    QTime FHoraFinal;
    TPermissoesSistemasPtr FPermissoesSistemas;
    ITemaPtr FTema;
    bool FImprimeBoleto = false;
};
