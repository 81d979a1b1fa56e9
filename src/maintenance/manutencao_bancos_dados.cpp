#include "maintenance/manutencao_bancos_dados.h"

#include "backup/mensagens_restauracao.h"
#include "backup/restauracoes_incompletas.h"
#include "customer/usuarios.h"
#include "databases/firebird/conexao_firebird.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

#include <QMap>

namespace {

void LogErro(const QString &Texto)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Erro(Texto);
}

const QString PrezadoCliente = QStringLiteral("\"Prezado Cliente\"\r\r");

} // namespace

void VerificarOnline(IBancoDados &Banco)
{
    TConexaoFirebird conexao(Banco.Conexao().Dados());
    conexao.Conectar();
    conexao.Desconectar();
}

QString ReinicioRecusado(IBancoDados &Banco)
{
    std::optional<TRestauracaoIncompleta> marca;
    try {
        marca = TRestauracoesIncompletas().PorChave(Banco.Chave());
    } catch (const Exception &e) {
        // An unreadable record cannot tell the database is safe.
        return QStringLiteral("O registro de restaurações não concluídas não pôde ser lido: ") + e.Message();
    }
    if (!marca)
        return {};
    Banco.Encerrar();
    return mensagens_restauracao::ReinicioRecusado(Banco.Rotulo(), marca->CopiaSeguranca);
}

void LogReinicio(const QString &Operador, const IBancoDados &Banco, const QString &Resultado)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Informacao(QStringLiteral("Manutenção: reinício do banco %1 (%2) pedido por %3: %4")
                            .arg(Banco.Rotulo(), Banco.CaminhoArquivo(), Operador, QString(Resultado).simplified()));
}

TManutencaoBancosDados::TManutencaoBancosDados(const TBackupsSistemasPtr &Todos, const TOferecido &Oferecido)
    : Reiniciar([](IBancoDados &Banco) { Banco.Reiniciar(); }), FBackups(std::make_shared<TBackupsSistemas>())
{
    if (!Todos)
        return;
    for (const IBackupSistemaPtr &b : *Todos)
        if (!Oferecido || Oferecido(*b))
            FBackups->Adicionar(b, false);
}

QStringList TManutencaoBancosDados::Sistemas() const
{
    QStringList rotulos;
    for (const IBackupSistemaPtr &b : *FBackups)
        rotulos << b->Rotulo();
    return rotulos;
}

IBackupSistemaPtr TManutencaoBancosDados::Backup() const { return FBackups->PorRotulo(FSistema); }

void TManutencaoBancosDados::Selecionar(const QString &Rotulo)
{
    FBancos.clear();
    FUsuarios.clear();
    FSistema = Rotulo;
    Atualizar();
}

void TManutencaoBancosDados::Atualizar()
{
    QMap<QString, bool> marcas;
    QMap<QString, std::optional<bool>> resultados;
    for (const TLinhaBancoManutencao &l : FBancos) {
        marcas[l.Rotulo] = l.Selecao;
        resultados[l.Rotulo] = l.Realizada;
    }
    FBancos.clear();
    FUsuarios.clear();
    const IBackupSistemaPtr backup = Backup();
    if (!backup)
        return;
    try {
        backup->Carregar();
    } catch (const Exception &e) {
        LogErro(e.ClassName() + QStringLiteral(" -> ") + e.Message());
    }
    const TBancosDadosPtr bancos = backup->BancosDadosAtuais();
    for (const IBancoDadosPtr &banco : *bancos) {
        TLinhaBancoManutencao linha;
        linha.Rotulo = banco->Rotulo();
        linha.Chave = banco->Chave();
        try {
            const TUsuariosBancoPtr usuarios = banco->UsuariosConectados();
            linha.Usuarios = usuarios->Quantidade();
            linha.Selecao = bancos->Quantidade() == 1;
            if (marcas.contains(linha.Rotulo))
                linha.Selecao = marcas.value(linha.Rotulo);
            linha.Realizada = resultados.value(linha.Rotulo);
            if (banco->Servidor()->PossuiTabelaConexoes())
                for (const IUsuarioBancoPtr &u : *usuarios)
                    FUsuarios.push_back({u->NomeLogin(), u->Estacao()});
        } catch (const Exception &e) {
            linha.Usuarios.reset();
            linha.Realizada = false;
            LogErro(e.ClassName() + QStringLiteral(" -> ") + e.Message());
        }
        FBancos.push_back(linha);
    }
}

TManutencaoBancosDados::TConclusao TManutencaoBancosDados::Executar()
{
    int sucessos = 0, falhas = 0;
    FRecusas.clear();
    const IBackupSistemaPtr backup = Backup();
    QString operador = Operador;
    if (operador.isEmpty())
        operador = UsuarioAtual() ? UsuarioAtual()->Nome() : QStringLiteral("(sem login)");
    for (TLinhaBancoManutencao &linha : FBancos) {
        if (!linha.Selecao)
            continue;
        linha.Realizada = false;
        IBancoDadosPtr banco;
        try {
            // By label and key: the list may have been found again since the row was read.
            if (backup)
                for (const IBancoDadosPtr &b : *backup->BancosDadosAtuais())
                    if (b->Rotulo() == linha.Rotulo && b->Chave().compare(linha.Chave, Qt::CaseInsensitive) == 0)
                        banco = b;
            if (!banco)
                throw Exception(QStringLiteral("Banco de dados não encontrado: ") + linha.Rotulo);
            if (const QString recusa = ReinicioRecusado(*banco); !recusa.isEmpty()) {
                FRecusas << recusa;
                throw Exception(recusa);
            }
            Reiniciar(*banco);
            // Reiniciar logs a failed "online" and returns: only an attachment tells.
            VerificarOnline(*banco);
            linha.Realizada = true;
            LogReinicio(operador, *banco, QStringLiteral("realizado"));
            ++sucessos;
        } catch (const Exception &e) {
            LogErro(e.ClassName() + QStringLiteral(" -> ") + e.Message() +
                    (banco ? QStringLiteral(" -> ") + banco->CaminhoArquivo() : QString()));
            if (banco)
                LogReinicio(operador, *banco, QStringLiteral("não realizado: ") + e.Message());
            ++falhas;
        }
    }
    Atualizar();
    if (sucessos == 0 && falhas == 0)
        return TConclusao::NadaMarcado;
    if (sucessos == 0)
        return TConclusao::Falhou;
    return falhas > 0 ? TConclusao::Parcial : TConclusao::Sucesso;
}

QString TManutencaoBancosDados::Mensagem(TConclusao Conclusao)
{
    switch (Conclusao) {
    case TConclusao::NadaMarcado:
        return PrezadoCliente + QStringLiteral("Selecione ao menos um banco de dados para realizar a manutenção!");
    case TConclusao::Falhou:
        return PrezadoCliente + QStringLiteral("A Manutenção do(s) Banco(s) de Dados falhou!");
    case TConclusao::Parcial:
        return PrezadoCliente + QStringLiteral("A Manutenção do(s) Banco(s) de Dados foi concluída com algumas falhas!");
    case TConclusao::Sucesso:
        return PrezadoCliente + QStringLiteral("A Manutenção do(s) Banco(s) de Dados foi realizada com sucesso.");
    }
    return {};
}
