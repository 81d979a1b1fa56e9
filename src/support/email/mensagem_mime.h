#pragma once
// The message as it goes to the SMTP server: headers with Date and Message-ID, names and
// subject as RFC 2047 encoded words, a UTF-8 text part, and each file as a base64 part
// named by RFC 2231. A header value holding CR or LF is refused (EFalhaEMail), so no input
// can add a header of its own.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

struct TCaixaEMail {
    QString Endereco;
    QString Nome;
};

struct TParteArquivo {
    QString Nome;
    QByteArray Conteudo;
};

struct TMensagemMIME {
    TCaixaEMail De;
    // The Sender and Reply-To headers: empty ones are left out.
    TCaixaEMail Remetente;
    TCaixaEMail ResponderPara;
    QVector<TCaixaEMail> Para;
    QString Assunto;
    QStringList Corpo;
    QVector<TParteArquivo> Arquivos;
    // The domain of the Message-ID (the sending account's); empty: the one of De.
    QString Dominio;

    // The whole message, lines ended by CR LF. Data and Identificador fix what is
    // otherwise the current time and a fresh unique id (for tests).
    QByteArray Gerar(const QDateTime &Data = QDateTime::currentDateTime(), const QString &Identificador = {}) const;
};

// "=?UTF-8?B?...?=" words (at most 75 characters each, joined by CR LF and a blank) when the
// text is not plain ASCII; the text itself otherwise.
QByteArray PalavrasCodificadas(const QString &Texto);
// "Nome <endereco>" with the name encoded or quoted as needed.
QByteArray CaixaCabecalho(const TCaixaEMail &Caixa);
