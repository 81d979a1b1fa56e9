/*
 * Keeps the office's customer record in an XML document on disk. The constructor loads the file,
 * and Ler copies the code, names, tax number, phone and contracted systems into fields; Salvar
 * writes those fields back into the same document. Criar builds the process-wide record: it takes
 * the default registration when no code was read, runs the caller's search and renames a lone user
 * while the code is below kPrimeiroCodigoReal, then calls Atualizar. A file that failed to load is
 * kept aside before the next write. Cliente and DefinirCliente register the run's record as a
 * service and hand it to the catalogue as customer provider.
 */
#include "customer/cliente.h"

#include "foundation/servicos/servicos.h"

#include "foundation/files/arquivo_preservado.h"
#include "customer/usuarios.h"
#include "foundation/documents/erros_documento.h"
#include "foundation/documents/nos_documento.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistemas_especiais.h"

namespace {

// Whether the container already holds this very document: the record is rebuilt after
// every window that may touch it, and rewriting an unchanged file at each close only
// churns the disk (and the file's date support reads). Any doubt writes.
bool ArquivoIgual(TArquivoXML &Arquivo)
{
    if (!Arquivo.Existe())
        return false;
    // The path is loaded into a second container, so the comparison uses what is on disk and not
    // the in-memory document being saved.
    try {
        TArquivoXML atual(Arquivo.Caminho());
        atual.Carregar();
        // Read back as the file would be, so an empty text node and an empty element compare equal.
        QDomDocument novo;
        // A document that fails to parse again counts as different, so it gets written.
        if (!novo.setContent(Arquivo.Documento().toByteArray()))
            return false;
        // Both sides are serialized by the same QDomDocument call, so equal bytes mean Salvar may
        // skip the write.
        return atual.Documento().toByteArray() == novo.toByteArray();
    } catch (const Exception &) {
        // Any failure reading the current file leads to a rewrite.
        return false;
    }
}

// Only the first child with this name is read, so a duplicated element contributes just its first
// text.
QString Texto(const QDomElement &Pai, const QString &Nome)
{
    return Pai.firstChildElement(Nome).text(); // absent: empty
}

// The child's old content is cleared before the text is added, so repeated saves leave one text
// node and no pile of them.
void DefinirTexto(const QDomElement &Pai, const QString &Nome, const QString &Texto)
{
    QDomElement e = NoFilho(Pai, Nome);
    ApagarFilhos(e);
    e.appendChild(e.ownerDocument().createTextNode(Texto));
}

// The catalogue is fetched anew at each call, so one set after construction is still seen.
TCatalogoSistemas *Catalogo() { return CatalogoSistemas(); }

} // namespace

// The code is always kCodigoPadrao whatever the settings hold, and PontoAdicional stays 0.
TDadosCliente DadosClientePadrao()
{
    const TConfiguracoes config = Configuracoes();
    const QString secao = QStringLiteral("CadastroPadrao");
    auto valor = [&](const char *chave) { return config.Texto(secao, QString::fromLatin1(chave)); };
    TDadosCliente dados;
    dados.Codigo = TCliente::kCodigoPadrao;
    dados.NomeFantasia = valor("NomeFantasia");
    dados.RazaoSocial = valor("RazaoSocial");
    dados.Logradouro = valor("Logradouro");
    dados.Bairro = valor("Bairro");
    dados.Cidade = valor("Cidade");
    dados.UF = valor("UF");
    dados.CEP = valor("CEP");
    dados.CNPJ = valor("CNPJ");
    dados.Proprietario = valor("Proprietario");
    dados.Telefone = valor("Telefone");
    return dados;
}

// Delegates to the path constructor, so both constructors load the same way.
TCliente::TCliente() : TCliente(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), NomeArquivo())) {}

TCliente::TCliente(const QString &Caminho)
    : FSistemasInstalados(std::make_shared<TSistemas>()), FSistemasContratados(std::make_shared<TSistemas>()),
      FBackups(std::make_shared<TBackupsSistemas>()), FArquivo(Caminho)
{
    // Runs last because Ler adds to FSistemasContratados, which must already exist.
    Carregar();
}

