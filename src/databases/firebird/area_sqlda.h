#pragma once
// The client library's descriptor of a statement's parameters or columns, with the buffers of its values.

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include <ibase.h>

class TAreaSqlda
{
public:
    explicit TAreaSqlda(const QString &Charset, int Quantidade = 1);
    ~TAreaSqlda();
    TAreaSqlda(const TAreaSqlda &) = delete;
    TAreaSqlda &operator=(const TAreaSqlda &) = delete;

    XSQLDA *Sqlda() { return FSqlda; }
    int Quantidade() const { return FSqlda->sqld; }
    // Grows the area when the server described more variables than it holds; true when it grew.
    bool AjustarAoDescrito();

    // Columns: buffers of the described types.
    void PrepararSaida();
    QString NomeColuna(int Indice) const;
    QVariant Valor(int Indice, isc_db_handle *Banco, isc_tr_handle *Transacao) const;

    // Parameters: each value goes in the type that carries it best; the server converts to the column's type.
    void AtribuirParametros(const QVariantList &Valores);

private:
    char *Buffer(int Indice, size_t Tamanho);
    // By the character set the server described for the value (its id); text of no declared
    // set (NONE, the suite's older databases) is Windows-1252, the suite's own encoding.
    QString Decodificar(const QByteArray &Bytes, int CharsetId) const;
    // The same rule the other way: text for a column of no declared set is written as
    // Windows-1252, so it reads back the same.
    QByteArray Codificar(const QString &Texto, int CharsetId) const;

    QString FCharset;
    XSQLDA *FSqlda = nullptr;
    std::vector<std::unique_ptr<char[]>> FBuffers;
    std::unique_ptr<short[]> FIndicadores;
    std::vector<XSQLVAR> FDescritos;
};
