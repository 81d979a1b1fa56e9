/*
 * Holds one catalogue's state and turns its tables into system objects. Inicializar runs Preparar
 * (pictures, archive component, fresh lists), then Recarregar, which has the reader fill the
 * shared tables in place and calls MontarListas. When no file was read, UsarCatalogoPadrao copies
 * the built-in tables instead. MontarListas creates one object per system row, merges it into the
 * typed lists and groups database systems into backups. Each object shares FAmbiente.
 */
#include "systems/catalogo_sistemas.h"

#include "systems/catalogo_padrao.h"
#include "systems/imagens_catalogo_padrao.h"
#include "foundation/servicos/servicos.h"
#include "systems/leitor_catalogo.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

// The raw pointer is valid only while the registered shared pointer keeps the catalogue alive.
TCatalogoSistemas *CatalogoSistemas() { return Servico<TCatalogoSistemas>().get(); }

void RegistrarCatalogoSistemas(std::shared_ptr<TCatalogoSistemas> Catalogo)
{
    RegistrarServico<TCatalogoSistemas>(std::move(Catalogo));
}

// The hub object exists before any catalogue is read, so KVTrivenor() is never null. This relies
// on FAmbiente being declared before FKVTrivenor.
TCatalogoSistemas::TCatalogoSistemas()
    : FAmbiente(std::make_shared<TAmbienteCatalogo>()),
      FKVTrivenor(std::make_shared<TKVTrivenor>(DadosSistemaPadraoKVTrivenor(), FAmbiente)),
      FFerramentaAcesso(CriarFerramentaAcesso())
{
}

TCatalogoSistemas::~TCatalogoSistemas() { Liberar(); }

// Called from Preparar, so systems built earlier are dropped. The hub, portal and cloud-portal
// objects are not reset here.
void TCatalogoSistemas::CriarListas()
{
    FSistemas = std::make_shared<TSistemas>();
    FSistemasLocais = std::make_shared<TSistemasLocais>();
    FSistemasNuvem = std::make_shared<TSistemasNuvem>();
    FSistemasBancosDados = std::make_shared<TSistemasBancosDados>();
    FBackupsSistemas = std::make_shared<TBackupsSistemas>();
}

void TCatalogoSistemas::Preparar(const TListasImagensSistemas &Imagens, TBackupFile *ComponenteArquivo)
{
    FAmbiente->Imagens = Imagens;
    FComponenteArquivo = ComponenteArquivo;
    CriarListas();
}

void TCatalogoSistemas::Inicializar(const TListasImagensSistemas &Imagens, TBackupFile *ComponenteArquivo)
{
    Preparar(Imagens, ComponenteArquivo);
    try {
        if (!Recarregar())
            UsarCatalogoPadrao();
    } catch (...) {
        // The hub keeps working on the built-in catalogue; the caller shows the failure,
        // and a good file is picked up by the next reload.
        UsarCatalogoPadrao();
        throw;
    }
}

// Only std::exception types are caught. The application's Exception contributes its Message, and
// any other exception its what() text. FFalhaArquivo stays true until a later CarregarArquivo
// succeeds.
bool TCatalogoSistemas::Recarregar()
{
    const QString arquivo = CaminhoArquivoCatalogo();
    try {
        return CarregarArquivo(arquivo);
    } catch (const std::exception &erro) {
        FFalhaArquivo = true;
        const auto *excecao = dynamic_cast<const Exception *>(&erro);
        ArquivoLog()->Erro(QStringLiteral("Catálogo de sistemas %1 ilegível: %2")
                               .arg(arquivo, excecao ? excecao->Message() : QString::fromLocal8Bit(erro.what())));
        throw;
    }
}

// The reader writes into FAmbiente's tables and pictures. When it returns false, no list is
// rebuilt and FOrigem and FFalhaArquivo keep their values.
bool TCatalogoSistemas::CarregarArquivo(const QString &Arquivo)
{
    TLeitorCatalogo leitor(FAmbiente->Tabelas, FAmbiente->Imagens, FComponenteArquivo);
    leitor.DefinirPastaTrabalho(FPastaTrabalho);
    if (!leitor.Carregar(Arquivo))
        return false;
    MontarListas();
    FOrigem = TOrigemCatalogo::Arquivo;
    FFalhaArquivo = false;
    return true;
}

// FFalhaArquivo is not cleared, so after a failed file load the flag stays true even though the
// origin is Padrao.
void TCatalogoSistemas::UsarCatalogoPadrao()
{
    CopiarCatalogoPadrao(FAmbiente->Tabelas);
    CarregarImagensCatalogoPadrao(FAmbiente->Imagens);
    MontarListas();
    FOrigem = TOrigemCatalogo::Padrao;
}