TClientePtr TCliente::Criar(const TProcuraCliente &Procura)
{
    // Construction already loaded the file; FCodigo stays 0 only when no code element was read (a
    // missing, damaged or foreign file, or one without <codigo>).
    auto cliente = std::make_shared<TCliente>();
    // For example, a missing file leaves FCodigo 0, so the default registration brings code 999
    // and the search below runs.
    if (cliente->FCodigo == 0)
        cliente->UsarDadosPadrao();
    // Codes 999 and below, whether the default or a small code read from the file, are not a real
    // office, so the search may still find the real one.
    if (cliente->FCodigo < kPrimeiroCodigoReal) {
        // An empty std::function means no search.
        if (Procura)
            Procura(*cliente);
        // The lone user (usually the first administrator) takes the office's trade name;
        // never an empty one, which no login could choose.
        if (TUsuariosPtr usuarios = Usuarios();
            usuarios && usuarios->Quantidade() == 1 && !cliente->FNomeFantasia.trimmed().isEmpty() &&
            TUsuario::MinusculasAZ(usuarios->PorIndice(0)->Nome()) != TUsuario::MinusculasAZ(cliente->FNomeFantasia)) {
            // The lone user is replaced by a copy named after the trade name that keeps its
            // rights, hours, expiry and boleto flag; names equal after MinusculasAZ are left
            // alone.
            const IUsuarioPtr antigo = usuarios->PorIndice(0);
            auto novo = std::make_shared<TUsuario>(cliente->FNomeFantasia, QString(), antigo->Administrador(),
                                                   antigo->DataVencimento(), antigo->HoraInicial(),
                                                   antigo->HoraFinal(), antigo->PermissoesSistemas().get(),
                                                   antigo->ImprimeBoleto());
            // The constructor was given an empty password, so the old user's password is carried
            // over through SetSenhaArmazenada.
            novo->SetSenhaArmazenada(antigo->Senha());
            // The old user is removed before the copy is added, and the list is saved at once.
            usuarios->Apagar(antigo);
            usuarios->Adicionar(novo, true);
            usuarios->Salvar();
        }
    }
    // Rebuilds the installed systems and saves; ArquivoIgual keeps an unchanged record from being
    // rewritten.
    cliente->Atualizar();
    return cliente;
}

// Only the code, names, tax number and phone are taken; the default's address fields have no place
// in the record.
void TCliente::UsarDadosPadrao()
{
    const TDadosCliente padrao = DadosClientePadrao();
    FCodigo = padrao.Codigo;
    FRazaoSocial = padrao.RazaoSocial;
    FCNPJ = padrao.CNPJ;
    FNomeFantasia = padrao.NomeFantasia;
    FTelefone = padrao.Telefone;
}

void TCliente::Carregar()
{
    if (!FArquivo.Existe())
        return;
    // The reason is cleared before trying, so after a good load FalhaLeitura is empty.
    FFalhaLeitura.clear();
    try {
        // Set before loading so that any throw leaves it true; Salvar then preserves the damaged
        // file before overwriting it.
        FLeituraFalhou = true;
        FArquivo.Carregar();
        // A document of another kind is not the customer record: taken as damaged.
        const QDomElement raiz = FArquivo.Documento().documentElement();
        if (raiz.tagName() != QStringLiteral("cliente"))
            throw EDocumentoXMLInvalido(QStringLiteral("elemento raiz <%1> em vez de <cliente>").arg(raiz.tagName()));
    } catch (const Exception &erro) {
        // Read no further: the record is rebuilt and the file kept aside at the next save.
        FFalhaLeitura = TextoArquivoIlegivel(FArquivo.Caminho(), erro.Message());
        ArquivoLog()->Erro(FFalhaLeitura);
        // The document is emptied so Ler, Salvar and ArquivoIgual do not work on a half-read tree;
        // the fields keep whatever values they held before.
        FArquivo.Documento() = QDomDocument();
        return;
    }
    // Cleared only after the root was checked, so Ler runs only on a <cliente> document.
    FLeituraFalhou = false;
    Ler();
}

void TCliente::Ler()
{
    const QDomElement raiz = FArquivo.Documento().documentElement();
    // An empty document reads nothing here.
    if (raiz.isNull() || raiz.tagName() != QStringLiteral("cliente"))
        return;
    const QDomElement codigo = raiz.firstChildElement(QStringLiteral("codigo"));
    // Without a code element nothing is read, not even the names, so Criar sees FCodigo 0 and
    // applies the default.
    if (codigo.isNull())
        return;
    bool ok = false;
    // A code element that is present but not numeric, for example "abc", becomes 999 and not 0, so
    // Criar does not lay the default names over those read below.
    FCodigo = codigo.text().trimmed().toInt(&ok);
    if (!ok)
        FCodigo = kCodigoPadrao;
    FRazaoSocial = Texto(raiz, QStringLiteral("razao_social"));
    FCNPJ = Texto(raiz, QStringLiteral("CNPJ"));
    FNomeFantasia = Texto(raiz, QStringLiteral("nome_fantasia"));
    FTelefone = Texto(raiz, QStringLiteral("telefone"));

    // With no catalogue or no system list the loop does not run, and the contracted list keeps
    // what it had.
    const TSistemasPtr sistemas = Catalogo() ? Catalogo()->Sistemas() : nullptr;
    const QDomElement contratados = raiz.firstChildElement(QStringLiteral("sistemas_contratados"));
    for (QDomElement s = contratados.firstChildElement(QStringLiteral("sistema")); !s.isNull() && sistemas;
         s = s.nextSiblingElement(QStringLiteral("sistema"))) {
        const int32_t cod = Texto(s, QStringLiteral("codigo")).trimmed().toInt(); // bad: 0
        const TPlataforma plataforma = StrToPlataforma(Texto(s, QStringLiteral("plataforma")));
        // An entry with no numeric code or an unknown platform is skipped; matching uses both code
        // and platform, so one code on two platforms is two systems.
        if (cod == 0 || plataforma == ptDesconhecida)
            continue;
        for (const ISistemaPtr &sistema : *sistemas)
            if (sistema && sistema->Codigo() == cod && sistema->Plataforma() == plataforma)
                FSistemasContratados->Adicionar(sistema, true);
    }
}

