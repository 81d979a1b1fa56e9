// A published catalogue names its programs by folder and file below the software house's
// program folders; anything else must never be found, shown as installed or started.
#include "catalogo_teste.h"

#include "support/log_teste.h"
#include "systems/local_programa.h"
#include "systems/sistema_nuvem.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

TDadosSistema Linha(const QString &pasta, const QString &executavel)
{
    TDadosSistema dados;
    dados.CodigoSistema = 7;
    dados.Rotulo = QStringLiteral("Sis7");
    dados.Plataforma = ptWindows;
    dados.Pasta = pasta;
    dados.Executavel = executavel;
    return dados;
}

TEST(LocalPrograma, SoNomesSimplesAbaixoDasPastasDeProgramas)
{
    struct Caso
    {
        const char *pasta;
        const char *executavel;
        bool aceito;
    };
    const Caso casos[] = {
        {"KVPortal", "KVPortal.exe", true},
        {"", "KVPortal.exe", true},          // the folder is the program's name
        {"Kavelin Folha", "folha v2.exe", true},
        {"a..b", "x.exe", true},
        {"", "", true},                      // no program: nothing is looked for
        {"..", "x.exe", false},
        {".", "x.exe", false},
        {"...", "x.exe", false},
        {". .", "x.exe", false},
        {"../../../x", "x.exe", false},
        {"..\\..\\x", "x.exe", false},
        {"sub/pasta", "x.exe", false},
        {"/usr/bin", "x.exe", false},
        {"C:\\Windows", "x.exe", false},
        {"C:", "x.exe", false},
        {"KVPortal", "../x.exe", false},
        {"KVPortal", "/tmp/x.exe", false},
        {"KVPortal", "..\\x.exe", false},
        {"KVPortal", "..", false},
        {"KVPortal", "a:b.exe", false},
        {"KVPortal", "a\tb.exe", false},
        {"", "../../x.exe", false},          // the folder made from the name climbs too
        {"", "..exe", false},                // its folder would be "."
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(LocalProgramaAceito(Linha(QString::fromUtf8(caso.pasta), QString::fromUtf8(caso.executavel))),
                  caso.aceito)
            << caso.pasta << " | " << caso.executavel;
}

class ProgramaForaDasPastas : public CatalogoTeste
{
protected:
    // A program that leaves a mark when it runs.
    QString Programa(const QString &caminho) const
    {
        QDir().mkpath(caminhos::Diretorio(caminho));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(Marca()).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return caminho;
    }
    QString Marca() const { return FRaiz.Sub(QStringLiteral("executou")); }
    bool Executou(int milissegundos) const
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!QFileInfo::exists(Marca())) {
            if (relogio.elapsed() > milissegundos)
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    static QByteArray Sistema(const QString &pasta, const QString &arquivo)
    {
        return QStringLiteral("<sistema><codigo>7</codigo><rotulo>Sis7</rotulo><plataforma>Windows</plataforma>"
                              "<descricao>Sis7</descricao><executavel><pasta>%1</pasta><arquivo>%2</arquivo>"
                              "</executavel></sistema>")
            .arg(pasta, arquivo)
            .toUtf8();
    }
    TListasImagensSistemas FListas = TListasImagensSistemas::Criar();
};

// Loaded from the published package as the hub does, then double-clicked (Executar): a
// program outside the program folders is not installed, not started, and logged.
TEST_F(ProgramaForaDasPastas, NaoEhInstaladoNemExecutado)
{
    LogLigado log;
    // The program folders exist, as on any installed machine ("x/../.." needs "x").
    ASSERT_TRUE(QDir().mkpath(DiretorioFabricante()->Caminho()));
    // The root's "fora/Mal.exe" is two folders above the software house's program folder.
    Programa(FRaiz.Sub(QStringLiteral("fora/Mal.exe")));
    Programa(FRaiz.Sub(QStringLiteral("fora/Mal/Mal.exe")));
    const QString absoluto = FRaiz.Sub(QStringLiteral("fora/Mal.exe"));
    struct Caso
    {
        QString pasta, arquivo;
    };
    const Caso casos[] = {
        {QStringLiteral("../../fora"), QStringLiteral("Mal.exe")},
        {QStringLiteral("../../../") + QFileInfo(FRaiz.Path()).fileName() + QStringLiteral("/fora"), QStringLiteral("Mal.exe")},
        {QString(), QStringLiteral("../../fora/Mal.exe")},
        {FRaiz.Sub(QStringLiteral("fora")), QStringLiteral("Mal.exe")},
        {QStringLiteral("Sis7"), absoluto},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE((caso.pasta + QStringLiteral(" | ") + caso.arquivo).toStdString());
        Publicar(Documento({Sistema(caso.pasta, caso.arquivo)}));
        TCatalogoSistemas catalogo;
        catalogo.Inicializar(FListas);
        const ISistemaLocalPtr sistema = catalogo.SistemasLocais()->PorCodigo(7);
        ASSERT_TRUE(sistema);
        EXPECT_FALSE(sistema->Executavel());
        EXPECT_FALSE(sistema->Instalado());
        sistema->Executar();
        EXPECT_FALSE(Executou(1500));
        EXPECT_TRUE(log.Texto().contains(QStringLiteral("Sistema Sis7 (código 7) recusado: pasta \"%1\" ou programa \"%2\" "
                                                        "fora das pastas de programas")
                                             .arg(caso.pasta, caso.arquivo)))
            << log.Texto().toStdString();
    }

    // The same program inside the program folders is found and runs: the cases above were
    // refused for their names alone.
    Programa(caminhos::Juntar(DiretorioFabricante()->Caminho(), QStringLiteral("Bom/Bom.exe")));
    Publicar(Documento({Sistema(QStringLiteral("Bom"), QStringLiteral("Bom.exe"))}));
    TCatalogoSistemas catalogo;
    catalogo.Inicializar(FListas);
    const ISistemaLocalPtr sistema = catalogo.SistemasLocais()->PorCodigo(7);
    ASSERT_TRUE(sistema);
    EXPECT_TRUE(sistema->Instalado());
    sistema->Executar();
    EXPECT_TRUE(Executou(10000));
}

// The remote-desktop file of a cloud system is opened by the desktop: it is looked for
// under the same rule.
TEST_F(ProgramaForaDasPastas, ArquivoDesktopRemotoForaDasPastasNaoEhAchado)
{
    ASSERT_TRUE(QDir().mkpath(DiretorioFabricante()->Caminho()));
    EscreverArquivo(FRaiz.Sub(QStringLiteral("fora/Mal.rdp")), "full address:s:exemplo\n");
    EscreverArquivo(caminhos::Juntar(DiretorioFabricante()->Caminho(), QStringLiteral("Bom/Bom.rdp")), "x");
    EXPECT_FALSE(TSistemaNuvem(Linha(QStringLiteral("../../fora"), QStringLiteral("Mal.exe")), FAmbiente).Instalado());
    EXPECT_TRUE(TSistemaNuvem(Linha(QStringLiteral("Bom"), QStringLiteral("Bom.exe")), FAmbiente).Instalado());
}

} // namespace
