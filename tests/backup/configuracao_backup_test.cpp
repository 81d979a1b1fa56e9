// "backup.kvi": its exact form, what is kept and dropped, and the import of the older
// server settings at start-up.
#include "ambiente_backup_teste.h"

#include "app/aplicacao.h"
#include "backup/arquivo_configuracao_backup.h"
#include "backup/importacao_servidores_backup.h"
#include "backup/unidade_rede.h"
#include "databases/model/caminho_rede.h"
#include "foundation/documents/arquivo_xml.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/log/arquivo_log.h"
#include "support/arquivos_teste.h"
#include "support/temp_root.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Two test backups, "KVFiscal" and "Contábil", are registered with empty folders. FCaminho is
// backup.kvi in the application data folder.
class ConfiguracaoBackup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        FBackups = std::make_shared<TBackupsSistemas>();
        for (const char *rotulo : {"KVFiscal", "Contábil"})
            FBackups->Adicionar(std::make_shared<TBackupTeste>(QString::fromUtf8(rotulo), QString()), true);
        FCaminho = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("backup.kvi"));
    }
    // The stored document, without the declaration, in one line.
    QString Documento()
    {
        TArquivoXML arquivo(FCaminho);
        arquivo.Carregar();
        // An indent of -1 writes the document with no added whitespace, so the whole document
        // compares as one string.
        const QString texto = arquivo.Documento().toString(-1);
        // Drops everything up to and including the end of the XML declaration.
        return texto.mid(texto.indexOf(QStringLiteral("?>")) + 2).trimmed();
    }

    TempRoot FRaiz;
    TBackupsSistemasPtr FBackups;
    QString FCaminho;
};

} // namespace

TEST_F(ConfiguracaoBackup, WritesTheDocumentAndReadsItBack)
{
    // An archive not written yet is kept by its path.
    const QString copia = FRaiz.Sub(QStringLiteral("fiscal.bck"));
    TArquivoConfiguracaoBackup configuracao(FCaminho, FBackups);
    // The system's entry names an archive path that has not been written; no restore archive is
    // given.
    configuracao.Sistemas().Adicionar(FBackups->PorRotulo(QStringLiteral("KVFiscal")),
                                      std::make_shared<TArquivoBCK>(copia), nullptr, true);
    // SRV01 has a remote folder and a local path. SRV02 has only a local path and is written with
    // an empty caminho_remoto element.
    configuracao.Servidores().Adicionar(QStringLiteral("SRV01"), std::make_shared<TDiretorio>(QStringLiteral("\\\\SRV01\\backup")),
                                        QStringLiteral("C:\\Backup"), true);
    configuracao.Servidores().Adicionar(QStringLiteral("SRV02"), nullptr, QStringLiteral("/srv/fbk"), true);
    configuracao.Salvar();

    // Systems are stored under caminhos with their label and archive path. No element for the
    // restore is written when there is none.
    EXPECT_EQ(Documento(), QStringLiteral("<backup><caminhos><sistema><rotulo>KVFiscal</rotulo><copia>") + copia +
                               QStringLiteral("</copia></sistema></caminhos><servidores><servidor><nome>SRV01</nome>"
                                              "<caminho_remoto>\\\\SRV01\\backup</caminho_remoto><caminho_local>C:\\Backup"
                                              "</caminho_local></servidor><servidor><nome>SRV02</nome><caminho_remoto/>"
                                              "<caminho_local>/srv/fbk</caminho_local></servidor></servidores></backup>"));

    TArquivoConfiguracaoBackup lida(FCaminho, FBackups);
    lida.Carregar();
    ASSERT_EQ(lida.Sistemas().Quantidade(), 1);
    EXPECT_EQ(lida.Sistemas().PorIndice(0)->Copia()->Caminho(), copia);
    // A restore that was never set reads back as null.
    EXPECT_EQ(lida.Sistemas().PorIndice(0)->Restauracao(), nullptr);
    // Servers are found by name regardless of case: "srv01" finds SRV01.
    ASSERT_TRUE(lida.Servidores().PorNome(QStringLiteral("srv01")));
    EXPECT_EQ(TextoCaminhoRemoto(lida.Servidores().PorNome(QStringLiteral("srv01"))), QStringLiteral("\\\\SRV01\\backup"));
    EXPECT_EQ(lida.Servidores().PorNome(QStringLiteral("SRV02"))->CaminhoLocal(), QStringLiteral("/srv/fbk"));
}

