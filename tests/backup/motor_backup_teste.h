#pragma once
// The engine against the real Firebird server: a backup group whose databases the test
// creates, an engine with short pauses driven through the test interface TInterface, and
// every question of the message box answered Yes and recorded.

#include "ambiente_backup_teste.h"
#include "../databases/ambiente_bancos_teste.h"
#include "../databases/servidor_firebird_teste.h"

#include "backup/arquivo_configuracao_backup.h"
#include "databases/model/banco_dados.h"
#include "foundation/paths.h"

#include <QDir>

template <class TInterface>
class MotorBackupTeste : public ServidorFirebirdTeste
{
public:
    void SetUp() override
    {
        ServidorFirebirdTeste::SetUp();
        if (IsSkipped())
            return;
        CriarArquivoConfiguracaoBackup(nullptr);
        FInterface = std::make_shared<TInterface>();
        FMotor = std::make_shared<TMotorBackupFirebird>(FInterface);
        FMotor->PausaNovaTentativa = 200;
        FMotor->PausaRestauracao = 200;
        DefinirMotorBackup(FMotor);
        ui_hooks::DefinirCaixaMensagem([this](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes b) {
            Perguntas << t;
            return b == ui_hooks::Botoes::SimNao ? ui_hooks::RespostaSim : ui_hooks::RespostaOk;
        });
        FBackup = std::make_shared<TBackupTeste>(QStringLiteral("Grupo"), FAmbiente.Raiz().Sub(QStringLiteral("copias")));
        QDir().mkpath(FAmbiente.Raiz().Sub(QStringLiteral("copias")));
    }
    void TearDown() override
    {
        ui_hooks::DefinirCaixaMensagem({});
        ServidorFirebirdTeste::TearDown();
    }

    // A database of the group with Linhas rows, on the server named Host.
    IBancoDadosPtr Banco(const QString &Nome, int Linhas, const QString &Host = {}, const QString &Senha = {})
    {
        const QString caminho = CriarBancoComDados(Nome, Linhas);
        TDadosBanco dados = DescritorTeste(caminhos::NomeArquivo(caminho));
        dados.Usuario = Dados().Usuario;
        dados.Senha = Senha.isEmpty() ? Dados().Senha : Senha;
        dados.TamanhoBackup = 0;
        auto servidor = ServidoresFirebirdCompartilhados()->Adicionar(Host.isEmpty() ? Dados().Host : Host,
                                                                      Dados().Porta, soLinux, gbdFirebird_2_5, true);
        auto banco = std::make_shared<TBancoDados>(dados, servidor, caminhos::Diretorio(caminho), QString());
        FBackup->Bancos->Adicionar(banco, true);
        return banco;
    }

    TAmbienteBancos FAmbiente;
    std::shared_ptr<TInterface> FInterface;
    std::shared_ptr<TMotorBackupFirebird> FMotor;
    std::shared_ptr<TBackupTeste> FBackup;
    QStringList Perguntas;
};
