#pragma once
// The hub's local settings file "kvtrivenor.ini" in DiretorioDadosAplicacao (INI format).
// It keeps what must not sit in the program itself: built-in passwords and accounts. The
// installer (and the demo preparation) writes the default values; a missing file or key
// reads as the empty text, never as a value compiled into the program.

#include <QString>
#include <QVariant>

class TConfiguracoes
{
public:
    // Reads the file at Caminho; nothing is cached between instances, so a file written
    // by the installer or a test is seen by the next Configuracoes().
    explicit TConfiguracoes(const QString &Caminho);

    QString Caminho() const { return FCaminho; }
    bool Existe() const;

    // Typed getters: Secao/Chave as in the file; Padrao when the key is absent or, for
    // numbers and yes/no values, does not convert.
    QString Texto(const QString &Secao, const QString &Chave, const QString &Padrao = QString()) const;
    int Inteiro(const QString &Secao, const QString &Chave, int Padrao = 0) const;
    // "sim", "true" and "1" in any letter case are true.
    bool Logico(const QString &Secao, const QString &Chave, bool Padrao = false) const;

    // Writes one value (installer, tests, later windows that edit accounts); the file is
    // left 0660, the hub's group's only.
    void Gravar(const QString &Secao, const QString &Chave, const QVariant &Valor);

    // [BancoDados] SenhaPadrao: the password of the suite's Firebird login that the
    // built-in catalogue's databases use.
    QString SenhaPadraoBancoDados() const;
    // [BancoDados] TempoLimiteConexao: seconds an attachment to a database server may take
    // (Padrao when absent or not a positive number).
    int TempoLimiteConexaoBancoDados(int Padrao) const;

    static QString NomeArquivo() { return QStringLiteral("kvtrivenor.ini"); }

private:
    QVariant Valor(const QString &Secao, const QString &Chave) const;

    QString FCaminho;
};

// The settings of this run: kvtrivenor.ini in DiretorioDadosAplicacao, read now.
TConfiguracoes Configuracoes();