TEST_F(ConfiguracaoBackup, DropsUnknownBackupsAndDeletesAnEmptyFile)
{
    // A backup that the current set does not contain, saved as the only entry.
    TBackupsSistemasPtr outros = std::make_shared<TBackupsSistemas>();
    outros->Adicionar(std::make_shared<TBackupTeste>(QStringLiteral("Retirado"), QString()), true);
    TArquivoConfiguracaoBackup antiga(FCaminho, outros);
    antiga.Sistemas().Adicionar(outros->PorIndice(0), nullptr, nullptr, true);
    antiga.Salvar();
    ASSERT_TRUE(QFile::exists(FCaminho));

    // Read with the current backups: the entry of a backup that no longer exists goes, and
    // a save with nothing left deletes the file.
    TArquivoConfiguracaoBackup atual(FCaminho, FBackups);
    atual.Carregar();
    // Reading with the current backups drops the "Retirado" entry, leaving no systems.
    EXPECT_EQ(atual.Sistemas().Quantidade(), 0);
    atual.Salvar();
    // With nothing left to store, saving deletes the file instead of writing an empty document.
    EXPECT_FALSE(QFile::exists(FCaminho));
    // A missing file leaves the lists as they are.
    atual.Servidores().Adicionar(QStringLiteral("SRV"), nullptr, QString(), true);
    atual.Carregar();
    // Loading a missing file keeps the server added in memory, so the count stays 1.
    EXPECT_EQ(atual.Servidores().Quantidade(), 1);
}

TEST_F(ConfiguracaoBackup, ADamagedFileIsKeptAsideAndTheSettingsStartEmpty)
{
    // A real file cut in half, and bytes that were never a container.
    TArquivoConfiguracaoBackup valida(FCaminho, FBackups);
    // A genuine file is saved so its first half can serve as a cut-off copy.
    valida.Servidores().Adicionar(QStringLiteral("SRV01"), nullptr, QStringLiteral("/srv/fbk"), true);
    valida.Salvar();
    QFile inteiro(FCaminho);
    ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
    const QByteArray salvo = inteiro.readAll();
    inteiro.close();
    const struct
    {
        const char *nome;
        QByteArray conteudo;
    } casos[] = {{"cortado", salvo.left(salvo.size() / 2)}, {"lixo", QByteArray("isto nao e um arquivo kvi\n\x01\x02")}};

    // Before each case the log is emptied and reopened, so the text read holds only this load's
    // messages.
    const QString log = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EscreverArquivo(log, "");
        CriarArquivoLog();
        // The previous case's kept file is removed, so the check reads this case's bytes.
        QFile::remove(FCaminho + QStringLiteral(".danificado"));
        EscreverArquivo(FCaminho, caso.conteudo);

        TArquivoConfiguracaoBackup configuracao(FCaminho, FBackups);
        // A server added before the load: a count of 0 afterwards shows the damaged load emptied
        // the lists rather than keeping them.
        configuracao.Servidores().Adicionar(QStringLiteral("ANTIGO"), nullptr, QString(), true);
        ASSERT_NO_THROW(configuracao.Carregar());
        const QString texto = LerLog(log);
        LiberarArquivoLog();

        EXPECT_EQ(configuracao.Sistemas().Quantidade(), 0);
        EXPECT_EQ(configuracao.Servidores().Quantidade(), 0);
        QFile guardado(FCaminho + QStringLiteral(".danificado"));
        ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
        EXPECT_EQ(guardado.readAll(), caso.conteudo);
        // Gone from its place, so the next load (every copy and restore reloads) starts empty
        // instead of failing again.
        EXPECT_FALSE(QFile::exists(FCaminho));
        EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível ler o arquivo ") + FCaminho)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("preservado em ") + FCaminho + QStringLiteral(".danificado")))
            << texto.toStdString();
        // Loading again, now with the file gone, must not throw either.
        EXPECT_NO_THROW(configuracao.Carregar());

        // The settings made afterwards are written and read again as usual.
        configuracao.Servidores().Adicionar(QStringLiteral("SRV02"), nullptr, QStringLiteral("/srv/novo"), true);
        configuracao.Salvar();
        TArquivoConfiguracaoBackup lida(FCaminho, FBackups);
        lida.Carregar();
        ASSERT_TRUE(lida.Servidores().PorNome(QStringLiteral("SRV02")));
    }
}

