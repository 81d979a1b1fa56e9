/*
 * Reads a systems catalogue into the catalogue tables and the image lists. Carregar extracts a
 * package into a working folder, while LerPasta reads a folder as it stands. Both then call
 * LerDocumento, which hands each "sistema" element to LerSistema. LerSistema fills one system row
 * plus its window, install-file, database and cloud rows, and stores its pictures at the system's
 * image index. Three members carry values from one "janela" or "banco" element to the next across
 * the whole load; they are reset only at the start of Carregar or LerPasta. A missing required
 * element raises ECatalogoSistemas, while a missing optional one simply reads as empty text.
 */
#include "systems/leitor_catalogo.h"

#include "foundation/documents/arquivo_bck.h"
#include "foundation/documents/codificacao_xml.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/files/remocao_propria.h"
#include "foundation/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace {

// Name of the document inside the extracted package or the folder given to LerPasta.
const QString kArquivoDocumento = QStringLiteral("sistemas.xml");

// The first child element with exactly this name (null when there is none).
QDomElement Filho(const QDomElement &Pai, const QString &Nome)
{
    // A null parent gives a null child, so a chain of optional elements can be followed without
    // checks and ends in empty text.
    return Pai.isNull() ? QDomElement() : Pai.firstChildElement(Nome);
}

// Like Filho, but raises ECatalogoSistemas naming the element when it is absent (also when the
// parent itself is null).
QDomElement Obrigatorio(const QDomElement &Pai, const QString &Nome)
{
    QDomElement filho = Filho(Pai, Nome);
    if (filho.isNull())
        throw ECatalogoSistemas(
            QStringLiteral("Elemento obrigatório \"%1\" não encontrado no catálogo de sistemas.").arg(Nome));
    return filho;
}

// Empty when the element or any parent above it is missing.
QString Texto(const QDomElement &Pai, const QString &Nome)
{
    return Filho(Pai, Nome).text();
}
QString TextoObrigatorio(const QDomElement &Pai, const QString &Nome)
{
    return Obrigatorio(Pai, Nome).text();
}

// Surrounding spaces are ignored; empty, non-numeric or out-of-range text gives Padrao, e.g. " 12
// " gives 12 and "12a" gives Padrao.
int32_t Inteiro(const QString &Texto, int32_t Padrao)
{
    bool ok = false;
    const int32_t numero = Texto.trimmed().toInt(&ok);
    return ok ? numero : Padrao;
}

// Yes/no values: true only for "sim" in any letter case.
bool Sim(const QString &Texto)
{
    // "SIM" and "Sim" give true; "s", "yes" and empty text give false.
    return Texto.toLower() == QLatin1String("sim");
}

// Exact, case-sensitive match: "firebird 2.5" or "Firebird 3.0" both give gbdFirebirdDesconhecido.
TGerenciadorBD GerenciadorBD(const QString &Texto)
{
    if (Texto == QLatin1String("Firebird 1.5"))
        return gbdFirebird_1_5;
    if (Texto == QLatin1String("Firebird 2.5"))
        return gbdFirebird_2_5;
    return gbdFirebirdDesconhecido;
}

// The name with its extension replaced by nothing; LerBanco uses it to build the default backup
// filter.
QString SemExtensao(const QString &Nome)
{
    return caminhos::TrocarExtensao(Nome, QString());
}

// Removes the folder with everything in it; a path that is missing or is a plain file is left
// alone.
void ApagarPasta(const QString &Caminho)
{
    if (QFileInfo(Caminho).isDir())
        RemoverArvorePropria(Caminho);
}

} // namespace

QString CaminhoArquivoCatalogo()
{
    return caminhos::ResolverSemCaixa(
        caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("sistemas.kvi")));
}

IDiretorioPtr DiretorioTrabalhoCatalogo()
{
    return std::make_shared<TDiretorio>(caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("sistemas")));
}

// Example: a 96x96 picture gives 100x100, the small one stretched smoothly over the whole white
// canvas. Armazenar later makes white transparent, so the canvas does not show.
QImage DerivarImagemGrande(const QImage &Pequena)
{
    QImage grande(Pequena.width() + 4, Pequena.height() + 4, QImage::Format_RGB888);
    grande.fill(Qt::white);
    QPainter pintor(&grande);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(grande.rect(), Pequena);
    pintor.end();
    return grande;
}

