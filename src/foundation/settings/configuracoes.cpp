/*
 * Wraps QSettings on one INI path, opening it afresh for each read and write so nothing is cached.
 * Every read goes through Valor, which returns an invalid QVariant when the file is absent; Texto
 * turns that into Padrao, and Inteiro and Logico build on Texto.
 */
#include "foundation/settings/configuracoes.h"

#include "foundation/files/modo_grupo.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// QSettings addresses the entry Chave of section [Secao] as the key "Secao/Chave".
QString ChaveCompleta(const QString &Secao, const QString &Chave) { return Secao + u'/' + Chave; }

} // namespace

TConfiguracoes::TConfiguracoes(const QString &Caminho) : FCaminho(Caminho) {}

bool TConfiguracoes::Existe() const { return QFileInfo(FCaminho).isFile(); }

QVariant TConfiguracoes::Valor(const QString &Secao, const QString &Chave) const
{
    if (!Existe())
        return {};
    FecharArquivoDados(FCaminho);
    QSettings arquivo(FCaminho, QSettings::IniFormat);
    return arquivo.value(ChaveCompleta(Secao, Chave));
}

QString TConfiguracoes::Texto(const QString &Secao, const QString &Chave, const QString &Padrao) const
{
    const QVariant valor = Valor(Secao, Chave);
    return valor.isValid() ? valor.toString() : Padrao;
}

int TConfiguracoes::Inteiro(const QString &Secao, const QString &Chave, int Padrao) const
{
    bool ok = false;
    const int numero = Texto(Secao, Chave).trimmed().toInt(&ok);
    return ok ? numero : Padrao;
}

bool TConfiguracoes::Logico(const QString &Secao, const QString &Chave, bool Padrao) const
{
    const QString texto = Texto(Secao, Chave).trimmed().toLower();
    if (texto.isEmpty())
        return Padrao;
    // Any other non-empty text, such as "não" or "2", reads as false, not as Padrao.
    return texto == QLatin1String("sim") || texto == QLatin1String("true") || texto == QLatin1String("1");
}

void TConfiguracoes::Gravar(const QString &Secao, const QString &Chave, const QVariant &Valor)
{
    // The file keeps passwords: it is created empty with its final permissions, which the
    // writer below keeps when it replaces the file.
    if (!Existe()) {
        // Opening for writing creates the empty file, so its permissions are set before any value
        // is written into it.
        QFile novo(FCaminho);
        if (novo.open(QIODevice::WriteOnly))
            DarPermissoesGrupo(novo);
    } else {
        DarPermissoesGrupo(FCaminho);
    }
    QSettings arquivo(FCaminho, QSettings::IniFormat);
    arquivo.setValue(ChaveCompleta(Secao, Chave), Valor);
    // Writes the change now instead of when the QSettings object is destroyed.
    arquivo.sync();
}

QString TConfiguracoes::SenhaPadraoBancoDados() const
{
    return Texto(QStringLiteral("BancoDados"), QStringLiteral("SenhaPadrao"));
}

int TConfiguracoes::TempoLimiteConexaoBancoDados(int Padrao) const
{
    const int segundos = Inteiro(QStringLiteral("BancoDados"), QStringLiteral("TempoLimiteConexao"), Padrao);
    // Zero or negative values, for example "0" or "-5", fall back to Padrao like a missing key.
    return segundos > 0 ? segundos : Padrao;
}

TConfiguracoes Configuracoes()
{
    return TConfiguracoes(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), TConfiguracoes::NomeArquivo()));
}