void TCliente::Salvar()
{
    // The damaged file is kept aside only once: clearing FLeituraFalhou makes later saves in the
    // same run write normally.
    const bool preservado = FLeituraFalhou && FArquivo.Existe();
    if (preservado) {
        PreservarArquivoDanificado(FArquivo.Caminho());
        FLeituraFalhou = false;
    }
    QDomDocument &documento = FArquivo.Documento();
    // One root only: whatever else the document holds at the top goes.
    if (documento.documentElement().tagName() != QStringLiteral("cliente"))
        ApagarFilhos(documento);
    const QDomElement raiz = NoFilhoDocumento(documento, QStringLiteral("cliente"));
    // Only these named children are rewritten, so other elements already under <cliente> survive
    // the save.
    DefinirTexto(raiz, QStringLiteral("codigo"), QString::number(FCodigo));
    DefinirTexto(raiz, QStringLiteral("razao_social"), FRazaoSocial);
    DefinirTexto(raiz, QStringLiteral("CNPJ"), FCNPJ);
    DefinirTexto(raiz, QStringLiteral("nome_fantasia"), FNomeFantasia);
    DefinirTexto(raiz, QStringLiteral("telefone"), FTelefone);
    QDomElement contratados = NoFilho(raiz, QStringLiteral("sistemas_contratados"));
    // The contracted list is rebuilt from scratch at each save, as the code-and-platform pairs
    // that Ler reads back.
    ApagarFilhos(contratados);
    for (const ISistemaPtr &sistema : *FSistemasContratados) {
        QDomElement s = documento.createElement(QStringLiteral("sistema"));
        contratados.appendChild(s);
        DefinirTexto(s, QStringLiteral("codigo"), QString::number(sistema->Codigo()));
        DefinirTexto(s, QStringLiteral("plataforma"), PlataformaToStr(sistema->Plataforma()));
    }
    // After a damaged file was preserved the write always happens; otherwise an identical file on
    // disk skips it.
    if (!preservado && ArquivoIgual(FArquivo))
        return;
    FArquivo.Salvar();
}

void TCliente::Atualizar()
{
    // Only installed systems are rebuilt here; contracted ones come from the file or from
    // CarregarSistemasContratados.
    CarregarSistemas(true, false);
    Salvar();
}

void TCliente::CarregarSistemas(bool Instalados, bool Contratados)
{
    if (Instalados)
        CarregarSistemasInstalados();
    if (Contratados)
        CarregarSistemasContratados();
    // After either list is reloaded, the catalogue's TDeDodoz entry, when present, takes the
    // current code, so it follows a code found by a search or by the web service.
    if (Catalogo())
        if (auto deDodoz = std::dynamic_pointer_cast<TDeDodoz>(Catalogo()->DeDodoz()))
            deDodoz->SetCodigoCliente(FCodigo);
}

void TCliente::CarregarSistemasInstalados()
{
    // A cloud system counts as installed when it has a configuration.
    ProvedorNuvem().CarregarConfiguracoes();
    // Both lists are emptied before the catalogue check, so with no catalogue nothing counts as
    // installed.
    FSistemasInstalados->Limpar();
    FBackups->Limpar();
    if (!Catalogo())
        return;
    if (const TSistemasPtr sistemas = Catalogo()->Sistemas())
        for (const ISistemaPtr &sistema : *sistemas)
            if (sistema && sistema->Instalado())
                FSistemasInstalados->Adicionar(sistema, true);
    // A backup is kept when at least one of its database systems is installed; the break ensures
    // each backup is added once.
    if (const TBackupsSistemasPtr backups = Catalogo()->BackupsSistemas())
        for (const IBackupSistemaPtr &backup : *backups) {
            if (!backup || !backup->Sistemas())
                continue;
            for (const ISistemaBancoDadosPtr &sistema : *backup->Sistemas())
                if (sistema && FSistemasInstalados->Possui(std::dynamic_pointer_cast<ISistema>(sistema))) {
                    FBackups->Adicionar(backup, true);
                    break;
                }
        }
}

namespace {

// The run's customer record as a service of its own type (the record may also be the
// catalogue's customer provider).
struct TClienteDaExecucao
{
    TClientePtr Cliente;
};

} // namespace

// Null until DefinirCliente has registered a record in the current services.
TClientePtr Cliente()
{
    const auto registrado = Servico<TClienteDaExecucao>();
    return registrado ? registrado->Cliente : nullptr;
}

void DefinirCliente(TClientePtr Cliente)
{
    // A null record removes the registration, when a service set exists, instead of registering an
    // empty one; either way the catalogue's provider gets the same pointer.
    if (Cliente) {
        RegistrarServico(std::make_shared<TClienteDaExecucao>(TClienteDaExecucao{Cliente}));
    } else if (TServicos *servicos = ServicosAtuais()) {
        servicos->Remover<TClienteDaExecucao>();
    }
    DefinirProvedorCliente(Cliente);
}