TLeitorCatalogo::TLeitorCatalogo(TTabelasCatalogo &Tabelas, const TListasImagensSistemas &Imagens,
                                 TBackupFile *Componente)
    : FTabelas(Tabelas), FImagens(Imagens), FComponente(Componente)
{
}

bool TLeitorCatalogo::Carregar(const QString &Arquivo)
{
    // Returns before anything is cleared, which is why a missing package leaves the previous
    // tables in place.
    if (!QFileInfo(Arquivo).isFile())
        return false;
    // Reset the carried-over values, so a window or database never inherits from a previous load.
    FTabelas.Limpar();
    FPlataformaJanela = ptDesconhecida;
    FAtualizacaoJanela = false;
    FNomeBackupAnterior.clear();

    // A folder left by a failed load must not lend its pictures to this one.
    FPastaTrabalho = FPastaTrabalhoDefinida.isEmpty() ? DiretorioTrabalhoCatalogo()->Caminho() : FPastaTrabalhoDefinida;
    // Clears the working folder before extracting, so no file from an earlier failed load is still
    // there.
    ApagarPasta(FPastaTrabalho);
    if (!QDir().mkpath(FPastaTrabalho))
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta ") + FPastaTrabalho);

    // A damaged package raises here (its file list is read at creation) or in Restaurar.
    TArquivoBCK pacote(Arquivo, FComponente);
    // The working folder is given with a trailing separator as the target of the extraction.
    if (!pacote.Restaurar(caminhos::IncluirSeparadorFinal(FPastaTrabalho)))
        throw ECatalogoSistemas(QStringLiteral("Não foi possível extrair o catálogo de sistemas \"%1\".")
                                    .arg(caminhos::NomeArquivo(Arquivo)));

    // The document's path, resolved with caminhos::ResolverSemCaixa before it is tested.
    const QString documento = caminhos::ResolverSemCaixa(caminhos::Juntar(FPastaTrabalho, kArquivoDocumento));
    const bool lido = QFileInfo(documento).isFile();
    // Without the document, the tables stay as cleared above and false is returned.
    if (lido)
        LerDocumento(documento);
    // Reached only when nothing raised; an exception from LerDocumento skips this and leaves the
    // extracted files in place.
    ApagarPasta(FPastaTrabalho);
    return lido;
}

// Unlike Carregar, nothing is checked or deleted here, and a missing document raises EInOutError
// from LerDocumento.
void TLeitorCatalogo::LerPasta(const QString &Pasta)
{
    FTabelas.Limpar();
    FPlataformaJanela = ptDesconhecida;
    FAtualizacaoJanela = false;
    FNomeBackupAnterior.clear();
    // CaminhoImagem looks up pictures in FPastaTrabalho, so pointing it here makes the pictures
    // come from this folder.
    FPastaTrabalho = Pasta;
    LerDocumento(caminhos::Juntar(Pasta, kArquivoDocumento));
}

void TLeitorCatalogo::LerDocumento(const QString &Caminho)
{
    QFile arquivo(Caminho);
    // The error text is the file error followed by the path in parentheses.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(arquivo.errorString() + QStringLiteral(" (") + Caminho + u')');
    QDomDocument documento;
    codificacao_xml::Ler(documento, arquivo.readAll());
    const QDomElement raiz = documento.documentElement();
    // A document whose root is not "sistemas" is ignored without error, which leaves the tables
    // empty.
    if (raiz.tagName() != QLatin1String("sistemas"))
        return;
    // Only "sistema" children are read; other elements under the root are skipped.
    for (QDomElement sistema = raiz.firstChildElement(QStringLiteral("sistema")); !sistema.isNull();
         sistema = sistema.nextSiblingElement(QStringLiteral("sistema")))
        LerSistema(sistema);
}

