// The demo catalogue as ./run installs it: packed by its script, read by the catalogue
// reader, describing the same product line as the built-in catalogue, with every
// picture; and the demo folder's stand-ins recognised as the systems they stand for.
#include "lancamento_teste.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "platform/windows.h"
#include "systems/catalogo_padrao.h"
#include "systems/leitor_catalogo.h"
#include "systems/sistemas_especiais.h"
#include "common/tabelas_catalogo.h"

#include <QFileInfo>
#include <QImage>

namespace {

// Runs one of the project's scripts; the standard error comes back on failure.
::testing::AssertionResult Script(const QString &Nome, const QStringList &Argumentos,
                                  const QProcessEnvironment &Ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess script;
    script.setProcessEnvironment(Ambiente);
    script.start(QStringLiteral("bash"), QStringList{QStringLiteral(KV_SOURCE_DIR "/scripts/") + Nome} + Argumentos);
    if (!script.waitForFinished(120000))
        return ::testing::AssertionFailure() << Nome.toStdString() << " did not finish";
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return ::testing::AssertionFailure()
               << Nome.toStdString() << " failed: " << script.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

// One line per row and field, so a difference names the row and the field.
QStringList Descrever(const TTabelasCatalogo &t)
{
    QStringList d;
    for (const TDadosSistema &s : t.Sistemas)
        d << QStringLiteral("sistema %1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
                 .arg(s.CodigoSistema)
                 .arg(s.Rotulo)
                 .arg(s.Plataforma)
                 .arg(s.Descricao)
                 .arg(s.IndiceImagem)
                 .arg(s.Pasta, s.Executavel, s.Parametro)
                 .arg(s.InclusaoAutomatica)
                 .arg(s.NomeDownload, s.GrupoAtualizacao);
    for (const TDadosJanelaSistema &j : t.Janelas)
        d << QStringLiteral("janela %1|%2|%3|%4|%5|%6")
                 .arg(j.CodigoSistema)
                 .arg(j.Classe, j.Titulo)
                 .arg(j.Plataforma)
                 .arg(j.Atualizacao)
                 .arg(j.Handle);
    for (const TDadosArquivoInstalacao &a : t.ArquivosInstalacao)
        d << QStringLiteral("instalacao %1|%2").arg(a.CodigoSistema).arg(a.NomeArquivo);
    for (const TDadosSistemaNuvem &n : t.SistemasNuvem)
        d << QStringLiteral("nuvem %1|%2|%3|%4|%5|%6")
                 .arg(n.CodigoSistema)
                 .arg(n.Servidor)
                 .arg(n.Porta)
                 .arg(n.Aplicacao, n.Dominio, n.Parametro);
    for (const TDadosBanco &b : t.Bancos)
        d << QStringLiteral("banco %1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
                 .arg(b.CodigoSistema)
                 .arg(b.Rotulo, b.NomeBanco, b.NomeBackup)
                 .arg(b.TamanhoBackup)
                 .arg(b.PortaPadrao)
                 .arg(b.Usuario, b.Senha)
                 .arg(b.GerenciadorBD)
                 .arg(b.Grupo, b.FiltroBackup);
    for (const TDadosChaveRegistro &r : t.ChavesRegistro)
        d << QStringLiteral("registro %1|%2|%3|%4|%5|%6|%7|%8")
                 .arg(r.CodigoSistema)
                 .arg(r.NomeBanco, r.Principal, r.CaminhoBanco, r.Porta, r.Servidor,
                      r.SistemaOperacional, r.TamanhoBackup);
    for (const TDadosArquivoInicializacao &a : t.ArquivosInicializacao)
        d << QStringLiteral("inicializacao %1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                 .arg(a.CodigoSistema)
                 .arg(a.NomeBanco, a.Diretorio, a.NomeArquivo, a.SecaoParametros, a.ParametroCaminhoBanco,
                      a.ParametroPorta, a.ParametroServidor, a.ParametroSistemaOperacional, a.ParametroTamanhoBackup);
    for (const TDadosTabelaCliente &c : t.TabelasCliente)
        d << QStringLiteral("tabela_cliente %1|%2|%3|%4|%5")
                 .arg(c.CodigoSistema)
                 .arg(c.NomeBanco, c.Tabela, c.ColunaCliente, c.ColunaPontoAdicional);
    return d;
}

QStringList Chaves(const TSistemas &lista)
{
    QStringList chaves;
    for (const ISistemaPtr &s : lista)
        chaves << s->Chave();
    return chaves;
}

// The artwork a picture of the catalogue was packed from, as an image list keeps it.
QImage Arte(const QString &Nome)
{
    const QImage arte(QStringLiteral(KV_SOURCE_DIR "/resources/rendered/systems/") + Nome);
    EXPECT_FALSE(arte.isNull()) << Nome.toStdString();
    return TListaImagens::Mascarar(arte, Qt::white);
}

class CatalogoDemo : public LancamentoTeste
{
protected:
    void Empacotar()
    {
        ASSERT_TRUE(
            Script(QStringLiteral("build-demo-catalogue.sh"), {CaminhoArquivoCatalogo(), QStringLiteral(KV_CLI_PATH)}));
        CarregarCatalogo(true);
    }
};

TEST_F(CatalogoDemo, DescribesExactlyTheBuiltInProductLine)
{
    Empacotar();
    ASSERT_EQ(FCatalogo->Origem(), TOrigemCatalogo::Arquivo);
    const QStringList doArquivo = Descrever(FCatalogo->Tabelas());
    const QStringList embutido = Descrever(CatalogoPadrao());
    for (qsizetype i = 0; i < std::max(doArquivo.size(), embutido.size()); ++i)
        EXPECT_EQ(doArquivo.value(i), embutido.value(i)) << "row " << i;

    // The same systems, built the same way: the built-in catalogue adds none to the lists.
    const QStringList chaves = Chaves(*FCatalogo->Sistemas());
    FCatalogo->UsarCatalogoPadrao();
    EXPECT_EQ(Chaves(*FCatalogo->Sistemas()), chaves);

    // Backups of the product line: the fiscal and accounting systems share "Escrita";
    // KVXML lists a database but stays a plain local system.
    QStringList backups;
    for (const IBackupSistemaPtr &b : *FCatalogo->BackupsSistemas())
        backups << QStringLiteral("%1:%2:%3").arg(b->Rotulo()).arg(b->Sistemas()->Quantidade()).arg(b->FiltroBackup());
    EXPECT_EQ(backups,
              QStringList({QStringLiteral("KVDPessoal:1:KVDPessoal*.bck"), QStringLiteral("Escrita:2:KVEscrita*.bck"),
                           QString::fromUtf8("KVPatrimônio:1:KVPatrimonio*.bck"),
                           QString::fromUtf8("KVHonorários:1:KVHonorarios*.bck")}));
    EXPECT_FALSE(FCatalogo->SistemasBancosDados()->PorCodigo(kCodigoKVXML));
}

TEST_F(CatalogoDemo, EverySystemGetsItsOwnPicturesAndTreeIcon)
{
    Empacotar();
    const TListasImagensSistemas &listas = FCatalogo->Imagens();
    int comFiguras = 0;
    for (const ISistemaPtr &s : *FCatalogo->Sistemas()) {
        SCOPED_TRACE(s->Chave().toStdString());
        if (s->IndiceImagem() < 0)
            continue;
        // Cloud pictures exist for the systems published in the cloud (DeDodoz's are its own).
        const bool nuvem = s->Plataforma() == ptNuvem;
        if (nuvem && !FCatalogo->Tabelas().UltimoSistemaNuvem(s->Codigo()))
            continue;
        const TDadosSistema *linha = FCatalogo->Tabelas().Sistema(s->Codigo());
        ASSERT_TRUE(linha);
        const QString arte = linha->Pasta.toLower() + (nuvem && s->Codigo() != kCodigoDeDodoz ? "_nuvem" : "");
        ASSERT_EQ(s->ImagemOff().size(), QSize(96, 96));
        EXPECT_EQ(s->ImagemOff(), Arte(arte + QStringLiteral("_desligada.bmp")));
        EXPECT_EQ(s->ImagemOn(), Arte(arte + QStringLiteral("_ligada.bmp")));
        ASSERT_EQ(s->ImagemOnGrande().size(), QSize(100, 100));
        EXPECT_EQ(s->ImagemOffGrande(), Arte(arte + QStringLiteral("_desligada_grande.bmp")));
        EXPECT_EQ(s->ImagemOnGrande(), Arte(arte + QStringLiteral("_ligada_grande.bmp")));
        const QImage icone = listas.Arvore->Imagem(s->IndiceImagem() + kDeslocamentoIconeArvore);
        EXPECT_EQ(icone, Arte(linha->Pasta.toLower() + QStringLiteral("_icone.bmp")));
        ++comFiguras;
    }
    EXPECT_EQ(comFiguras, 10 + 7) << "every local system but the hub, and the seven cloud ones";
    // Index 0 to 10, no gap left to a padding copy.
    EXPECT_EQ(listas.PequenaDesligada->Quantidade(), 11);
    EXPECT_EQ(listas.GrandeLigada->Quantidade(), 11);
    EXPECT_EQ(listas.Arvore->Quantidade(), 11 + kDeslocamentoIconeArvore);
}

// The demo folder that ./run prepares, on an X server of the test's own.
class PreparacaoDemo : public LancamentoTeste
{
protected:
    ::testing::AssertionResult Preparar()
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KV_CLI"), QStringLiteral(KV_CLI_PATH));
        ambiente.insert(QStringLiteral("KV_SISTEMA_DEMO"), QStringLiteral(KV_SISTEMA_DEMO_PATH));
        return Script(QStringLiteral("prepare-demo.sh"), {FRaiz.Path()}, ambiente);
    }
};

TEST_F(PreparacaoDemo, EveryLocalSystemButKVAgendaIsInstalledAndRecognisedRunning)
{
    if (!TemDisplay())
        GTEST_SKIP() << "no X display";
    TelaPropria tela;
    if (!tela.Pronta())
        GTEST_SKIP() << "needs Xvfb";
    ASSERT_TRUE(Preparar());
    EXPECT_TRUE(
        QFileInfo::exists(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("kvtrivenor.ini"))));
    CarregarCatalogo(true);
    // The databases name the demo's Firebird server, the one the tests use.
    for (const TDadosBanco &banco : FCatalogo->Tabelas().Bancos) {
        EXPECT_EQ(banco.PortaPadrao, qEnvironmentVariableIntValue("FB_PORT") ? qEnvironmentVariableIntValue("FB_PORT") : 3055);
        EXPECT_EQ(banco.Senha, qEnvironmentVariable("FB_PASS", QStringLiteral("masterkey")));
    }

    // Every local system (KVDPessoal, the code-1 system, is listed with the
    // database-backed ones only).
    QList<ISistemaLocalPtr> lancados;
    for (const ISistemaPtr &sistema : *FCatalogo->Sistemas()) {
        const ISistemaLocalPtr s = std::dynamic_pointer_cast<ISistemaLocal>(sistema);
        if (!s)
            continue;
        SCOPED_TRACE(s->Rotulo().toStdString());
        EXPECT_EQ(s->Instalado(), s->Codigo() != 12) << "KVAgenda alone stays uninstalled";
        if (s->Instalado() && s->Codigo() != kCodigoKVTrivenor) {
            EXPECT_FALSE(s->Executando());
            s->Executar();
            lancados << s;
        }
    }
    ASSERT_EQ(lancados.size(), 9);
    QList<platform::WindowHandle> janelas;
    for (const ISistemaLocalPtr &s : lancados) {
        SCOPED_TRACE(s->Rotulo().toStdString());
        EXPECT_TRUE(Esperar([&] { return s->Executando(); })) << "its stand-in's window is not the catalogue's";
        if (!JanelasDe(s).empty())
            janelas << JanelasDe(s).front()->Handle();
    }
    EXPECT_EQ(FInicios->Linhas().size(), 9);
    for (platform::WindowHandle j : janelas)
        EXPECT_EQ(janelas.count(j), 1) << "one window stood for two systems";

    // ./run again over the same folder, with the programs still open.
    EXPECT_TRUE(Preparar());
    EXPECT_TRUE(FCatalogo->SistemasLocais()->PorCodigo(5)->Instalado());
}

} // namespace
