#pragma once
// Reading an initialization file written by another program (sections of "name=value"
// lines), the way Windows reads them: names without regard to letter case, values
// trimmed, backslashes and commas kept as written (QSettings would read them as escapes
// and lists). The file is read again at every call, so a change made by its program is
// seen. Texts in UTF-8, or else in the ANSI code page (Windows-1252).

#include <QString>
#include <QStringList>
#include <cstdint>

class TArquivoIni
{
public:
    explicit TArquivoIni(const QString &Caminho) : FCaminho(Caminho) {}

    QString Caminho() const { return FCaminho; }
    bool SecaoExiste(const QString &Secao) const;
    bool ValorExiste(const QString &Secao, const QString &Nome) const;
    // Padrao when the file, the section or the name is missing.
    QString LerTexto(const QString &Secao, const QString &Nome, const QString &Padrao = QString()) const;
    // Padrao also when the text is not a decimal 32-bit number.
    int32_t LerInteiro(const QString &Secao, const QString &Nome, int32_t Padrao = 0) const;
    // The names of a section's entries, in file order.
    QStringList Nomes(const QString &Secao) const;

private:
    QString FCaminho;
};