// Sub-rows (windows, install files, databases, cloud settings) are pushed as they are read, and
// the system row only at the end. A raise part-way therefore leaves sub-rows behind without their
// system row.
void TLeitorCatalogo::LerSistema(const QDomElement &Sistema)
{
    TDadosSistema dados;
    // A non-numeric code becomes 0, and that 0 is then the code of every sub-row of this system.
    dados.CodigoSistema = Inteiro(TextoObrigatorio(Sistema, QStringLiteral("codigo")), 0);
    dados.Rotulo = TextoObrigatorio(Sistema, QStringLiteral("rotulo"));
    dados.Plataforma = StrToPlataforma(TextoObrigatorio(Sistema, QStringLiteral("plataforma")));
    dados.Descricao = TextoObrigatorio(Sistema, QStringLiteral("descricao"));

    // "executavel" is optional; without it the folder, file and parameter are all empty.
    const QDomElement executavel = Filho(Sistema, QStringLiteral("executavel"));
    dados.Pasta = Texto(executavel, QStringLiteral("pasta"));
    dados.Executavel = Texto(executavel, QStringLiteral("arquivo"));
    dados.Parametro = Texto(executavel, QStringLiteral("parametro"));

    const QDomElement atualizacao = Filho(Sistema, QStringLiteral("atualizacao"));
    dados.GrupoAtualizacao = Texto(atualizacao, QStringLiteral("grupo"));
    dados.NomeDownload = Texto(atualizacao, QStringLiteral("nome"));
    // Missing "atualizacao" or "inclusao_automatica" gives false.
    dados.InclusaoAutomatica = Sim(Texto(atualizacao, QStringLiteral("inclusao_automatica")));

    const QDomElement imagens = Filho(Sistema, QStringLiteral("imagens"));
    const QDomElement indice = Filho(imagens, QStringLiteral("indice"));
    // A missing or non-numeric index gives -1, which turns off every picture of this system, local
    // and cloud alike.
    dados.IndiceImagem = indice.isNull() ? -1 : Inteiro(indice.text(), -1);

    if (dados.IndiceImagem >= 0) {
        CarregarPar(imagens, QStringLiteral("ligada"), QStringLiteral("ligada_grande"), FImagens.PequenaLigada,
                    FImagens.GrandeLigada, dados.IndiceImagem);
        CarregarPar(imagens, QStringLiteral("desligada"), QStringLiteral("desligada_grande"), FImagens.PequenaDesligada,
                    FImagens.GrandeDesligada, dados.IndiceImagem);
        CarregarIcone(imagens, dados.IndiceImagem);
    }

    // The cloud element gets the image index so its pictures go to the same slots as the local
    // ones.
    if (const QDomElement nuvem = Filho(Sistema, QStringLiteral("nuvem")); !nuvem.isNull())
        LerCatalogoNuvem(nuvem, dados.CodigoSistema, dados.IndiceImagem);

    LerJanelas(Filho(Sistema, QStringLiteral("janelas")), dados.CodigoSistema);
    LerArquivosInstalacao(Filho(Sistema, QStringLiteral("arquivos_instalacao")), dados.CodigoSistema);
    const QDomElement bancos = Filho(Sistema, QStringLiteral("bancos"));
    for (QDomElement banco = Filho(bancos, QStringLiteral("banco")); !banco.isNull();
         banco = banco.nextSiblingElement(QStringLiteral("banco")))
        LerBanco(banco, dados.CodigoSistema);

    FTabelas.Sistemas.push_back(dados);
}