void TCatalogoSistemas::AdicionarNuvem(const TDadosSistema &Dados, const ISistemaLocalPtr &Local)
{
    if (!Local || Local->Plataforma() != ptWindows)
        return;
    const ISistemaNuvemPtr nuvem = FSistemasNuvem->Adicionar(std::make_shared<TSistemaNuvem>(Dados, FAmbiente), true);
    FSistemas->Adicionar(nuvem, true);
}

// Adicionar with false returns an existing backup of the same label. Codes 2 and 3 both carry
// group "Escrita": the first call creates that backup with system 2, and the second finds it and
// adds system 3. A null system (the default case without databases) is skipped.
void TCatalogoSistemas::AdicionarBackups(const ISistemaBancoDadosPtr &Sistema)
{
    if (!Sistema)
        return;
    for (const TDadosBanco &banco : FAmbiente->Tabelas.Bancos) {
        if (banco.CodigoSistema != Sistema->Codigo() || !RotuloPrincipal(banco.Rotulo))
            continue;
        const QString rotulo = banco.Grupo.isEmpty() ? Sistema->Rotulo() : banco.Grupo;
        const IBackupSistemaPtr backup =
            FBackupsSistemas->Adicionar(rotulo, Sistema, banco.NomeBackup, banco.FiltroBackup, false);
        if (backup && !backup->Sistemas()->Possui(Sistema))
            backup->AdicionarSistema(Sistema);
    }
}

// The lists are created here when Liberar or no Preparar left them empty. Each Adicionar(…, true)
// merges by key, so a reload updates objects that are already listed. Only special codes get their
// own classes.
void TCatalogoSistemas::MontarListas()
{
    if (!FSistemas)
        CriarListas();
    // A copy: building a system reads the tables, and nothing here may change them.
    const TTabelasCatalogo tabelas = FAmbiente->Tabelas;
    for (const TDadosSistema &dados : tabelas.Sistemas) {
        switch (dados.CodigoSistema) {
        case kCodigoKVDPessoal: {
            const ISistemaBancoDadosPtr sistema = FSistemasBancosDados->Adicionar(
                std::make_shared<TKVDPessoal>(dados, tabelas.BancoPrincipal(dados.CodigoSistema), FAmbiente), true);
            FSistemas->Adicionar(sistema, true);
            AdicionarNuvem(dados, sistema);
            AdicionarBackups(sistema);
            break;
        }
        case kCodigoDeDodoz: {
            FDeDodoz = FSistemasNuvem->Adicionar(std::make_shared<TDeDodoz>(dados, kCodigoClienteDesconhecido, FAmbiente), true);
            FSistemas->Adicionar(FDeDodoz, true);
            break;
        }
        case kCodigoPortal: {
            FPortal = FSistemasLocais->Adicionar(std::make_shared<TSistemaLocal>(dados, FAmbiente), true);
            FSistemas->Adicionar(FPortal, true);
            break;
        }
        case kCodigoKVTrivenor: {
            FKVTrivenor = FSistemasLocais->Adicionar(std::make_shared<TKVTrivenor>(dados, FAmbiente), true);
            FSistemas->Adicionar(FKVTrivenor, true);
            FFerramentaAcesso = CriarFerramentaAcesso();
            AdicionarNuvem(dados, FKVTrivenor);
            break;
        }
        case kCodigoKVXML: {
            const ISistemaLocalPtr sistema = FSistemasLocais->Adicionar(std::make_shared<TKVXML>(dados, FAmbiente), true);
            FSistemas->Adicionar(sistema, true);
            AdicionarNuvem(dados, sistema);
            break;
        }
        // A system that has a database row goes into both the database list and the local list;
        // otherwise it becomes a plain local system.
        default: {
            ISistemaLocalPtr local;
            ISistemaBancoDadosPtr comBancos;
            if (const TDadosBanco *banco = tabelas.PrimeiroBanco(dados.CodigoSistema)) {
                comBancos = FSistemasBancosDados->Adicionar(std::make_shared<TSistemaBancoDados>(dados, *banco, FAmbiente), true);
                local = FSistemasLocais->Adicionar(comBancos, true);
            } else {
                local = FSistemasLocais->Adicionar(std::make_shared<TSistemaLocal>(dados, FAmbiente), true);
            }
            FSistemas->Adicionar(local, true);
            AdicionarNuvem(dados, local);
            AdicionarBackups(comBancos);
            break;
        }
        }
    }
}

// Only the lists are freed; the hub, portal, cloud-portal and tool objects stay, and the next
// MontarListas creates the lists again.
void TCatalogoSistemas::Liberar()
{
    FSistemas.reset();
    FSistemasLocais.reset();
    FSistemasNuvem.reset();
    FSistemasBancosDados.reset();
    FBackupsSistemas.reset();
}
