#pragma once
// The XML data packets in which the older configuration kept its tables (one ROW element
// per record, one attribute per field, the fields declared under METADATA/FIELDS).

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TPacoteDados
{
public:
    // Raises EDocumentoXMLInvalido when the file is not a readable document and
    // EArquivoNaoEncontrado when it cannot be opened.
    static TPacoteDados Ler(const QString &Caminho);

    int Quantidade() const { return static_cast<int>(FLinhas.size()); }
    bool PossuiCampo(const QString &Campo) const;
    // The field's text in a record; nothing when the field is not declared. A declared
    // field that the record leaves out reads as empty (a null value).
    std::optional<QString> Valor(int Linha, const QString &Campo) const;
    QString Texto(int Linha, const QString &Campo) const { return Valor(Linha, Campo).value_or(QString()); }
    // The record's attribute of that name (letter case ignored), declared or not; nothing
    // when the record has none. For readers that know their fields by name only.
    std::optional<QString> Atributo(int Linha, const QString &Campo) const;
    // The document's top element ("DATAPACKET" in a data packet).
    QString Raiz() const { return FRaiz; }

private:
    QString FRaiz;
    QStringList FCampos;
    std::vector<QMap<QString, QString>> FLinhas; // field name in lower case -> text
};
