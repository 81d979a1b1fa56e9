/*
 * TAmbienteBancos builds a throw-away root, points the application folders at it, creates an empty
 * log, opens it and recreates the shared lists; its destructor releases the log and recreates the
 * lists again. Log() reads the file back for assertions. DescritorTeste gives a fixed Firebird 2.5
 * database descriptor. The two fakes answer their readers from a TLocalDescrito the test can
 * change, with fixed key and parameter names and setters that do nothing.
 */
#pragma once
// What the database-object tests share: a throw-away machine root (default database
// folders, network shares, the hub's data folder), a log that records, fresh shared
// lists, and fakes of the location readers.

#include "databases/locations/leitores_descricao.h"
#include "databases/model/listas_compartilhadas.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/text/cp1252.h"
#include "support/temp_root.h"
#include "common/dados_catalogo.h"

#include <QFile>
#include <QStringList>

class TAmbienteBancos
{
public:
    TAmbienteBancos()
    {
        // FRaiz, a member, is built before this body runs, so the folders configured here lie
        // under the throw-away root.
        ConfigurarPastasAplicacao();
        FLog = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
        QFile log(FLog);
        // If the log cannot be created or emptied, the process aborts instead of running tests
        // that read it.
        if (!log.open(QIODevice::WriteOnly))
            std::abort();
        log.close();
        CriarArquivoLog();
        RecriarListasCompartilhadas();
    }
    ~TAmbienteBancos()
    {
        LiberarArquivoLog();
        // The lists are recreated again on destruction, so objects added by one test are not seen
        // by the next.
        RecriarListasCompartilhadas();
    }

    const TempRoot &Raiz() const { return FRaiz; }

    // The lines written so far without their time, each as "LEVEL;message" (the level in
    // full capitals: the log itself capitalises ASCII letters only).
    QStringList Log() const
    {
        QFile log(FLog);
        // A missing or unreadable log gives an empty list.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList linhas;
        for (const QString &linha :
             cp1252::Decodificar(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList partes = linha.split(u';');
            // Field 1, the time, is dropped and the later fields are joined again with ';', so
            // messages containing ';' survive. For example, "Erro;10:00;a;b" becomes "ERRO;a;b".
            linhas << partes.value(0).toUpper() + u';' + partes.mid(2).join(u';');
        }
        return linhas;
    }
    QString TextoLog() const { return Log().join(u'\n'); }

private:
    TempRoot FRaiz;
    QString FLog;
};

// Fixed descriptor: system code 7, label "Principal", port 3050 and a backup size of 40. The
// database name and manager can be changed per test.
inline TDadosBanco DescritorTeste(const QString &NomeBanco = QStringLiteral("DADOS.FDB"),
                                  TGerenciadorBD Gerenciador = gbdFirebird_2_5)
{
    TDadosBanco dados;
    dados.CodigoSistema = 7;
    dados.Rotulo = QStringLiteral("Principal");
    dados.NomeBanco = NomeBanco;
    dados.NomeBackup = QStringLiteral("sistema.bck");
    dados.TamanhoBackup = 40;
    dados.PortaPadrao = 3050;
    dados.Usuario = QStringLiteral("SYSDBA");
    dados.Senha = QStringLiteral("segredo-teste");
    dados.GerenciadorBD = Gerenciador;
    return dados;
}

// Where a registry entry or an initialization file places a database; the test edits it.
struct TLocalDescrito
{
    QString Servidor;
    int32_t Porta = 0;
    TSistemaOperacional SistemaOperacional = soDesconhecido;
    QString CaminhoBanco;
    int32_t TamanhoBackup = 0;
};

class TRegistroFalso : public IRegistroSistema
{
public:
    TRegistroFalso(QString Chave, TLocalDescrito Local) : FLocal(std::move(Local)), FChave(std::move(Chave)) {}
    // Public, so a test can move the described location after creating the fake; the readers below
    // return its current values.
    TLocalDescrito FLocal;

    // Chave and ChavePrincipal both return the key given to the constructor.
    QString Chave() const override { return FChave; }
    void Atualizar(const IObjetoListavelPtr &) override {}
    QString ChavePrincipal() const override { return FChave; }
    QString ChaveCaminhoBanco() const override { return QStringLiteral("Caminho"); }
    QString ChavePorta() const override { return QStringLiteral("Porta"); }
    QString ChaveServidor() const override { return QStringLiteral("Servidor"); }
    QString ChaveSistemaOperacional() const override { return QStringLiteral("SO"); }
    QString ChaveTamanhoBackup() const override { return QStringLiteral("Tamanho"); }
    // The setters ignore their arguments, so the key names always stay the fixed ones.
    void SetChaveCaminhoBanco(const QString &) override {}
    void SetChavePorta(const QString &) override {}
    void SetChaveServidor(const QString &) override {}
    void SetChaveSistemaOperacional(const QString &) override {}
    void SetChaveTamanhoBackup(const QString &) override {}
    QString CaminhoBanco() override { return FLocal.CaminhoBanco; }
    int32_t Porta() override { return FLocal.Porta; }
    QString Servidor() override { return FLocal.Servidor; }
    TSistemaOperacional SistemaOperacional() override { return FLocal.SistemaOperacional; }
    int32_t TamanhoBackup() override { return FLocal.TamanhoBackup; }

private:
    QString FChave;
};

class TArquivoInicializacaoFalso : public IArquivoInicializacaoSistema
{
public:
    // The path is wrapped in a TArquivoDisco, which Arquivo() returns as is.
    TArquivoInicializacaoFalso(QString Caminho, TLocalDescrito Local)
        : FLocal(std::move(Local)), FArquivo(std::make_shared<TArquivoDisco>(std::move(Caminho)))
    {
    }
    TLocalDescrito FLocal;

    // The key is the file's path followed by ";Banco", the section named by SecaoParametros.
    QString Chave() const override { return FArquivo->Caminho() + QStringLiteral(";Banco"); }
    void Atualizar(const IObjetoListavelPtr &) override {}
    IArquivoDiscoPtr Arquivo() const override { return FArquivo; }
    QString SecaoParametros() const override { return QStringLiteral("Banco"); }
    QString ParametroCaminhoBanco() const override { return QStringLiteral("Caminho"); }
    QString ParametroPorta() const override { return QStringLiteral("Porta"); }
    QString ParametroServidor() const override { return QStringLiteral("Servidor"); }
    QString ParametroSistemaOperacional() const override { return QStringLiteral("SO"); }
    QString ParametroTamanhoBackup() const override { return QStringLiteral("Tamanho"); }
    // The location readers return FLocal as the test last left it.
    QString CaminhoBanco() override { return FLocal.CaminhoBanco; }
    int32_t Porta() override { return FLocal.Porta; }
    QString Servidor() override { return FLocal.Servidor; }
    TSistemaOperacional SistemaOperacional() override { return FLocal.SistemaOperacional; }
    int32_t TamanhoBackup() override { return FLocal.TamanhoBackup; }

private:
    IArquivoDiscoPtr FArquivo;
};
