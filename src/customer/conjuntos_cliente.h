#pragma once
// The two one-row datasets the windows show: the customer (code, legal name, working
// date) and the logged-in user's name. Plain model objects that signal each change.

#include <QDate>
#include <QObject>
#include <QString>

class TCliente;

class TConjuntoCliente : public QObject
{
    Q_OBJECT
public:
    bool PossuiRegistro() const { return FPossuiRegistro; }
    int32_t CD_CLIENTE() const { return FCodigo; }
    QString DS_CLIENTE() const { return FRazaoSocial; }
    // Null while cleared.
    QDate DT_DATA() const { return FData; }
    // The code with at least four digits, " - " and the legal name.
    QString DS_CLIENTECOMPLETA() const;

    // Copies code and legal name; the first time the row also gets today's date.
    void AtualizarDadosCliente(int32_t Codigo, const QString &RazaoSocial, const QDate &Hoje = QDate::currentDate());
    void AtualizarDadosCliente(const TCliente &Cliente);
    // A typed date: the empty mask "  /  /    " clears it; otherwise day/month/year.
    // On a bad text the message to show comes back and DT_DATA keeps its value.
    QString DefinirDataTexto(const QString &Texto);

    static QString MensagemDataInvalida() { return QStringLiteral("Data inválida, digite novamente !"); }

Q_SIGNALS:
    void Alterado();

private:
    bool FPossuiRegistro = false;
    int32_t FCodigo = 0;
    QString FRazaoSocial;
    QDate FData;
};

class TConjuntoUsuario : public QObject
{
    Q_OBJECT
public:
    QString DS_USUARIO() const { return FNome; }
    // The only row becomes the name of UsuarioAtual (empty without one).
    void AtualizarUsuario();

Q_SIGNALS:
    void Alterado();

private:
    QString FNome;
};
