#pragma once
// Real SMTP and FTP peers for an e-mail test, with the configuration and options that reach them.

#include "support/email/email.h"
#include "support/servidores_email.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

struct TAmbienteEMail {
    // Members are built in declaration order, Pasta, Smtp, Ftp, Configuracao, so the folder and
    // both peers exist before the body reads their files and ports.
    explicit TAmbienteEMail(bool ComFTP = true) : Ftp(ComFTP ? std::make_unique<TServidorFTP>() : nullptr)
    {
        // One file with both authorities: the client trusts exactly these two.
        QFile ca(Pasta.filePath(QStringLiteral("ca.pem")));
        if (ca.open(QIODevice::WriteOnly)) {
            // When there is no FTP peer, its entry is an empty string and is skipped; a file that
            // cannot be opened is also left out without any error.
            for (const QString &c : {Smtp.ArquivoCA(), Ftp ? Ftp->ArquivoCA() : QString()}) {
                QFile f(c);
                if (!c.isEmpty() && f.open(QIODevice::ReadOnly))
                    ca.write(f.readAll());
            }
        }
        TDadosServidorSMTP s;
        s.Nome = QStringLiteral("Suporte KV");
        s.Usuario = TServidorSMTP::Usuario();
        s.Senha = TServidorSMTP::Senha();
        s.Servidor = QStringLiteral("127.0.0.1");
        s.Porta = Smtp.Porta();
        s.Autenticar = true;
        s.UsarTLS = true;
        Configuracao.ServidoresSMTP = {s};
        if (Ftp) {
            TDadosServidorFTP f;
            f.Nome = QStringLiteral("FTP KV");
            f.Usuario = Ftp->Usuario();
            f.Senha = TServidorFTP::Senha();
            f.Servidor = QStringLiteral("127.0.0.1");
            f.Porta = Ftp->Porta();
            f.UsarTLS = true;
            Configuracao.ServidoresFTP = {f};
        }
    }

    // Without an FTP peer, only the SMTP peer has to be running.
    bool Ativo() const { return Smtp.Ativo() && (!Ftp || Ftp->Ativo()); }
    QString ArquivoCA() const { return Pasta.filePath(QStringLiteral("ca.pem")); }

    TOpcoesEnvioEMail Opcoes(TExecutorEnvio Executor = {}) const
    {
        // Each call copies Configuracao into a new shared const object, so later edits to
        // Configuracao do not reach options that were already handed out.
        return {std::make_shared<const TConfiguracaoRede>(Configuracao), ArquivoCA(), std::move(Executor)};
    }

    // A file in the test's folder.
    QString Arquivo(const QString &Nome, const QByteArray &Conteudo) const
    {
        const QString caminho = Pasta.filePath(Nome);
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(Conteudo);
        // The path is returned even when the file could not be written.
        return caminho;
    }

    QTemporaryDir Pasta;
    TServidorSMTP Smtp;
    std::unique_ptr<TServidorFTP> Ftp;
    TConfiguracaoRede Configuracao;
};
