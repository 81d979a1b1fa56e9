// The hub's own files in its data folder: no name from outside (an archive, the published
// list) ever writes one, and every file the hub itself writes there is either on the
// protected list or a published document.
#include "apoio_atualizacoes.h"
#include "backup/restauracoes_incompletas.h"
#include "cloud/armazem_arquivo_cifrado.h"
#include "customer/cliente.h"
#include "customer/usuarios.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/errors.h"
#include "foundation/files/arquivos_protegidos.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"
#include "support/arquivos_teste.h"
#include "support/hub_processo_teste.h"
#include "support/log_teste.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QString Dados(const QString &nome)
{
    return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), nome);
}

// An archive extracted into the data folder writes its other files, never a protected one,
// and fails as a write that could not be done.
TEST(ArquivosProtegidos, ExtracaoNaPastaDeDadosNaoGravaArquivoProtegido)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    LogLigado log;
    EscreverArquivo(Dados(QStringLiteral("usuarios.kvi")), "originais");
    QTemporaryDir origem;
    QStringList arquivos;
    for (const char *nome : {"usuarios.kvi", "credenciais_nuvem.chave", "kvtrivenor.ini", "temas.kvi"}) {
        arquivos << origem.filePath(QString::fromLatin1(nome));
        EscreverArquivo(arquivos.last(), "do pacote");
    }
    const QString pacote = origem.filePath(QStringLiteral("pacote.bck"));
    ASSERT_TRUE(TArquivoBCK(pacote).Copiar(arquivos));

    try {
        TArquivoBCK(pacote).Restaurar(DiretorioDadosAplicacao()->Caminho());
        ADD_FAILURE() << "reported as complete";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Falha ao escrever o arquivo."));
    }
    EXPECT_EQ(LerArquivo(Dados(QStringLiteral("usuarios.kvi"))), "originais");
    EXPECT_FALSE(QFileInfo::exists(Dados(QStringLiteral("credenciais_nuvem.chave"))));
    EXPECT_EQ(LerArquivo(Dados(QStringLiteral("temas.kvi"))), "do pacote");
    EXPECT_TRUE(log.Texto().contains(QStringLiteral("Arquivo protegido não extraído: ") +
                                     Dados(QStringLiteral("usuarios.kvi"))))
        << log.Texto().toStdString();

    // Anywhere else (a working folder inside the data folder) the same names are plain files.
    const QString trabalho = caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("pacote"));
    EXPECT_TRUE(TArquivoBCK(pacote).Restaurar(trabalho));
    EXPECT_EQ(LerArquivo(caminhos::Juntar(trabalho, QStringLiteral("usuarios.kvi"))), "do pacote");
}

// The hub started as an office runs it (its published files downloaded by the update
// thread, its log on), then the writers of the local documents and secrets: whatever
// appears in the data folder is protected or was published.
TEST(ArquivosProtegidos, TudoQueOHubGravaNaPastaDeDadosEstaNaListaOuFoiPublicado)
{
    TServidorSite site;
    ASSERT_TRUE(site.Ativo());
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    const QStringList publicados = {QStringLiteral("sistemas.kvi"), QStringLiteral("rede.kvi"),
                                    QStringLiteral("mensagens.kvi"), QStringLiteral("temas.kvi")};
    for (const QString &nome : publicados)
        site.Publicar(
            QStringLiteral("/dados/") + nome,
            ContainerKvi(nome, nome == QLatin1String("rede.kvi") ? QByteArray("<rede/>") : QByteArray("<x/>")));
    const auto link = [&](int i) { return site.Endereco(QStringLiteral("/dados/") + publicados[i]); };
    site.Publicar(QStringLiteral("/atualizacoes/kvtrivenor/atualizacoes.xml"),
                  ListaPublicada({{publicados[0], publicados[0], link(0)},
                                  {publicados[1], publicados[1], link(1)},
                                  {publicados[2], publicados[2], link(2)},
                                  {publicados[3], publicados[3], link(3)}}));
    EscreverArquivo(Dados(QStringLiteral("KVTrivenor.log")), QByteArray());
    TConfiguracoes(Dados(TConfiguracoes::NomeArquivo()))
        .Gravar(QStringLiteral("Atualizacoes"), QStringLiteral("Site"), site.Base());

    QProcess hub;
    ASSERT_TRUE(IniciarHubTeste(hub, raiz.Path(), QStringLiteral("offscreen")));
    QElapsedTimer relogio;
    relogio.start();
    const auto baixados = [&] {
        for (const QString &nome : publicados)
            if (!QFileInfo::exists(Dados(nome)))
                return false;
        return QFileInfo::exists(Dados(QStringLiteral("atualizacoes.kvi")));
    };
    while (!baixados() && relogio.elapsed() < 60000)
        QThread::msleep(100);
    QThread::msleep(500); // the list is recorded after the last download
    ::kill(static_cast<pid_t>(hub.processId()), SIGTERM);
    if (!hub.waitForFinished(15000)) {
        hub.kill();
        hub.waitForFinished();
    }
    ASSERT_TRUE(baixados()) << hub.readAllStandardError().toStdString();

    // The local documents and secrets the windows write.
    {
        LogLigado log;
        TUsuarios usuarios;
        usuarios.Adicionar(QStringLiteral("ana"), QStringLiteral("segredo-1"), true, QDate(), QTime(), QTime(), nullptr,
                           false, true);
        usuarios.Salvar();
        TCliente cliente;
        cliente.Salvar();
        TRestauracoesIncompletas().Marcar({QStringLiteral("banco"), QStringLiteral("Banco"), QStringLiteral("Grupo"),
                                           QStringLiteral("/dados/banco.fdb"), QString(),
                                           QDateTime::currentDateTime()});
        TArmazemArquivoCifrado().Gravar(QStringLiteral("TERMSRV/servidor"), QStringLiteral("ana"), QStringLiteral("x"));
        ArquivoLog()->Informacao(QStringLiteral("fim"));
    }

    QStringList estranhos;
    const QFileInfoList presentes =
        QDir(DiretorioDadosAplicacao()->Caminho())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : presentes)
        if (!ArquivoProtegido(info.fileName()) && !publicados.contains(info.fileName()))
            estranhos << info.fileName();
    EXPECT_TRUE(estranhos.isEmpty()) << "neither protected nor published: "
                                     << estranhos.join(QStringLiteral(", ")).toStdString();
    QStringList nomes;
    for (const QFileInfo &info : presentes)
        nomes << info.fileName();
    for (const char *esperado : {"usuarios.kvi", "cliente.kvi", "restauracoes-incompletas.kvi", "atualizacoes.kvi",
                                 "kvtrivenor.ini", "KVTrivenor.log", "Temp"})
        EXPECT_TRUE(nomes.contains(QString::fromLatin1(esperado)))
            << esperado << ": " << nomes.join(u' ').toStdString();
}

} // namespace
