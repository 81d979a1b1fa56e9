// The demo's published updates as ./run makes them: one outdated system whose installer,
// downloaded and checked against its published hash, puts the next release in place, after
// which the system counts as current.
#include "apoio_atualizacoes.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"
#include "updates/atualizacao_sistema.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString Executar(const QString &Programa, const QStringList &Argumentos, const QProcessEnvironment &Ambiente)
{
    QProcess processo;
    processo.setProcessEnvironment(Ambiente);
    processo.start(Programa, Argumentos);
    processo.waitForFinished(180000);
    EXPECT_EQ(processo.exitCode(), 0) << Programa.toStdString() << ": " << processo.readAllStandardError().toStdString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

TEST(DemoAtualizacoes, SistemaDesatualizadoInstalaAVersaoPublicada)
{
    TServidorSite site;
    ASSERT_TRUE(site.Ativo());
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KV_CLI"), QStringLiteral(KV_CLI_PATH));
    ambiente.insert(QStringLiteral("KV_SISTEMA_DEMO"), QStringLiteral(KV_SISTEMA_DEMO_PATH));
    ambiente.insert(QStringLiteral("KV_SISTEMA_DEMO_ANTIGO"), QStringLiteral(KV_SISTEMA_DEMO_5_12_PATH));
    ambiente.insert(QStringLiteral("KV_SISTEMA_DEMO_NOVO"), QStringLiteral(KV_SISTEMA_DEMO_5_13_PATH));
    ambiente.insert(QStringLiteral("KV_INSTALADOR_DEMO"), QStringLiteral(KV_INSTALADOR_DEMO_PATH));
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), raiz.Path());
    const QString scripts = QStringLiteral(KV_SOURCE_DIR "/scripts/");
    const QString publicado = caminhos::Juntar(site.Pasta(), QStringLiteral("publicado"));
    Executar(QStringLiteral("bash"), {scripts + QStringLiteral("prepare-demo.sh"), raiz.Path()}, ambiente);
    Executar(QStringLiteral("bash"), {scripts + QStringLiteral("demo-updates.sh"), raiz.Path(), publicado, site.Base()},
             ambiente);

    const QStringList argumentos = {QStringLiteral("systems"), QStringLiteral("versions")};
    QString tabela = Executar(QStringLiteral(KV_CLI_PATH), argumentos, ambiente);
    EXPECT_TRUE(tabela.contains(QStringLiteral("Portal do Cliente\tWindows\t5.13/2024\t01/01/2024\t5.12.0.0\tDesatualizado")))
        << tabela.toStdString();

    // The installer as the update window downloads it: the published hash is checked.
    const QString versoes = QString::fromUtf8(LerArquivo(publicado + QStringLiteral("/clientekviweb/download/trivenor/Versao130.xml")));
    const QRegularExpressionMatch sha =
        QRegularExpression(QStringLiteral("Codigo=\"9\"[^>]*Sha256=\"([0-9a-f]{64})\"")).match(versoes);
    ASSERT_TRUE(sha.hasMatch()) << versoes.toStdString();
    TDadosSistema dados;
    dados.CodigoSistema = 9;
    dados.Plataforma = ptWindows;
    dados.Pasta = QStringLiteral("KVPortal");
    dados.Executavel = QStringLiteral("KVPortal.exe");
    dados.NomeDownload = QStringLiteral("KVPortal");
    TAtualizacaoSistema atualizacao(std::make_shared<TSistemaLocal>(dados), QStringLiteral("5.13/2024"), QDate(2024, 1, 1),
                                    {std::make_shared<TJanela>(QStringLiteral("TApplication"), QStringLiteral("Instalador"))},
                                    sha.captured(1));
    atualizacao.Baixar(raiz.Sub(QStringLiteral("baixados")),
                       [&](const QString &) { return site.Endereco(QStringLiteral("/instaladores/KVPortal/setup.bck")); },
                       [](qint64, qint64) { return true; });
    ASSERT_TRUE(atualizacao.Arquivo());
    EXPECT_EQ(atualizacao.Executar(), 0u);
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        EXPECT_NE(atualizacao.Janelas()[0]->Handle(), 0u) << "the installer's window was not found";
    }

    tabela = Executar(QStringLiteral(KV_CLI_PATH), argumentos, ambiente);
    EXPECT_TRUE(tabela.contains(QStringLiteral("Portal do Cliente\tWindows\t5.13/2024\t01/01/2024\t5.13.0.0\tAtualizado")))
        << tabela.toStdString();
}

} // namespace
