// kvtrivenor-cli updates list / run and systems versions against the stand-in site.
#include "apoio_atualizacoes.h"
#include "foundation/files/pastas_aplicacao.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Saida {
    int codigo;
    QString texto;
    QString erro;
};

Saida Cli(const TempRoot &raiz, const QStringList &args)
{
    QProcess cli;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), raiz.Path());
    cli.setProcessEnvironment(ambiente);
    cli.start(QStringLiteral(KV_CLI_PATH), args);
    cli.waitForFinished(120000);
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

TEST(CliAtualizacoes, ListaExecutaEListaDeNovo)
{
    TServidorSite site;
    ASSERT_TRUE(site.Ativo());
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    raiz.WriteFile(QStringLiteral("var/lib/Kavelin Zizavidadav/KVTrivenor/kvtrivenor.ini"),
                   QStringLiteral("[Atualizacoes]\nSite=%1\n").arg(site.Base()).toUtf8());
    site.Publicar(QStringLiteral("/dados/temas.kvi"), ContainerKvi(QStringLiteral("temas.kvi"), "<temas/>"));
    site.Publicar(QStringLiteral("/atualizacoes/kvtrivenor/atualizacoes.xml"),
                  ListaPublicada({{QStringLiteral("temas.kvi"), QStringLiteral("temas.kvi"), site.Endereco(QStringLiteral("/dados/temas.kvi"))},
                                  {QStringLiteral("dorareze.exe"), QStringLiteral("dorareze.exe"), site.Endereco(QStringLiteral("/x.exe")),
                                   QStringLiteral("2024-03-05T14:30:00"), false,
                                   QStringLiteral("<sha256>%1</sha256>").arg(QString(64, QLatin1Char('c')))}}));

    Saida s = Cli(raiz, {QStringLiteral("updates"), QStringLiteral("list")});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("temas.kvi\t2024-03-05T14:30:00\t-\tSim\tSim"))) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("dorareze.exe\t2024-03-05T14:30:00\t-\tNão\tSim"))) << s.texto.toStdString();

    s = Cli(raiz, {QStringLiteral("updates"), QStringLiteral("run")});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.texto.trimmed(), QStringLiteral("baixado: temas.kvi"));

    s = Cli(raiz, {QStringLiteral("updates"), QStringLiteral("list")});
    EXPECT_TRUE(s.texto.contains(QStringLiteral("temas.kvi\t2024-03-05T14:30:00\t2024-03-05T14:30:00\tSim\tNão"))) << s.texto.toStdString();

    // Unreachable published lists: a reason and a non-zero exit.
    site.DefinirCenario(QStringLiteral("/atualizacoes/kvtrivenor/atualizacoes.xml"), {{"status", 404}});
    s = Cli(raiz, {QStringLiteral("updates"), QStringLiteral("run")});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.erro.contains(QStringLiteral("404"))) << s.erro.toStdString();
    s = Cli(raiz, {QStringLiteral("systems"), QStringLiteral("versions")});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.erro.contains(QStringLiteral("versões publicadas"))) << s.erro.toStdString();
}

} // namespace
