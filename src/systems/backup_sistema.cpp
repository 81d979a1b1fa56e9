#include "systems/backup_sistema.h"

#include "foundation/errors.h"
#include "foundation/paths.h"
#include "systems/motor_backup.h"

namespace {

// Discovery (a folder above this one) raises this when a system's main database is not
// found; a backup skips such a system without a message.
bool BancoNaoEncontrado(const Exception &e) { return e.ClassName() == QStringLiteral("EBancoDadosNaoEncontrado"); }

// The installed systems of the group, each loaded again; a system whose main database is
// not found is left out.
QVector<ISistemaBancoDadosPtr> SistemasCarregados(const TSistemasBancosDados &Sistemas)
{
    QVector<ISistemaBancoDadosPtr> carregados;
    for (const ISistemaBancoDadosPtr &sistema : Sistemas) {
        if (!sistema || !sistema->Instalado())
            continue;
        try {
            sistema->Carregar();
        } catch (const Exception &e) {
            if (!BancoNaoEncontrado(e))
                throw;
            continue;
        }
        carregados << sistema;
    }
    return carregados;
}

} // namespace

TBackupSistema::TBackupSistema(const ISistemaBancoDadosPtr &Sistema, const QString &Rotulo,
                               const QString &NomeArquivoBCKPadrao, const QString &FiltroBackup,
                               const QString &Diretorio)
    : FRotulo(Rotulo), FNomeArquivoBCKPadrao(NomeArquivoBCKPadrao), FFiltroBackup(FiltroBackup),
      FDiretorio(Diretorio), FSistemas(std::make_shared<TSistemasBancosDados>()),
      FBancosDados(std::make_shared<TBancosDados>()),
      FPontosAdicionais(std::make_shared<TBancosDadosPontosAdicionais>()),
      FBancosSelecionados(std::make_shared<TBancosDados>())
{
    // Without a folder there is no archive yet (a bare name would land in whatever folder
    // the program was started from): the window or the user chooses one.
    if (!Diretorio.isEmpty() && !NomeArquivoBCKPadrao.isEmpty()) {
        try {
            FArquivoBCK = std::make_shared<TArquivoBCK>(caminhos::Juntar(Diretorio, NomeArquivoBCKPadrao));
        } catch (const Exception &) {
            // A file of that name that is no archive: the archive is chosen later.
        }
    }
    if (Sistema) {
        FSistemas->Adicionar(Sistema, true);
        for (const IBancoDadosPtr &banco : *Sistema->BancosDados())
            FBancosDados->Adicionar(banco, true);
    }
}

void TBackupSistema::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<TBackupSistema>(Outro);
    if (!outro || outro.get() == this)
        return;
    FNomeArquivoBCKPadrao = outro->FNomeArquivoBCKPadrao;
    FFiltroBackup = outro->FFiltroBackup;
    if (outro->FArquivoBCK) {
        try {
            FArquivoBCK = std::make_shared<TArquivoBCK>(outro->FArquivoBCK->Caminho());
        } catch (const Exception &) {
            FArquivoBCK.reset();
        }
    }
    FSistemas->Limpar();
    FBancosDados->Limpar();
    FPontosAdicionais->Limpar();
    for (const ISistemaBancoDadosPtr &s : *outro->FSistemas)
        FSistemas->Adicionar(s, true);
    for (const IBancoDadosPtr &b : *outro->FBancosDados)
        FBancosDados->Adicionar(b, true);
    for (const IBancoDadosPontoAdicionalPtr &p : *outro->FPontosAdicionais)
        FPontosAdicionais->Adicionar(p, true);
}

void TBackupSistema::AdicionarSistema(const ISistemaBancoDadosPtr &Sistema)
{
    if (!Sistema)
        return;
    FSistemas->Adicionar(Sistema, true);
    AdicionarBancosSistema(Sistema);
}

void TBackupSistema::AdicionarBancosSistema(const ISistemaBancoDadosPtr &Sistema)
{
    for (const IBancoDadosPtr &banco : *Sistema->BancosDados())
        FBancosDados->Adicionar(banco, true);
    for (const IBancoDadosPontoAdicionalPtr &ponto : *Sistema->PontosAdicionais()) {
        FPontosAdicionais->Adicionar(ponto, true);
        FBancosDados->Adicionar(ponto, true);
    }
}

void TBackupSistema::Carregar()
{
    FBancosDados->Limpar();
    FPontosAdicionais->Limpar();
    for (const ISistemaBancoDadosPtr &sistema : SistemasCarregados(*FSistemas))
        AdicionarBancosSistema(sistema);
}

TBancosDadosPtr TBackupSistema::BancosDados()
{
    FBancosDados->Limpar();
    for (const ISistemaBancoDadosPtr &sistema : *FSistemas) {
        if (!sistema || !sistema->Instalado())
            continue;
        for (const IBancoDadosPtr &banco : *sistema->BancosDados()) {
            banco->Carregar();
            FBancosDados->Adicionar(banco, true);
        }
    }
    return FBancosDados;
}

TBancosDadosPontosAdicionaisPtr TBackupSistema::PontosAdicionais()
{
    FPontosAdicionais->Limpar();
    for (const ISistemaBancoDadosPtr &sistema : SistemasCarregados(*FSistemas))
        for (const IBancoDadosPontoAdicionalPtr &ponto : *sistema->PontosAdicionais())
            FPontosAdicionais->Adicionar(ponto, true);
    // The list of databases is rebuilt from the systems just loaded.
    BancosDados();
    return FPontosAdicionais;
}

namespace {

// This group as the engine's request names it: shared when it is owned by one, otherwise
// a reference that owns nothing (a group on the stack of a test).
IBackupSistemaPtr Proprio(TBackupSistema *Backup)
{
    if (std::shared_ptr<TBackupSistema> dono = Backup->weak_from_this().lock())
        return dono;
    return IBackupSistemaPtr(IBackupSistemaPtr(), Backup);
}

} // namespace

void TBackupSistema::CopiarBanco(const TBancosDadosPtr &BancosSelecionados)
{
    MotorBackup().Copiar(PedidoBackup(Proprio(this), BancosSelecionados ? *BancosSelecionados : TBancosDados()));
}

void TBackupSistema::EnviarBanco(const TBancosDadosPtr &BancosSelecionados, const QString &DescricaoSistema)
{
    MotorBackup().Enviar(PedidoBackup(Proprio(this), BancosSelecionados ? *BancosSelecionados : TBancosDados()),
                         DescricaoSistema);
}

void TBackupSistema::RestaurarBanco(const TBancosDadosPtr &BancosSelecionados)
{
    MotorBackup().Restaurar(PedidoBackup(Proprio(this), BancosSelecionados ? *BancosSelecionados : TBancosDados()));
}

IBackupSistemaPtr TBackupsSistemas::Adicionar(const QString &Rotulo, const ISistemaBancoDadosPtr &Sistema,
                                              const QString &NomeArquivoBCKPadrao, const QString &FiltroBackup,
                                              bool Atualizar)
{
    return Adicionar(std::make_shared<TBackupSistema>(Sistema, Rotulo, NomeArquivoBCKPadrao, FiltroBackup, QString()),
                     Atualizar);
}

IBackupSistemaPtr TBackupsSistemas::PorRotulo(const QString &Rotulo) const
{
    return Primeiro([&](const IBackupSistemaPtr &b) { return b->Rotulo().compare(Rotulo, Qt::CaseInsensitive) == 0; });
}