TEST_F(ConfiguracaoBackup, NetworkDrivesArePathsOnSharesOrNetworkMounts)
{
    // Only a path inside the shares folder counts as a network drive. The temporary root, a UNC
    // text and a relative path do not.
    QDir().mkpath(caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("SRV01/backup")));
    EXPECT_TRUE(UnidadeRede(caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("SRV01/backup"))));
    EXPECT_FALSE(UnidadeRede(FRaiz.Path()));
    EXPECT_FALSE(UnidadeRede(QStringLiteral("\\\\SRV01\\backup")));
    EXPECT_FALSE(UnidadeRede(QStringLiteral("relativo/pasta")));
    // A UNC path maps to the matching folder inside the shares folder: \\SRV01\backup becomes
    // SRV01/backup there.
    EXPECT_EQ(CaminhoAcessivel(QStringLiteral("\\\\SRV01\\backup")),
              caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("SRV01/backup")));
}

TEST_F(ConfiguracaoBackup, OlderServerSettingsAreImportedBeforeTheUsersImportRemovesThem)
{
    // The older file at the root of the hub's drive (the re-rooted machine's root).
    FRaiz.WriteFile(
        QStringLiteral("KVI/TRIVENOR/servbckmulti.xml"),
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"DS_SERVIDOR\" fieldtype=\"string\" WIDTH=\"60\"/>"
        "<FIELD attrname=\"DS_CAMINHOFISICO\" fieldtype=\"string\" WIDTH=\"250\"/>"
        "<FIELD attrname=\"DS_CAMINHOLOGICO\" fieldtype=\"string\" WIDTH=\"250\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW DS_SERVIDOR=\"SRV01\" DS_CAMINHOFISICO=\"C:\\Backup\" DS_CAMINHOLOGICO=\"\\\\SRV01\\Backup\"/>"
        "<ROW DS_SERVIDOR=\"SRV02\" DS_CAMINHOFISICO=\"D:\\FBK\" DS_CAMINHOLOGICO=\"\\\\SRV02\\FBK\"/>"
        "</ROWDATA></DATAPACKET>");
    TAplicacao &aplicacao = *TAplicacao::Atual();
    // Parameters, folders and catalog are set up before the backup starts, as the import's
    // expectations below rely on.
    aplicacao.IniciarParametros({QStringLiteral("POSTINSTALL")});
    aplicacao.IniciarPastas();
    aplicacao.IniciarCatalogo();
    // A server already configured keeps its settings.
    {
        TArquivoConfiguracaoBackup existente(FCaminho, nullptr);
        // Stored in lower case: the import must match SRV02 without regard to case and keep the
        // local path already set.
        existente.Servidores().Adicionar(QStringLiteral("srv02"), nullptr, QStringLiteral("E:\\mantido"), true);
        existente.Salvar();
    }
    // The import happens while the backup starts, so it runs before the client start below.
    aplicacao.IniciarBackup(std::make_shared<TInterfaceTeste>());
    ASSERT_FALSE(aplicacao.IniciarCliente());

    // The older file is removed once it has been read.
    EXPECT_FALSE(QFile::exists(FRaiz.Sub(QStringLiteral("KVI/TRIVENOR/servbckmulti.xml"))));
    TArquivoConfiguracaoBackup lida(FCaminho, nullptr);
    lida.Carregar();
    // Exactly two servers: SRV01 is imported, and SRV02 keeps "E:\mantido" instead of being added
    // a second time.
    ASSERT_EQ(lida.Servidores().Quantidade(), 2);
    EXPECT_EQ(TextoCaminhoRemoto(lida.Servidores().PorNome(QStringLiteral("SRV01"))), QStringLiteral("\\\\SRV01\\Backup"));
    EXPECT_EQ(lida.Servidores().PorNome(QStringLiteral("SRV01"))->CaminhoLocal(), QStringLiteral("C:\\Backup"));
    EXPECT_EQ(lida.Servidores().PorNome(QStringLiteral("SRV02"))->CaminhoLocal(), QStringLiteral("E:\\mantido"));
}
