// kvtrivenor-cli catalog show: the real program on a real catalogue package.
#include "foundation/documents/arquivo_bck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// codigo stays -1 when the program does not finish in time. Rodar sets -2 when it crashes.
struct Saida
{
    int codigo = -1;
    QString out, err;
};

class CatalogoCli : public ::testing::Test
{
protected:
    // Every call is prefixed with "catalog", and KVTRIVENOR_ROOT points at FRaiz, so the program
    // reads only the test's folders.
    Saida Rodar(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), FRaiz.path()); // never the machine's folders
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(KV_CLI_PATH), QStringList{QStringLiteral("catalog")} + args);
        Saida s;
        // After 120 s without an exit, the result is codigo -1 with empty output.
        if (!p.waitForFinished(120000))
            return s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        s.out = QString::fromUtf8(p.readAllStandardOutput());
        s.err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    // Writes the XML to sistemas.xml and packs it into sistemas.kvi. Failures are recorded with
    // EXPECT, and the path is returned either way.
    QString Pacote(const QByteArray &xml)
    {
        const QString documento = FOrigem.filePath(QStringLiteral("sistemas.xml"));
        QFile f(documento);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        f.close();
        const QString pacote = FOrigem.filePath(QStringLiteral("sistemas.kvi"));
        TArquivoBCK bck(pacote);
        EXPECT_TRUE(bck.Copiar({documento}));
        return pacote;
    }

    // FRaiz is the program's root; FOrigem holds the inputs, outside that root.
    QTemporaryDir FRaiz;
    QTemporaryDir FOrigem;
};

TEST_F(CatalogoCli, WithoutAFileShowsTheBuiltInCatalogueAndNoPassword)
{
    // The settings file of the data folder holds the password; it is never printed.
    const QString dados = FRaiz.filePath(QStringLiteral("var/lib/Kavelin Zizavidadav/KVTrivenor"));
    QDir().mkpath(dados);
    QFile ini(dados + QStringLiteral("/kvtrivenor.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[BancoDados]\nSenhaPadrao=senha-secreta\n");
    ini.close();

    const Saida s = Rodar({QStringLiteral("show")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.startsWith(QStringLiteral("Catálogo: interno"))) << s.out.toStdString();
    // Each fragment must appear somewhere in the output; their order is not checked.
    for (const char *trecho : {"Sistema 1 - KVDPessoal", "Chave: 1;2;LOCAL", "Chave: 1;5;NUVEM", "Plataforma: DOS (1)",
                               "Banco de dados Principal: KVDPESSOAL.FDB (Firebird 2.5", "Grupo de backup: Escrita",
                               "Sistema 3 - KVContábil", "Instalado: Não", "Executável: não encontrado"})
        EXPECT_TRUE(s.out.contains(QString::fromUtf8(trecho))) << trecho << "\n" << s.out.toStdString();
    EXPECT_FALSE(s.out.contains(QStringLiteral("senha-secreta")));
}

TEST_F(CatalogoCli, ReadsTheGivenPackageAndSaysWhichCatalogueWasUsed)
{
    // A package with one system (code 77) and a database whose password is "oculta".
    const QString pacote = Pacote(
        "<sistemas><sistema><codigo>77</codigo><rotulo>Teste</rotulo><plataforma>Windows</plataforma>"
        "<descricao>Sistema de teste</descricao><executavel><pasta>Teste</pasta><arquivo>Teste.exe</arquivo>"
        "</executavel><bancos><banco><rotulo>Principal</rotulo><nome>T.FDB</nome><porta_padrao>3050</porta_padrao>"
        "<usuario>SYSDBA</usuario><senha>oculta</senha><gerenciador_bd>Firebird 1.5</gerenciador_bd>"
        "<grupo>Grupo T</grupo><backup><nome>T.bck</nome></backup></banco></bancos></sistema></sistemas>");
    Saida s = Rodar({QStringLiteral("show"), pacote});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.startsWith(QStringLiteral("Catálogo: arquivo ") + pacote)) << s.out.toStdString();
    // Checked as one block, so the order of lines and the two-space indentation matter. The
    // expected text pairs backup T.bck with filtro T*.bck.
    EXPECT_TRUE(s.out.contains(QStringLiteral("Sistema 77 - Teste\n  Descrição: Sistema de teste\n"
                                              "  Plataforma: Windows (2)\n  Chave: 77;2;LOCAL\n  Instalado: Não\n"
                                              "  Executável: não encontrado\n"
                                              "  Banco de dados Principal: T.FDB (Firebird 1.5, porta 3050, backup "
                                              "T.bck, filtro T*.bck, grupo Grupo T)\n  Grupo de backup: Grupo T\n")))
        << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("Chave: 77;5;NUVEM")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("2 sistema(s)")));
    // The password from the package never reaches the output.
    EXPECT_FALSE(s.out.contains(QStringLiteral("oculta")));

    // A package that was asked for and is missing is a failure with its reason, never the
    // built-in catalogue in its place.
    s = Rodar({QStringLiteral("show"), FOrigem.filePath(QStringLiteral("nao-existe.kvi"))});
    // Exit 1 with nothing on standard output, so no catalogue is printed in place of the missing
    // one.
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("Erro: arquivo de catálogo não encontrado: "))) << s.err.toStdString();
}

TEST_F(CatalogoCli, DamagedOrIncompletePackageFailsWithItsReason)
{
    const QString lixo = FOrigem.filePath(QStringLiteral("lixo.kvi"));
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 500 bytes of 'x', which is not a package, must be reported as an invalid catalogue.
    f.write(QByteArray(500, 'x'));
    f.close();
    Saida s = Rodar({QStringLiteral("show"), lixo});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("Erro: catálogo inválido: "))) << s.err.toStdString();

    // A system without its rotulo element fails and names the missing element.
    s = Rodar({QStringLiteral("show"), Pacote("<sistemas><sistema><codigo>1</codigo></sistema></sistemas>")});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(
        QStringLiteral("Elemento obrigatório \"rotulo\" não encontrado no catálogo de sistemas.")))
        << s.err.toStdString();

    // Becomes "catalog mostrar": an unknown subcommand exits 2, apart from the failures above,
    // which exit 1.
    s = Rodar({QStringLiteral("mostrar")});
    EXPECT_EQ(s.codigo, 2);
}

} // namespace