void TLeitorCatalogo::LerCatalogoNuvem(const QDomElement &Nuvem, int32_t Codigo, int32_t Indice)
{
    // A cloud settings row is added only when "configuracoes" exists; inside it, everything except
    // "parametro" is required.
    if (const QDomElement configuracoes = Filho(Nuvem, QStringLiteral("configuracoes")); !configuracoes.isNull()) {
        TDadosSistemaNuvem dados;
        dados.CodigoSistema = Codigo;
        dados.Servidor = TextoObrigatorio(configuracoes, QStringLiteral("servidor"));
        // A non-numeric port becomes 0.
        dados.Porta = Inteiro(TextoObrigatorio(configuracoes, QStringLiteral("porta")), 0);
        dados.Aplicacao = TextoObrigatorio(configuracoes, QStringLiteral("aplicacao"));
        dados.Dominio = TextoObrigatorio(configuracoes, QStringLiteral("dominio"));
        dados.Parametro = Texto(configuracoes, QStringLiteral("parametro"));
        FTabelas.SistemasNuvem.push_back(dados);
    }
    // Pictures only for a system with an image index, as for its local pictures.
    if (Indice < 0)
        return;
    const QDomElement imagens = Filho(Nuvem, QStringLiteral("imagens"));
    CarregarPar(imagens, QStringLiteral("ligada"), QStringLiteral("ligada_grande"), FImagens.NuvemLigada,
                FImagens.GrandeNuvemLigada, Indice);
    CarregarPar(imagens, QStringLiteral("desligada"), QStringLiteral("desligada_grande"), FImagens.NuvemDesligada,
                FImagens.GrandeNuvemDesligada, Indice);
}

// A "janela" without "classe" or "titulo" is skipped before it can change the carried-over values.
// Example: window A sets a platform, B omits one and takes A's, and this carries on into the next
// system too.
void TLeitorCatalogo::LerJanelas(const QDomElement &Janelas, int32_t Codigo)
{
    for (QDomElement janela = Filho(Janelas, QStringLiteral("janela")); !janela.isNull();
         janela = janela.nextSiblingElement(QStringLiteral("janela"))) {
        const QDomElement classe = Filho(janela, QStringLiteral("classe"));
        const QDomElement titulo = Filho(janela, QStringLiteral("titulo"));
        if (classe.isNull() || titulo.isNull())
            continue;
        // Without "plataforma" or "atualizacao" the row keeps the value of the row read
        // before it in this load.
        if (const QDomElement plataforma = Filho(janela, QStringLiteral("plataforma")); !plataforma.isNull())
            FPlataformaJanela = StrToPlataforma(plataforma.text());
        if (const QDomElement atualizacao = Filho(janela, QStringLiteral("atualizacao")); !atualizacao.isNull())
            FAtualizacaoJanela = Sim(atualizacao.text());
        TDadosJanelaSistema dados;
        dados.CodigoSistema = Codigo;
        dados.Classe = classe.text();
        dados.Titulo = titulo.text();
        dados.Plataforma = FPlataformaJanela;
        dados.Atualizacao = FAtualizacaoJanela;
        FTabelas.Janelas.push_back(dados);
    }
}

// Blank or whitespace-only names add no row; the others are stored exactly as written, spaces
// included.
void TLeitorCatalogo::LerArquivosInstalacao(const QDomElement &Arquivos, int32_t Codigo)
{
    for (QDomElement arquivo = Filho(Arquivos, QStringLiteral("arquivo")); !arquivo.isNull();
         arquivo = arquivo.nextSiblingElement(QStringLiteral("arquivo"))) {
        const QString nome = Texto(arquivo, QStringLiteral("nome"));
        if (!nome.trimmed().isEmpty())
            FTabelas.ArquivosInstalacao.push_back({Codigo, nome});
    }
}

