#pragma once
// The stand-in SMTP server (scripts/smtp-server.sh) and FTP server (scripts/ftp-server.sh)
// for one test: started on free ports of 127.0.0.1 in throw-away folders, stopped by pid.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TServidorSMTP
{
public:
    // SemStartTLS: a server that offers neither STARTTLS nor AUTH.
    explicit TServidorSMTP(bool SemStartTLS = false);
    ~TServidorSMTP();
    TServidorSMTP(const TServidorSMTP &) = delete;
    TServidorSMTP &operator=(const TServidorSMTP &) = delete;

    bool Ativo() const { return FPorta > 0; }
    int Porta() const { return FPorta; }
    QString ArquivoCA() const { return FPasta.filePath(QStringLiteral("tls/ca.pem")); }
    static QString Usuario() { return QStringLiteral("suporte@kavelin.teste"); }
    static QString Senha() { return QStringLiteral("senha-smtp"); }
    // Refusals: {"remetentes": {addr: reply}, "destinatarios": {addr: reply}}.
    void DefinirRegras(const QJsonObject &Regras) const;
    // The stored messages in order (raw bytes), and their envelopes.
    QList<QByteArray> Mensagens() const;
    QList<QJsonObject> Envelopes() const;
    // Waits (with a deadline) until Quantas messages are stored.
    bool AguardarMensagens(int Quantas, int LimiteMs = 10000) const;
    void Parar();

private:
    QTemporaryDir FPasta;
    int FPorta = 0;
};

class TServidorFTP
{
public:
    TServidorFTP();
    ~TServidorFTP();
    TServidorFTP(const TServidorFTP &) = delete;
    TServidorFTP &operator=(const TServidorFTP &) = delete;

    bool Ativo() const { return FPorta > 0; }
    int Porta() const { return FPorta; }
    QString ArquivoCA() const { return FPasta.filePath(QStringLiteral("tls/ca.pem")); }
    QString Usuario() const { return FUsuario; }
    static QString Senha() { return QStringLiteral("senha-ftp"); }
    // The login's folder (chrooted: "/" of the session).
    QString Home() const { return FPasta.filePath(QStringLiteral("home")); }
    // Ends the server and its sessions (a cut upload).
    void Parar();

private:
    QTemporaryDir FPasta;
    int FPorta = 0;
    QString FUsuario;
};
