#pragma once
// Shared pieces of the update tests: a data container as the software house publishes it,
// and one entry of a published list.

#include <QByteArray>
#include <QFile>
#include <QString>

// A ".kvi" container holding one document named after Nome, as bytes.
QByteArray ContainerKvi(const QString &Nome, const QByteArray &Xml);

struct TEntradaPublicada
{
    TEntradaPublicada(QString Nome, QString Arquivo, QString Link,
                      QString Data = QStringLiteral("2024-03-05T14:30:00"), bool Obrigatorio = true, QString Extra = {})
        : nome(std::move(Nome)), arquivo(std::move(Arquivo)), link(std::move(Link)), data(std::move(Data)),
          obrigatorio(Obrigatorio), extra(std::move(Extra))
    {
    }
    QString nome;
    QString arquivo;
    QString link;
    QString data;
    bool obrigatorio;
    QString extra; // raw XML added inside the entry
};

QByteArray ListaPublicada(std::initializer_list<TEntradaPublicada> Entradas);

inline QByteArray LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