// The backup name, once settled, becomes the default for the next "banco" in this load, across
// systems too.
void TLeitorCatalogo::LerBanco(const QDomElement &Banco, int32_t Codigo)
{
    TDadosBanco dados;
    dados.CodigoSistema = Codigo;
    dados.Rotulo = TextoObrigatorio(Banco, QStringLiteral("rotulo"));
    dados.NomeBanco = TextoObrigatorio(Banco, QStringLiteral("nome"));
    // A non-numeric default port becomes 0.
    dados.PortaPadrao = Inteiro(TextoObrigatorio(Banco, QStringLiteral("porta_padrao")), 0);
    dados.Usuario = TextoObrigatorio(Banco, QStringLiteral("usuario"));
    dados.Senha = TextoObrigatorio(Banco, QStringLiteral("senha"));
    dados.GerenciadorBD = GerenciadorBD(TextoObrigatorio(Banco, QStringLiteral("gerenciador_bd")));
    dados.Grupo = Texto(Banco, QStringLiteral("grupo"));

    const QDomElement backup = Filho(Banco, QStringLiteral("backup"));
    // The backup name comes from three places in order: its own "nome"; else the previous
    // database's name with its extension changed to ".bck"; else it stays empty.
    if (const QDomElement nome = Filho(backup, QStringLiteral("nome")); !nome.isNull())
        dados.NomeBackup = nome.text();
    else if (!FNomeBackupAnterior.isEmpty()) // the name of the banco before, as an archive name
        dados.NomeBackup = caminhos::TrocarExtensao(FNomeBackupAnterior, QStringLiteral(".bck"));
    // Default filter example: NomeBackup "dados.bck" gives "dados*.bck", and an empty name gives
    // "*.bck".
    if (const QDomElement filtro = Filho(backup, QStringLiteral("filtro")); !filtro.isNull())
        dados.FiltroBackup = filtro.text();
    else
        dados.FiltroBackup = SemExtensao(dados.NomeBackup) + QStringLiteral("*.bck");
    // A missing or non-numeric size gives 0.
    dados.TamanhoBackup = Inteiro(Texto(backup, QStringLiteral("tamanho")), 0);
    // Stored even when empty, so after a database without any backup name the next one inherits
    // nothing.
    FNomeBackupAnterior = dados.NomeBackup;

    // The registry row is optional, but once "registro" is present every one of its six children
    // is required.
    if (const QDomElement registro = Filho(Banco, QStringLiteral("registro")); !registro.isNull()) {
        TDadosChaveRegistro chave;
        chave.CodigoSistema = Codigo;
        chave.NomeBanco = dados.NomeBanco;
        chave.Principal = TextoObrigatorio(registro, QStringLiteral("principal"));
        chave.CaminhoBanco = TextoObrigatorio(registro, QStringLiteral("caminho_banco"));
        chave.Porta = TextoObrigatorio(registro, QStringLiteral("porta"));
        chave.Servidor = TextoObrigatorio(registro, QStringLiteral("servidor"));
        chave.SistemaOperacional = TextoObrigatorio(registro, QStringLiteral("sistema_operacional"));
        chave.TamanhoBackup = TextoObrigatorio(registro, QStringLiteral("tamanho_backup"));
        FTabelas.ChavesRegistro.push_back(chave);
    }
    // The same rule applies here: the element is optional, and all of its children are required.
    if (const QDomElement inicializacao = Filho(Banco, QStringLiteral("arquivo_inicializacao"));
        !inicializacao.isNull()) {
        TDadosArquivoInicializacao arquivo;
        arquivo.CodigoSistema = Codigo;
        arquivo.NomeBanco = dados.NomeBanco;
        arquivo.Diretorio = TextoObrigatorio(inicializacao, QStringLiteral("diretorio"));
        arquivo.NomeArquivo = TextoObrigatorio(inicializacao, QStringLiteral("nome"));
        arquivo.SecaoParametros = TextoObrigatorio(inicializacao, QStringLiteral("secao"));
        arquivo.ParametroCaminhoBanco = TextoObrigatorio(inicializacao, QStringLiteral("caminho_banco"));
        arquivo.ParametroPorta = TextoObrigatorio(inicializacao, QStringLiteral("porta"));
        arquivo.ParametroServidor = TextoObrigatorio(inicializacao, QStringLiteral("servidor"));
        arquivo.ParametroSistemaOperacional = TextoObrigatorio(inicializacao, QStringLiteral("sistema_operacional"));
        arquivo.ParametroTamanhoBackup = TextoObrigatorio(inicializacao, QStringLiteral("tamanho_backup"));
        FTabelas.ArquivosInicializacao.push_back(arquivo);
    }
    // Optional, and read as given: a name missing or not a plain identifier leaves the
    // customer search without this database, it does not make the catalogue unreadable.
    if (const QDomElement tabela = Filho(Banco, QStringLiteral("tabela_cliente")); !tabela.isNull()) {
        TDadosTabelaCliente cliente;
        cliente.CodigoSistema = Codigo;
        cliente.NomeBanco = dados.NomeBanco;
        cliente.Tabela = Texto(tabela, QStringLiteral("nome"));
        cliente.ColunaCliente = Texto(tabela, QStringLiteral("coluna_cliente"));
        cliente.ColunaPontoAdicional = Texto(tabela, QStringLiteral("coluna_ponto_adicional"));
        FTabelas.TabelasCliente.push_back(cliente);
    }
    // The database row is pushed after the registry, initialisation and customer-table rows that
    // refer to it.
    FTabelas.Bancos.push_back(dados);
}

