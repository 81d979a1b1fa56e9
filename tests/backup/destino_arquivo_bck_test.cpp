// Which files a copy may write over, against databases the real server made: a database is
// never a target, for the engine either; one of our archives is.
#include "motor_backup_teste.h"

#include "backup/destino_arquivo_bck.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "foundation/archive/backup_file.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class DestinoBackup : public MotorBackupTeste<TInterfaceTeste>
{
public:
    qint64 Linhas(const QString &CaminhoBanco)
    {
        TConexaoFirebird conexao(Dados(CaminhoBanco));
        conexao.Conectar();
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong();
    }
    QString Arquivo(const QString &Nome, const QByteArray &Conteudo)
    {
        const QString caminho = FAmbiente.Raiz().Sub(Nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Conteudo);
        return caminho;
    }
};

} // namespace

TEST_F(DestinoBackup, OnlyANewFileOrOneOfOurArchivesIsATarget)
{
    const QString banco = CriarBancoComDados(QStringLiteral("destino.fdb"), 10);
    const QString vazio = Arquivo(QStringLiteral("vazio.bck"), QByteArray());
    const QString texto = Arquivo(QStringLiteral("texto.bck"), "arquivo anterior");
    const QString zeros = Arquivo(QStringLiteral("zeros.bck"), QByteArray(8192, '\0'));
    const QString nomeado = Arquivo(QStringLiteral("NOMEADO.FDB"), "ainda sem cabeçalho");
    const QString arquivo = FAmbiente.Raiz().Sub(QStringLiteral("copia.bck"));
    {
        TBackupFile escritor;
        ASSERT_TRUE(escritor.Backup({texto}, arquivo));
    }
    const QString semEntradas = FAmbiente.Raiz().Sub(QStringLiteral("sem_entradas.bck"));
    {
        TBackupFile escritor;
        ASSERT_TRUE(escritor.Backup({FAmbiente.Raiz().Sub(QStringLiteral("nada-*.txt"))}, semEntradas));
    }
    const QString ligacao = FAmbiente.Raiz().Sub(QStringLiteral("ligacao.bck"));
    QFile::link(banco, ligacao);
    // The catalogue names these (a spelling with ".." included).
    const QStringList conhecidos{caminhos::Juntar(caminhos::Diretorio(nomeado), QStringLiteral("x/../NOMEADO.FDB"))};
    struct Caso
    {
        const char *nome;
        QString caminho;
        TDestinoBCK esperado;
    };
    const Caso casos[] = {
        {"missing", FAmbiente.Raiz().Sub(QStringLiteral("novo.bck")), TDestinoBCK::Livre},
        {"empty", vazio, TDestinoBCK::Livre},
        {"our archive", arquivo, TDestinoBCK::ArquivoBCK},
        {"a database of the server", banco, TDestinoBCK::BancoDados},
        {"a link to it", ligacao, TDestinoBCK::BancoDados},
        {"named by the catalogue", nomeado, TDestinoBCK::BancoDados},
        {"text", texto, TDestinoBCK::OutroArquivo},
        {"ends in zeros", zeros, TDestinoBCK::OutroArquivo},
        {"a container that holds nothing", semEntradas, TDestinoBCK::OutroArquivo},
        {"a folder", FAmbiente.Raiz().Path(), TDestinoBCK::OutroArquivo},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(ClassificarDestinoBCK(caso.caminho, conhecidos), caso.esperado);
    }
}

TEST_F(DestinoBackup, TheCopyAndTheSendRefuseADatabaseBeforeAnythingStarts)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("vivo.fdb"), 500);
    const QString caminho = banco->CaminhoArquivo();
    const QString aviso = QStringLiteral("\"Prezado Cliente\"\r\rO arquivo \"") + QFileInfo(caminho).fileName() +
                          QStringLiteral("\" é um Banco de Dados e nunca pode ser substituído por uma Cópia de "
                                         "Segurança.\rInforme outro nome para o arquivo de Cópia.");
    struct Caso
    {
        const char *nome;
        std::function<void()> executar;
    };
    const Caso casos[] = {
        {"copy", [&] { FBackup->CopiarBanco(FBackup->Bancos); }},
        {"send", [&] { FBackup->EnviarBanco(FBackup->Bancos, QStringLiteral("Escrita")); }},
        {"copy to a chosen file",
         [&] {
             FBackup->SetArquivoBCK(nullptr);
             FInterface->ArquivoEscolhido = caminho;
             FBackup->CopiarBanco(FBackup->Bancos);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A component that reports instead of raising: the archive object names the database.
        TBackupFile componente;
        componente.OnError = [](TBackupFile *, qint32, const QString &) {};
        FBackup->SetArquivoBCK(std::make_shared<TArquivoBCK>(caminho, &componente));
        Perguntas.clear();
        FInterface->Executou = false;

        caso.executar();

        EXPECT_FALSE(FMotor->UltimaConcluida());
        EXPECT_FALSE(FInterface->Executou);
        EXPECT_EQ(Perguntas, QStringList{aviso});
        ASSERT_TRUE(QFile::exists(caminho));
        EXPECT_EQ(Linhas(caminho), 500);
    }
}
