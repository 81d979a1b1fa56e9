#pragma once
// A throw-away machine with KVFiscal and KVContábil installed and the demo's databases on the
// Firebird server of this run: their "Escrita" backup group holds a row with code 999 (ignored)
// and a second office, "Serra Verde" (3141). The hub knows the demo's office (2718) and has one
// user, ADMINISTRADOR, logged in.

#include "customer/usuarios_teste.h"

#include "customer/cliente.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/settings/configuracoes.h"
#include "support/arquivos_teste.h"
#include "systems/sistema_local.h"

#include <QProcess>
#include <QRegularExpression>

class DemoReconfiguracao : public UsuariosTeste
{
protected:
    // CriarBancos false: only where the databases are recorded (no server needed). Sistemas:
    // the systems installed.
    void Preparar(bool CriarBancos, const QList<int> &Sistemas = {2, 3})
    {
        // The server reaches the databases as the user firebird.
        QFile::setPermissions(FRaiz.Path(), QFile::permissions(FRaiz.Path()) | QFile::ExeOther | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ReadGroup);
        Configuracoes().Gravar(QStringLiteral("BancoDados"), QStringLiteral("SenhaPadrao"),
                               qEnvironmentVariable("FB_PASS", QStringLiteral("masterkey")));
        // A catalogue made after the password is known (its databases take it when made).
        FCatalogo = std::make_shared<TCatalogoSistemas>();
        RegistrarCatalogoSistemas(FCatalogo);
        FCatalogo->Preparar(TListasImagensSistemas::Criar());
        FCatalogo->UsarCatalogoPadrao();
        // Both executables first, then one rebuild of the catalogue.
        for (int codigo : Sistemas) {
            auto local = std::dynamic_pointer_cast<TSistemaLocal>(Sistema(codigo));
            ASSERT_TRUE(local);
            EscreverArquivo(caminhos::Juntar(caminhos::Juntar(DiretorioFabricante()->Caminho(), local->Pasta()),
                                             local->NomeExecutavel()),
                            {});
        }
        FCatalogo->UsarCatalogoPadrao();
        for (int codigo : Sistemas)
            ASSERT_TRUE(Sistema(codigo)->Instalado()) << codigo;
        QProcess script;
        script.setWorkingDirectory(QStringLiteral(KV_SCRIPTS_DIR "/.."));
        QStringList args{QStringLiteral("scripts/demo-databases.sh"), FRaiz.Path()};
        if (CriarBancos)
            args << QStringLiteral("--criar-bancos");
        script.start(QStringLiteral("bash"), args);
        ASSERT_TRUE(script.waitForFinished(180000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        FCatalogo->UsarCatalogoPadrao();

        FLog = Caminho(QStringLiteral("KVTrivenor.log"));
        EscreverArquivo(FLog, "");
        CriarArquivoLog();
        {
            TUsuarios usuarios(Caminho(), false);
            usuarios.Adicionar(QStringLiteral("ADMINISTRADOR"), QStringLiteral("admin123"), true, QDate(9999, 12, 31),
                               QTime(0, 0), QTime(23, 59, 59), nullptr, true, true);
            usuarios.Salvar();
        }
        DefinirUsuarios(std::make_shared<TUsuarios>(Caminho()));
        DefinirUsuarioAtual(Usuarios()->PorNome(QStringLiteral("ADMINISTRADOR")));
        auto cliente = std::make_shared<TCliente>();
        cliente->SetCodigo(2718);
        cliente->SetRazaoSocial(QStringLiteral("Horizonte Azul Contabilidade Ltda"));
        cliente->SetNomeFantasia(QStringLiteral("Horizonte Azul"));
        cliente->Atualizar();
        DefinirCliente(cliente);
    }
    void TearDown() override
    {
        LiberarArquivoLog();
        UsuariosTeste::TearDown();
    }
    static bool ServidorDisponivel() { return !qEnvironmentVariable("FB_HOST").isEmpty(); }

    // Points both databases of the group at another port of this machine, for a server that
    // is down or never answers, and makes each attempt give up after Segundos.
    void ApontarEscritaPara(int Porta, int Segundos)
    {
        const QString registro = FRaiz.Sub(QStringLiteral("var/lib/registro/HKEY_LOCAL_MACHINE.ini"));
        QFile f(registro);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString texto = QString::fromUtf8(f.readAll());
        f.close();
        texto.replace(QRegularExpression(QStringLiteral("Porta=\\d+")), QStringLiteral("Porta=%1").arg(Porta));
        EscreverArquivo(registro, texto.toUtf8());
        const QString ini =
            caminhos::Juntar(DiretorioDadosFabricante()->Caminho(), QStringLiteral("KVContabil/KVContabil.ini"));
        QFile g(ini);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        QString textoIni = QString::fromUtf8(g.readAll());
        g.close();
        textoIni.replace(QRegularExpression(QStringLiteral("Porta=\\d+")), QStringLiteral("Porta=%1").arg(Porta));
        EscreverArquivo(ini, textoIni.toUtf8());
        Configuracoes().Gravar(QStringLiteral("BancoDados"), QStringLiteral("TempoLimiteConexao"), Segundos);
    }

    QString FLog;
};