QString TLeitorCatalogo::CaminhoImagem(const QString &Nome) const
{
    // The package is extracted flat (file names only), so only the name part of what the
    // document says is looked for; nothing outside the working folder can be reached.
    const QString arquivo = caminhos::NomeArquivo(Nome);
    // Bare "." or ".." would name a folder, not a picture, so they count as not found.
    if (arquivo.isEmpty() || arquivo == QLatin1String(".") || arquivo == QLatin1String(".."))
        return {};
    const QString caminho = caminhos::ResolverSemCaixa(caminhos::Juntar(FPastaTrabalho, arquivo));
    // Empty when there is no such file, which lets callers choose between raising and deriving a
    // picture.
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

QImage TLeitorCatalogo::LerImagem(const QString &Nome, const QString &Caminho) const
{
    QImage imagem;
    // Nome is only used in the message; the file read is Caminho.
    if (!imagem.load(Caminho) || imagem.isNull())
        throw ECatalogoSistemas(QStringLiteral("Arquivo de Imagem \"%1\" inválido!").arg(Nome));
    return imagem;
}

// A missing file is reported before an out-of-range index. Negative indexes are not checked here,
// because both callers only come in with an index of 0 or more.
QImage TLeitorCatalogo::ImagemObrigatoria(const QString &Nome, int32_t Indice) const
{
    const QString caminho = CaminhoImagem(Nome);
    if (caminho.isEmpty())
        throw EArquivoNaoEncontrado(
            std::make_shared<TArquivoDisco>(caminhos::Juntar(FPastaTrabalho, caminhos::NomeArquivo(Nome))),
            QStringLiteral("Arquivo de Imagem \"%1\" não encontrado!").arg(Nome));
    if (Indice > kMaiorIndiceImagem)
        throw ECatalogoSistemas(QStringLiteral("Índice de imagem %1 inválido no catálogo de sistemas.").arg(Indice));
    return LerImagem(Nome, caminho);
}

// Without the small picture's element nothing is stored, even when a large one is named. The small
// picture is required, and the large one falls back to DerivarImagemGrande when its element or
// file is missing. A large file that exists but does not decode still raises.
void TLeitorCatalogo::CarregarPar(const QDomElement &Imagens, const QString &Pequena, const QString &Grande,
                                  const TListaImagensPtr &ListaPequena, const TListaImagensPtr &ListaGrande,
                                  int32_t Indice)
{
    const QDomElement elementoPequena = Filho(Imagens, Pequena);
    if (elementoPequena.isNull())
        return;
    const QImage pequena = ImagemObrigatoria(elementoPequena.text(), Indice);
    // A null list is skipped, and the picture is simply not stored.
    if (ListaPequena)
        ListaPequena->Armazenar(Indice, pequena);

    QImage grande;
    const QDomElement elementoGrande = Filho(Imagens, Grande);
    const QString caminhoGrande = elementoGrande.isNull() ? QString() : CaminhoImagem(elementoGrande.text());
    if (!caminhoGrande.isEmpty())
        grande = LerImagem(elementoGrande.text(), caminhoGrande);
    else
        grande = DerivarImagemGrande(pequena);
    if (ListaGrande)
        ListaGrande->Armazenar(Indice, grande);
}

// The tree icon goes into the tree list, offset from the system's image index by
// kDeslocamentoIconeArvore; a missing "icone" element stores nothing.
void TLeitorCatalogo::CarregarIcone(const QDomElement &Imagens, int32_t Indice)
{
    const QDomElement icone = Filho(Imagens, QStringLiteral("icone"));
    if (icone.isNull())
        return;
    const QImage imagem = ImagemObrigatoria(icone.text(), Indice);
    if (FImagens.Arvore)
        FImagens.Arvore->Armazenar(Indice + kDeslocamentoIconeArvore, imagem);
}
