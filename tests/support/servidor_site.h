#pragma once
// The stand-in of the software house's site (scripts/site-server.sh) for one test or test
// suite: started on a free port of 127.0.0.1 in a throw-away folder, stopped by its pid.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TServidorSite
{
public:
    // Tls: https with a certificate authority made now (ArquivoCA()).
    explicit TServidorSite(bool Tls = false);
    ~TServidorSite();
    TServidorSite(const TServidorSite &) = delete;
    TServidorSite &operator=(const TServidorSite &) = delete;

    bool Ativo() const { return FPorta > 0; }
    int Porta() const { return FPorta; }
    // "http://127.0.0.1:PORT" (or https).
    QString Base() const;
    QString Endereco(const QString &Caminho) const { return Base() + Caminho; }
    // The web service page.
    QString EnderecoServico() const { return Endereco(QStringLiteral("/clientekviweb/trivenor130.php")); }
    QString ArquivoCA() const;
    QString Pasta() const { return FPasta.path(); }

    // A file served as-is under Caminho ("/atualizacoes/x.xml").
    void Publicar(const QString &Caminho, const QByteArray &Conteudo) const;
    // The web service's answers (see scripts/site-server.py).
    void DefinirServico(const QJsonObject &Dados) const;
    // What the server does for a path or "operacao:NAME" from the next request on.
    void DefinirCenario(const QString &Chave, const QJsonObject &Cenario) const;
    void LimparCenarios() const;
    // The requests received so far, "GET /path?query" each.
    QStringList Requisicoes() const;
    void LimparRequisicoes() const;

private:
    QTemporaryDir FPasta;
    bool FTls = false;
    int FPorta = 0;
};
